#pragma once
// The word pairs of an Apertium bilingual dictionary, as lt-print prints its
// compiled transducer: arcs "from to input output weight", final states
// "state weight", sections split by "--". Each path from the start to a final
// state is one pair of lemmas with their tags ("take<vblex>" to
// "tomar<vblex>"); '#' joins the parts of a multi-word lemma.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::wordlist {

// A noun's grammatical gender as bits: a noun of two genders ("estudiante",
// tagged <mf>) has both, one whose gender the dictionary leaves open none.
enum Gender : std::uint8_t { kMasculine = 1, kFeminine = 2, kNeuter = 4, kCommon = 8 };

struct LemmaPair {
    std::string left;    // "ice cream"
    std::string leftPos; // its first tag without brackets: "n", "vblex", "adj", ...
    std::string right;
    std::string rightPos;
    bool rightFeminine = false; // the right side is tagged <f>
    // The genders (see Gender) a noun's tags give it: <m>, <f>, <nt>, <ut>
    // (the common gender of Swedish and Danish) and <mf>; of all the
    // dictionary's entries of the same pair.
    std::uint8_t leftGenders = 0;
    std::uint8_t rightGenders = 0;
};

// Every pair of the file's sections, but for numbers, proper names and
// abbreviations: they are patterns, not words. Throws ConversionError naming
// the file when it cannot be read or holds no pair.
std::vector<LemmaPair> ReadLemmaPairs(const std::string& path);

// An Apertium generator (X.autogen.bin) as lt-print prints it: the written
// form of a lemma with its tags.
class ApertiumGenerator {
public:
    // Throws ConversionError naming the file when it cannot be read.
    explicit ApertiumGenerator(const std::string& path);
    ApertiumGenerator(ApertiumGenerator&&) noexcept;
    ~ApertiumGenerator();

    // "chica" for "chico" and "<n><f><sg>"; empty when the generator makes
    // no such form ("grupo" has no feminine).
    std::string Generate(std::string_view lemma, std::string_view tags) const;

    // The genders (see Gender) of the nouns `lemma` whose singular, in some
    // case and without an article, the generator spells as the lemma itself:
    // Spanish "perro" is masculine (its feminine is "perra"), "estudiante"
    // both; 0 for a word it knows as no noun.
    std::uint8_t NounGenders(std::string_view lemma) const;

    // The first tags (without brackets) of the lemmas spelt `lemma`: its
    // parts of speech ("n", "adj" for Spanish "bajo").
    std::vector<std::string> FirstTags(std::string_view lemma) const;

private:
    struct Sections;
    std::unique_ptr<Sections> FSections;
};

} // namespace quorvel::wordlist
