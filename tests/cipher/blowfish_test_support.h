// Helpers shared by the cipher tests.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cipher/blowfish.h"
#include "tests/support/byte_patterns.h"

namespace quorvel::test_kit {

// Every test starts and ends with the engine in its initial state, so a key set
// by one test cannot leak into the next.
class BlowfishEngineTest : public testing::Test {
protected:
    void SetUp() override { BlowfishReset(); }
    void TearDown() override { BlowfishReset(); }
};

// "0123ABCD" -> bytes.
inline std::vector<uint8_t> FromHex(const std::string& hex) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return out;
}

inline uint32_t BigEndian32(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// What the state in force does to a handful of unrelated blocks: two states
// that agree here agree everywhere for any practical purpose.
inline std::vector<uint32_t> StateFingerprint() {
    static constexpr std::array<std::array<uint32_t, 2>, 4> kBlocks = {
        {{0, 0}, {0xFFFFFFFFu, 0x00000001u}, {0x01234567u, 0x89ABCDEFu}, {0xDEADBEEFu, 0x0BADF00Du}}};
    std::vector<uint32_t> out;
    for (auto [l, r] : kBlocks) {
        BlowfishEncryptBlock(r, l);
        out.push_back(l);
        out.push_back(r);
    }
    return out;
}

inline std::vector<uint32_t> FingerprintAfterKey(const std::vector<uint8_t>& key, uint8_t rounds,
                                                 const uint32_t* table = nullptr) {
    BlowfishSetKey(key.data(), static_cast<uint8_t>(key.size()), table, rounds);
    return StateFingerprint();
}

inline uint32_t LittleEndian32(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

inline void PutLittleEndian32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// CBC written out block by block over the public block functions.
inline void EncryptByBlocks(std::vector<uint8_t>& buf, uint32_t& cl, uint32_t& cr) {
    for (size_t k = 0; k + 8 <= buf.size(); k += 8) {
        cl ^= LittleEndian32(&buf[k]);
        cr ^= LittleEndian32(&buf[k + 4]);
        BlowfishEncryptBlock(cr, cl);
        PutLittleEndian32(&buf[k], cl);
        PutLittleEndian32(&buf[k + 4], cr);
    }
}

inline void DecryptByBlocks(std::vector<uint8_t>& buf, uint32_t& cl, uint32_t& cr) {
    for (size_t k = 0; k + 8 <= buf.size(); k += 8) {
        const uint32_t c0 = LittleEndian32(&buf[k]), c1 = LittleEndian32(&buf[k + 4]);
        uint32_t l = c0, r = c1;
        BlowfishDecryptBlock(r, l);
        PutLittleEndian32(&buf[k], l ^ cl);
        PutLittleEndian32(&buf[k + 4], r ^ cr);
        cl = c0;
        cr = c1;
    }
}

} // namespace quorvel::test_kit
