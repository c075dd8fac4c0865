// Deterministic test data, the same on every run: bytes that look random, and
// bytes that step evenly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quorvel::test_kit {

// Deterministic bytes that differ from block to block.
inline std::string Pattern(size_t length, uint32_t seed = 1) {
    std::string bytes(length, '\0');
    uint32_t x = seed * 2654435761u + 12345;
    for (auto& c : bytes) {
        x = x * 1103515245u + 12345;
        c = static_cast<char>(x >> 24);
    }
    return bytes;
}

// seed, then 29 more at each byte and one more at every eighth: no two blocks
// of a short buffer are alike.
inline std::vector<uint8_t> SteppedBytes(size_t count, uint8_t seed) {
    std::vector<uint8_t> out(count);
    for (size_t i = 0; i < count; ++i)
        out[i] = static_cast<uint8_t>(seed + i * 29 + (i >> 3));
    return out;
}

} // namespace quorvel::test_kit
