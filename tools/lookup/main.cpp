// quorvel-lookup: the dictionary's search from a terminal, on lists decrypted
// in memory only.
#include "cipher/blowfish.h"
#include "text/text_encoding.h"
#include "text/word_search.h"
#include "tools/lookup/list_folders.h"
#include "tools/lookup/memory_list.h"
#include "tools/lookup/options.h"
#include "tools/lookup/pair_choice.h"
#include "tools/lookup/results.h"
#include "tools/lookup/term_forms.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>

using namespace quorvel;
using namespace quorvel::lookup_tool;

namespace {

constexpr int kFound = 0;
constexpr int kNothing = 1;
constexpr int kError = 2;

void Report(const std::string& message) { std::cerr << "quorvel-lookup: " << message << '\n'; }

// The term's lines, then those of each of its dictionary forms not shown yet,
// each form's under a line "term: form". Returns how many lines.
std::size_t WritePairResults(const LineList& list, const LanguagePair& pair, const Options& options,
                             TermForms& forms) {
    const std::string pairHeading = "== " + std::string(pair.labelCaption);
    std::vector<std::string_view> heading;
    if (options.all)
        heading.push_back(pairHeading);
    ShownLines shown;
    std::size_t found =
        WriteResults(stdout, list, options.term, {options.firstOnly, options.max, heading, &shown});
    if (options.exact)
        return found;
    std::string term;
    EncodeText(TrimTerm(options.term), TextEncoding::Utf8, term);
    for (const std::string& form : forms.FormsOf(term, PairLanguage(pair))) {
        std::u16string wide;
        DecodeUtf8(form, wide);
        const std::string label = term + ": " + form;
        heading.clear();
        if (options.all && found == 0)
            heading.push_back(pairHeading);
        heading.push_back(label);
        found += WriteResults(stdout, list, wide, {options.firstOnly, options.max, heading, &shown});
    }
    return found;
}

int Run(const Options& options) {
    const auto pairs = ChoosePairs(options);
    const ListFolders folders = ListFolders::Choose(options.dataFolder);
    TermForms forms([](const std::string& missing) { Report(missing); });
    std::size_t found = 0;
    bool failed = false;
    for (const LanguagePair* pair : pairs) {
        // Each list is read and checked whole before a line of it is written, so a
        // bad one shows nothing; with --all, the others still show theirs.
        try {
            const auto list = ReadListInMemory(folders.Find(*pair), pair->textFile);
            found += WritePairResults(*list, *pair, options, forms);
        } catch (const LookupError& e) {
            Report(e.what());
            failed = true;
        }
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        Report(std::string("cannot write the results (") + std::strerror(errno) + ")");
        return kError;
    }
    return failed ? kError : found > 0 ? kFound : kNothing;
}

} // namespace

int main(int argc, char** argv) {
    BlowfishReset();
    // The results go out in large writes; a pipe reader gets them in big pieces.
    static char outBuffer[1 << 16];
    std::setvbuf(stdout, outBuffer, _IOFBF, sizeof outBuffer);
    int status = kError;
    try {
        const Options options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
        if (options.command == Command::Help) {
            std::cout << kUsage << std::flush;
            status = kFound;
        } else if (options.command == Command::Version) {
            std::cout << "quorvel-lookup " QUORVEL_VERSION "\n" << std::flush;
            status = kFound;
        } else {
            status = Run(options);
        }
    } catch (const std::invalid_argument& e) {
        Report(e.what());
        std::cerr << kUsage;
    } catch (const std::exception& e) {
        Report(e.what());
    }
    BlowfishReset();
    return status;
}
