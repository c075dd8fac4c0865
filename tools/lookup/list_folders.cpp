#include "tools/lookup/list_folders.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel::lookup_tool {

namespace {

enum class FolderState { Missing, Usable };

// A folder that is there must be one we can list and enter; one that is not
// there simply holds no list.
FolderState CheckFolder(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) {
        if (errno == ENOENT)
            return FolderState::Missing;
        throw LookupError(folder + ": cannot read the folder (" + std::strerror(errno) + ")");
    }
    if (!S_ISDIR(st.st_mode))
        throw LookupError(folder + ": not a folder");
    if (::access(folder.c_str(), R_OK | X_OK) != 0)
        throw LookupError(folder + ": cannot read the folder (" + std::strerror(errno) + ")");
    return FolderState::Usable;
}

std::string UserDataFolder() {
    // The XDG rule, as the launcher applies it: a relative XDG_DATA_HOME is ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/')
        return std::string(xdg) + "/quorvel";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0')
        return std::string(home) + "/.local/share/quorvel";
    return {};
}

} // namespace

std::string InstalledListsFolder() {
    const std::string lists = QUORVEL_INSTALLED_LISTS;
    if (lists.front() == '/')
        return lists;
    // The program's own file, links resolved, as the kernel knows it.
    std::string self(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", self.data(), self.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= self.size())
        return {};
    self.resize(static_cast<std::size_t>(length));
    return self.substr(0, self.rfind('/') + 1) + lists;
}

ListFolders ListFolders::Choose(const std::optional<std::string>& dataFolder) {
    ListFolders folders;
    if (dataFolder) {
        // The folder asked for must be there.
        if (CheckFolder(*dataFolder) == FolderState::Missing)
            throw LookupError(*dataFolder + ": no such folder");
        folders.FFolders.push_back({*dataFolder, {}});
        return folders;
    }
    // A missing folder is kept all the same: the message for a missing list
    // names it. One that cannot be read is reported only when a pair's list is
    // looked for there, so the installed lists' folder stands in no one's way
    // while the user's folder has the list.
    for (const std::string& folder : {UserDataFolder(), InstalledListsFolder()}) {
        if (folder.empty())
            continue;
        try {
            CheckFolder(folder);
            folders.FFolders.push_back({folder, {}});
        } catch (const LookupError& e) {
            folders.FFolders.push_back({folder, e.what()});
        }
    }
    return folders;
}

ListFile ListFolders::Find(const LanguagePair& pair) const {
    std::string tried;
    for (const auto& [folder, problem] : FFolders) {
        if (!problem.empty())
            throw LookupError(problem);
        const std::string base = folder + (folder.back() == '/' ? "" : "/");
        ListFile file;
        for (const bool plain : {false, true}) {
            const std::string path = base + std::string(plain ? pair.textFile : pair.container);
            struct stat st {};
            if (::lstat(path.c_str(), &st) == 0)
                (plain ? file.textFile : file.container) = path;
        }
        if (!file.container.empty() || !file.textFile.empty())
            return file;
        tried += (tried.empty() ? "" : ", nor ") + base + std::string(pair.container);
    }
    if (tried.empty())
        throw LookupError("no word list for " + std::string(pair.labelCaption) +
                          ": HOME is not set and the installed lists are not found");
    // "FIRST: no such file (nor SECOND)"
    const std::size_t more = tried.find(", nor ");
    if (more == std::string::npos)
        throw LookupError(tried + ": no such file");
    throw LookupError(tried.substr(0, more) + ": no such file (" + tried.substr(more + 2) + ")");
}

} // namespace quorvel::lookup_tool
