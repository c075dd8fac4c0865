// SHA-256 (FIPS 180-4): a digest that tells whether two word lists are the same
// without keeping either. Byte order: the message words and the length are
// loaded and stored most significant byte first, as the standard has them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace quorvel {

class Sha256 {
public:
    using Digest = std::array<uint8_t, 32>;

    void Update(const void* data, std::size_t length);
    // Pads, returns the digest and leaves the object to be reset before reuse.
    Digest Finish();
    void Reset();

    static Digest Of(const void* data, std::size_t length);
    // 64 lower-case hexadecimal digits.
    static std::string Hex(const Digest& digest);

private:
    void Compress(const uint8_t* block);

    std::array<uint32_t, 8> FState = kInitial;
    std::array<uint8_t, 64> FBlock{};
    std::size_t FFill = 0;
    uint64_t FLength = 0; // bytes so far

    static constexpr std::array<uint32_t, 8> kInitial = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                         0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
};

} // namespace quorvel
