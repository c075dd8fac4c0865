#pragma once
// How strongly a reverse dictionary ties a translation to an English
// headword: the entry of the foreign word gives the English word, first or
// further down, in a sense with or without examples.
#include <cstdint>
#include <string_view>
#include <vector>

namespace quorvel::wordlist {

class SenseEvidence {
public:
    // `position` is the English word's place among the entry's translations
    // (0 first), `examples` the entry's example count.
    void Add(std::string_view comparableForeign, std::string_view comparableEnglish, size_t position,
             int examples);
    void Finish(); // after the last Add, before the first Weight

    // 0 without evidence; more the more common the sense looks.
    int Weight(std::string_view comparableForeign, std::string_view comparableEnglish) const;

private:
    // A pair's hash in the high bits, its weight in the low byte: a few bytes
    // per pair, as the German-English dictionary gives over a million.
    std::vector<std::uint64_t> FPairs;
};

} // namespace quorvel::wordlist
