#include "tools/wordlist/hunspell_words.h"

#include <utility>

#include "tools/wordlist/conversion_error.h"
#include "tools/wordlist/text_lines.h"
#include "tools/wordlist/word_counts.h"

namespace quorvel::wordlist {

std::unordered_set<std::string> ReadHunspellWords(const std::string& dicPath) {
    std::unordered_set<std::string> words;
    bool first = true;
    ForEachLine(dicPath, [&](const std::string& line) {
        // The first line counts the entries; each entry is "word/FLAGS",
        // perhaps followed by morphological fields after a tab or blank.
        if (std::exchange(first, false))
            return;
        const std::string word = line.substr(0, line.find_first_of("/\t "));
        if (!word.empty())
            words.insert(LatinLowered(word));
    });
    if (words.empty())
        throw ConversionError(dicPath + ": no word (not a Hunspell word list?)");
    return words;
}

} // namespace quorvel::wordlist
