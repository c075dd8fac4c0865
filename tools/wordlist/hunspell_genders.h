#pragma once
// Czech nouns' gender from Debian's Czech Hunspell dictionary: its word list
// (.dic) gives each lemma the flags of its declension patterns, its affix file
// (.aff) the suffix rules of each flag, and kCzechDeclensionGenders the gender
// whose case endings a flag makes.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quorvel::wordlist {

class HunspellGenders {
public:
    // What the dictionary says of a word, over all its listings.
    struct Word {
        std::uint8_t genders = 0; // bits of Gender, one per declension that fits
        bool notOnlyNoun = false; // also listed as an adjective or verb
    };

    HunspellGenders() = default;
    // Reads the affix file and the word list; throws ConversionError naming a
    // file that cannot be read.
    HunspellGenders(const std::string& affPath, const std::string& dicPath);

    bool Empty() const { return FWords.empty(); }
    // The word in any letter case: the gender of its listing in small
    // letters, unless a name spelt alike has another (Kuba, Cuba, is
    // feminine; kuba masculine); a name alone says nothing, as names'
    // declensions are the dictionary's least certain. A word not listed says
    // nothing.
    Word Find(std::string_view word) const;

private:
    // One letter of a suffix rule's condition: ".", a letter, or a class
    // ("[aeo]", "[^aeo]").
    struct Letter {
        std::u32string letters; // empty: any letter
        bool except = false;
    };
    // What a suffix rule needs of a word's end: the ending it strips and its
    // condition.
    struct Rule {
        std::u32string strip;
        std::u32string add; // without its own flags
        std::vector<Letter> condition;
    };
    static bool Fits(const Rule& rule, const std::u32string& word);
    bool FlagFits(char flag, const std::u32string& word) const;
    std::uint8_t GendersOf(const std::u32string& word, std::string_view flags) const;
    // Notes the nouns of quality an adjective's flags make (pevný: pevnost).
    void AddQualityNouns(const std::u32string& adjective, std::string_view flags);

    std::unordered_map<char, std::vector<Rule>> FRules;
    // A word's listings: in small letters, and capitalized (names).
    struct Listings {
        std::uint8_t genders = 0;
        std::uint8_t nameGenders = 0;
        bool notOnlyNoun = false;
    };
    std::unordered_map<std::u32string, Listings> FWords; // in small letters
};

} // namespace quorvel::wordlist
