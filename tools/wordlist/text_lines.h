#pragma once
// Reading the converter's plain-text inputs a line at a time: WordNet's files,
// and word lists made earlier in the build.
#include <fstream>
#include <string>
#include <string_view>

#include "tools/wordlist/conversion_error.h"

namespace quorvel::wordlist {

// Calls visit(line) for each line of the file; a file that cannot be opened
// or read to its end is a ConversionError naming it.
template <class Visit>
void ForEachLine(const std::string& path, Visit visit) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ConversionError(path + ": cannot be read");
    for (std::string line; std::getline(in, line);)
        visit(line);
    if (in.bad())
        throw ConversionError(path + ": cannot be read");
}

// Calls visit(headword, translations) for each "headword - translations" line
// of a word list.
template <class Visit>
void ForEachListLine(const std::string& path, Visit visit) {
    ForEachLine(path, [&](std::string_view line) {
        const size_t dash = line.find(" - ");
        if (dash != std::string_view::npos)
            visit(line.substr(0, dash), line.substr(dash + 3));
    });
}

} // namespace quorvel::wordlist
