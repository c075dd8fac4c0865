#pragma once
// The word pairs of an Apertium bilingual dictionary, as lt-print prints its
// compiled transducer: arcs "from to input output weight", final states
// "state weight", sections split by "--". Each path from the start to a final
// state is one pair of lemmas with their tags ("take<vblex>" to
// "tomar<vblex>"); '#' joins the parts of a multi-word lemma.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::wordlist {

struct LemmaPair {
    std::string left;    // "ice cream"
    std::string leftPos; // its first tag without brackets: "n", "vblex", "adj", ...
    std::string right;
    std::string rightPos;
    bool rightFeminine = false; // the right side is tagged <f>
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
    ~ApertiumGenerator();

    // "chica" for "chico" and "<n><f><sg>"; empty when the generator makes
    // no such form ("grupo" has no feminine).
    std::string Generate(std::string_view lemma, std::string_view tags) const;

private:
    struct Sections;
    std::unique_ptr<Sections> FSections;
};

} // namespace quorvel::wordlist
