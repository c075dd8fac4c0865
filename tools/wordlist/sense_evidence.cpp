#include "sense_evidence.h"

#include <algorithm>

#include "word_forms.h"

namespace quorvel::wordlist {

namespace {

constexpr std::uint64_t kWeightBits = 0xFF;

std::uint64_t pairKey(std::string_view foreign, std::string_view english) {
  return (hashText(foreign) ^ (hashText(english) * 0x9E3779B97F4A7C15ull)) & ~kWeightBits;
}

}  // namespace

void SenseEvidence::add(std::string_view comparableForeign, std::string_view comparableEnglish, size_t position,
                        int examples) {
  if (comparableForeign.empty() || comparableEnglish.empty()) return;
  const int weight = 1 + (position == 0 ? 2 : position < 3 ? 1 : 0) + std::min(examples, 12);
  pairs_.push_back(pairKey(comparableForeign, comparableEnglish) | static_cast<std::uint64_t>(weight));
}

void SenseEvidence::finish() {
  std::sort(pairs_.begin(), pairs_.end());
  // Of a pair's weights, sorted within its key, the last is the highest.
  std::vector<std::uint64_t> kept;
  for (size_t i = 0; i < pairs_.size(); ++i)
    if (i + 1 == pairs_.size() || (pairs_[i + 1] & ~kWeightBits) != (pairs_[i] & ~kWeightBits))
      kept.push_back(pairs_[i]);
  pairs_.swap(kept);
  pairs_.shrink_to_fit();
}

int SenseEvidence::weight(std::string_view comparableForeign, std::string_view comparableEnglish) const {
  const std::uint64_t key = pairKey(comparableForeign, comparableEnglish);
  const auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key);
  if (it == pairs_.end() || (*it & ~kWeightBits) != key) return 0;
  return static_cast<int>(*it & kWeightBits);
}

}  // namespace quorvel::wordlist
