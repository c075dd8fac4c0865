#pragma once
// English nouns as WordNet lists them, to turn a plural headword into the
// singular a learner searches for: some dictionaries keep a word only in
// the plural ("squirrels", "strawberries").
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace quorvel::wordlist {

class EnglishNouns {
public:
    // WordNet's index.noun (one lemma first on each line, "_" for blanks)
    // and noun.exc ("plural singular..." per line). Throws ConversionError
    // naming a file that cannot be read.
    void Load(const std::string& indexPath, const std::string& exceptionsPath);

    // The singular of the plural `headword` ("wild strawberries" -> "wild
    // strawberry", "geese" -> "goose"); empty unless WordNet knows that
    // singular as a noun and does not know `headword` itself as one, as it
    // does plurals of their own sense ("glasses", "arms").
    std::string Singular(std::string_view headword) const;

    // Whether WordNet knows `headword` (lower case) as a noun in the
    // singular: a noun neither ending in "s" nor an irregular plural
    // ("chipmunk"; not "data", "glasses"). A phrase WordNet does not know is
    // in the singular when its last word is ("cash reserve", "video shoot").
    bool IsSingular(std::string_view headword) const;

    bool Empty() const { return FNouns.empty(); }

    // Whether WordNet knows `words` (lower case) as a noun.
    bool IsNoun(const std::string& words) const;

private:
    std::unordered_set<std::string> FNouns;                  // with blanks
    std::unordered_map<std::string, std::string> FIrregular; // plural -> first singular
};

} // namespace quorvel::wordlist
