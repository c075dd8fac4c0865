/*
 * Packs each word pair and its weight into one number, then looks pairs up by binary search. Add
 * appends in any order, Finish sorts and leaves one number per key, and Weight relies on that
 * order. The words themselves are not stored, so pairs whose hashes agree above the low byte count
 * as one.
 */
#include "tools/wordlist/sense_evidence.h"

#include <algorithm>

#include "tools/wordlist/ascii.h"
#include "tools/wordlist/wordlist_rules.h"

namespace quorvel::wordlist {

namespace {

constexpr std::uint64_t kWeightBits = 0xFF;

std::uint64_t PairKey(std::string_view foreign, std::string_view english) {
    // The multiplier makes the two words' roles differ. With a plain XOR, every pair of identical
    // words would give 0.
    return (HashText(foreign) ^ (HashText(english) * 0x9E3779B97F4A7C15ull)) & ~kWeightBits;
}

} // namespace

void SenseEvidence::Add(std::string_view comparableForeign, std::string_view comparableEnglish,
                        size_t position, int examples) {
    if (comparableForeign.empty() || comparableEnglish.empty())
        return;
    const int place = position == 0                   ? kEvidenceFirstBonus
                      : position < kEvidenceTopPlaces ? kEvidenceTopThreeBonus
                                                      : 0;
    // Must stay within 0 to 255, or it would run into the hash bits.
    const int weight = kEvidenceBase + place + std::min(examples, kExampleWeightCap);
    FPairs.push_back(PairKey(comparableForeign, comparableEnglish) | static_cast<std::uint64_t>(weight));
}

void SenseEvidence::Finish() {
    std::sort(FPairs.begin(), FPairs.end());
    // Of a pair's weights, sorted within its key, the last is the highest.
    std::vector<std::uint64_t> kept;
    // With 0x1205, 0x1209 and 0x1303, this keeps 0x1209 and 0x1303.
    for (size_t i = 0; i < FPairs.size(); ++i)
        if (i + 1 == FPairs.size() || (FPairs[i + 1] & ~kWeightBits) != (FPairs[i] & ~kWeightBits))
            kept.push_back(FPairs[i]);
    FPairs.swap(kept);
    FPairs.shrink_to_fit();
}

int SenseEvidence::Weight(std::string_view comparableForeign, std::string_view comparableEnglish) const {
    const std::uint64_t key = PairKey(comparableForeign, comparableEnglish);
    // The key's low byte is zero, so the search lands on its pair's number if there is one: 0x1200
    // finds 0x1209, weight 9.
    const auto it = std::lower_bound(FPairs.begin(), FPairs.end(), key);
    if (it == FPairs.end() || (*it & ~kWeightBits) != key)
        return 0;
    return static_cast<int>(*it & kWeightBits);
}

} // namespace quorvel::wordlist
