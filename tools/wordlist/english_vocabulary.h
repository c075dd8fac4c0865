#pragma once
// The English the forward dictionaries know: their index headwords and the
// words in them. It decides which English of a reverse dictionary may become
// a headword; the rest (definitions, run-together phrases such as
// "shortnessofbreath") stays out.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::wordlist {

class EnglishVocabulary {
public:
    void AddIndexKey(std::string_view key);
    void Finish();                              // after the last key, before the first question
    void Merge(const EnglishVocabulary& other); // before Finish()

    // The finished vocabulary as a file of its own, so that the lists of all
    // pairs can share one reading of the English indexes. Both throw
    // ConversionError naming the file and the problem.
    void Save(const std::string& path) const;
    void Load(const std::string& path);

    // The headword that `english` (a translation in a reverse dictionary)
    // gives: the text without labels, a leading "to " of a verb, or nothing.
    // Kept: a known headword, or at most three words of letters that are each
    // known, or a suffix or prefix ("-less", "un-") of letters.
    std::optional<std::string> HeadwordFor(std::string_view english) const;

    // Whether `text` is a headword of one of the indexes (in IndexKeyForm).
    bool KnownKey(std::string_view text) const;

private:
    bool KnownWord(std::string_view word) const;

    std::vector<std::uint64_t> FKeys;
    std::vector<std::uint64_t> FWords;
};

// The index's form of a headword: lower case, letters, digits and single blanks.
std::string IndexKeyForm(std::string_view text);

} // namespace quorvel::wordlist
