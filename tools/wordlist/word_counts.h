#pragma once
// How often each word occurs in running text of a list's language: a
// dictionary that lists its translations in no useful order ranks the
// common word first ("see": "vidět" before "viz", the cross-reference
// "see"). Only counts are kept; no text of the corpus enters a list.
#include <string>
#include <string_view>
#include <unordered_map>

namespace quorvel::wordlist {

class WordCounts {
public:
    // Counts the words of a UTF-8 text file. Throws ConversionError naming a
    // file that cannot be read.
    void AddFile(const std::string& path);
    void AddText(std::string_view text);

    // Occurrences of `word` (lower case), in any case in the text.
    int Count(std::string_view word) const;

    bool Empty() const { return FCounts.empty(); }

private:
    std::unordered_map<std::string, int> FCounts;
};

// `text` with the Latin capitals of Unicode's first 384 code points (ASCII,
// Latin-1 and Latin Extended-A: "Ž", "Ř", "Ň") in lower case.
std::string LatinLowered(std::string_view text);

} // namespace quorvel::wordlist
