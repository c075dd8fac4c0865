// quorvel-lists: run by the launcher before the dictionary starts. Brings newly
// installed word lists into the user's data folder ("update"), or gives pairs
// their installed list on the user's request ("take").
//   quorvel-lists update INSTALLED DATA
//   quorvel-lists take INSTALLED DATA PAIR...   (PAIR: engspa, Spanish, ... or all)
#include "cipher/blowfish.h"
#include "tools/lists/list_upgrade.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <stdexcept>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

using namespace quorvel;
using namespace quorvel::lists_tool;

namespace {

// Callers append file names to the result, so "lists" becomes "lists/" and "lists/" stays. An
// empty name must stay empty: with a slash added it would mean the root folder, not the working
// one.
std::string AsFolder(std::string folder) {
    return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

// Compares byte by byte, folding case through tolower; the casts matter because tolower is
// undefined for negative char values.
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The pointers lead into kLanguagePairs itself, so they stay valid after the return. "all" must be
// in lower case, while stems and languages match in either case.
std::vector<const LanguagePair*> PairsNamed(const std::string& name) {
    std::vector<const LanguagePair*> pairs;
    for (const LanguagePair& pair : kLanguagePairs) {
        const std::string_view stem = pair.container.substr(0, pair.container.find('.'));
        // The last word of the caption: "English - Spanish" gives "Spanish". With no blank, rfind
        // gives npos, and adding 1 wraps to 0, so the whole caption is taken.
        const std::string_view language = pair.labelCaption.substr(pair.labelCaption.rfind(' ') + 1);
        if (name == "all" || SameLetters(name, stem) || SameLetters(name, language))
            pairs.push_back(&pair);
    }
    if (pairs.empty())
        throw std::invalid_argument("no language pair " + name + " (engspa ... engdut, a language, or all)");
    return pairs;
}

// One launcher at a time works on a data folder: two starting at once would
// each replace lists and write the record.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder) {
        // The folder must exist already, since open does not create it. O_CLOEXEC keeps a program
        // started from here from inheriting the descriptor and, with it, the lock.
        FHandle = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // Without LOCK_NB, flock waits until another holder is done instead of failing.
        if (FHandle < 0 || ::flock(FHandle, LOCK_EX) != 0)
            throw std::runtime_error("cannot lock the folder " + folder + " (" + std::strerror(errno) + ")");
    }
    // Closing the descriptor gives up the lock; a copy would close the same descriptor twice,
    // hence no copying.
    ~FolderLock() { ::close(FHandle); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int FHandle = -1;
};

void Tell(const Notices& notices) {
    for (const std::string& notice : notices)
        std::cerr << "quorvel: " << notice << '\n';
}

int Run(const std::vector<std::string>& args) {
    if (args.size() < 3 || (args[0] == "update" && args.size() != 3) ||
        (args[0] == "take" && args.size() < 4) || (args[0] != "update" && args[0] != "take"))
        throw std::invalid_argument(
            "usage: quorvel-lists update INSTALLED DATA | take INSTALLED DATA PAIR...");
    const ListFolders folders{AsFolder(args[1]), AsFolder(args[2])};
    std::vector<const LanguagePair*> pairs;
    // Names are resolved before the lock is taken and any list is touched, so one misspelled pair
    // stops the whole request with nothing changed.
    for (std::size_t i = 3; i < args.size(); ++i)
        for (const LanguagePair* pair : PairsNamed(args[i]))
            pairs.push_back(pair);
    // Held until Run returns, through the last pair.
    const FolderLock lock(folders.data);
    if (args[0] == "update") {
        Tell(UpdateLists(folders));
        return 0;
    }
    int status = 0;
    // A pair that fails sets the status to 1, but those after it still get their turn.
    for (const LanguagePair* pair : pairs) {
        try {
            Tell(TakeInstalledList(folders, *pair));
        } catch (const std::exception& e) {
            std::cerr << "quorvel: " << e.what() << '\n';
            status = 1;
        }
    }
    return status;
}

} // namespace

int main(int argc, char** argv) {
    BlowfishReset();
    // Stays 2 for a wrong command line; other failures set 1. The invalid_argument handler must
    // come first, as std::exception would catch it too.
    int status = 2;
    try {
        status = Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "quorvel: " << e.what() << '\n';
    } catch (const std::exception& e) {
        std::cerr << "quorvel: " << e.what() << '\n';
        status = 1;
    }
    BlowfishReset();
    return status;
}
