/*
 * Checks how a key, a round count and an optional table become the engine's state. The state
 * cannot be compared directly, so tests encipher four fixed blocks and compare the results as a
 * fingerprint, either between two engine states or with ReferenceBlowfish, a separate plain
 * implementation. FingerprintAfterKey replaces the shared state as a side effect, so a fingerprint
 * needed later must be stored before the next key is set. The remaining tests cover what reset
 * restores and how the two refusals differ: a weak key is reported but stays in force, while an
 * empty key changes nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "blowfish_test_support.h"
#include "cipher/blowfish.h"

namespace quorvel {
namespace {

using test_kit::BlowfishEngineTest;
using test_kit::FingerprintAfterKey;
using test_kit::StateFingerprint;

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// `count` bytes of an arbitrary, non-repeating pattern.
std::vector<uint8_t> PatternKey(size_t count) {
    // 37 is odd, so i * 37 + 11 modulo 256 takes 256 different values before it repeats: 11, 48,
    // 85 and so on. The longest key used here has 255 bytes.
    std::vector<uint8_t> key(count);
    for (size_t i = 0; i < count; ++i)
        key[i] = static_cast<uint8_t>(i * 37 + 11);
    return key;
}

// count must not exceed key.size(), since the end iterator is not checked.
std::vector<uint8_t> Prefix(const std::vector<uint8_t>& key, size_t count) {
    return {key.begin(), key.begin() + count};
}

// unit must not be empty, because its size is the divisor that wraps the index.
std::vector<uint8_t> Repeated(const std::string& unit, size_t count) {
    std::vector<uint8_t> out;
    while (out.size() < count)
        out.push_back(static_cast<uint8_t>(unit[out.size() % unit.size()]));
    return out;
}

// Blowfish with `rounds` rounds over the built-in table, written out plainly from
// the algorithm's description: the engine's round rule is checked against it.
class ReferenceBlowfish {
public:
    // The key must not be empty and rounds must be even, from 2 to 32: the subkeys are written in
    // pairs, and FP has room for just 32 + 2 words.
    ReferenceBlowfish(const std::vector<uint8_t>& key, int rounds) : FRounds(rounds) {
        const uint32_t* table = BlowfishInitialTable;
        std::copy(table, table + 34, FP.begin());
        for (int box = 0; box < 4; ++box)
            std::copy(table + 34 + box * 256, table + 34 + (box + 1) * 256, FS[box].begin());
        size_t next = 0;
        // rounds + 2 words take 4 key bytes each, 72 bytes at 16 rounds and 136 at 32. next keeps
        // running across words, so a shorter key wraps around and the end of a longer one is never
        // read.
        for (int i = 0; i < FRounds + 2; ++i) {
            uint32_t word = 0;
            for (int b = 0; b < 4; ++b)
                word = word << 8 | key[next++ % key.size()];
            FP[i] ^= word;
        }
        // l and r are carried from one encryption to the next, through the subkeys and on into the
        // S-boxes. Each encryption already uses the words replaced so far, so the order of these
        // loops is part of the result.
        uint32_t l = 0, r = 0;
        for (int i = 0; i < FRounds + 2; i += 2) {
            Encrypt(l, r);
            FP[i] = l;
            FP[i + 1] = r;
        }
        for (auto& box : FS) {
            for (int i = 0; i < 256; i += 2) {
                Encrypt(l, r);
                box[i] = l;
                box[i + 1] = r;
            }
        }
    }

    void Encrypt(uint32_t& l, uint32_t& r) const {
        for (int i = 0; i < FRounds; ++i) {
            l ^= FP[i];
            r ^= F(l);
            std::swap(l, r);
        }
        // Undoes the swap of the last round, so that the two remaining subkeys meet the right
        // halves.
        std::swap(l, r);
        r ^= FP[FRounds];
        l ^= FP[FRounds + 1];
    }

private:
    uint32_t F(uint32_t x) const {
        // For x = 0x01020304 the entries are FS[0][1], FS[1][2], FS[2][3] and FS[3][4]. The
        // additions wrap modulo 2^32, and the order of add, xor, add matters.
        return ((FS[0][x >> 24] + FS[1][x >> 16 & 0xFF]) ^ FS[2][x >> 8 & 0xFF]) + FS[3][x & 0xFF];
    }

    int FRounds;
    std::array<uint32_t, 34> FP{};
    std::array<std::array<uint32_t, 256>, 4> FS{};
};

// What StateFingerprint shows, computed by the reference.
std::vector<uint32_t> ReferenceFingerprint(const std::vector<uint8_t>& key, int rounds) {
    const ReferenceBlowfish reference(key, rounds);
    // These must stay the same blocks in the same order as in StateFingerprint, with the left half
    // output first, or the two fingerprints cannot be compared.
    const uint32_t blocks[4][2] = {
        {0, 0}, {0xFFFFFFFFu, 0x00000001u}, {0x01234567u, 0x89ABCDEFu}, {0xDEADBEEFu, 0x0BADF00Du}};
    std::vector<uint32_t> out;
    for (const auto& block : blocks) {
        uint32_t l = block[0], r = block[1];
        reference.Encrypt(l, r);
        out.push_back(l);
        out.push_back(r);
    }
    return out;
}

TEST_F(BlowfishEngineTest, RequestedRoundsMapToEvenCountsFrom2To32) {
    struct Case {
        uint8_t requested;
        uint8_t effective;
    };
    // Counts outside 2 to 32 fall back to 16, and odd ones inside go up to the next even count.
    // The row for 1 shows that the range is tested first: rounding up first would give 2.
    const Case cases[] = {{0, 16}, {1, 16},  {33, 16}, {255, 16}, {2, 2},
                          {3, 4},  {16, 16}, {31, 32}, {32, 32}};
    const std::vector<uint8_t> key = Bytes("round rule");
    for (const Case& c : cases)
        EXPECT_EQ(FingerprintAfterKey(key, c.requested), ReferenceFingerprint(key, c.effective))
            << "requested " << int(c.requested);

    // The effective counts really are different ciphers.
    const uint8_t distinct[] = {2, 4, 16, 32};
    for (uint8_t a : distinct) {
        for (uint8_t b : distinct) {
            if (a < b) {
                EXPECT_NE(FingerprintAfterKey(key, a), FingerprintAfterKey(key, b))
                    << int(a) << " vs " << int(b);
            }
        }
    }
}

TEST_F(BlowfishEngineTest, OnlyTheFirstRoundsPlusTwoWordsOfTheKeyCount) {
    struct Case {
        const char* what;
        std::vector<uint8_t> a, b;
        uint8_t rounds;
        bool same;
    };
    const std::vector<uint8_t> long200 = PatternKey(200);
    // In the rows expected to differ, the shorter key wraps to its first byte, 11, where the
    // longer one still has its own. Byte 72 of the pattern is 78, byte 73 is 115 and byte 136 is
    // 142.
    const Case cases[] = {
        {"100 bytes vs first 72 at 16 rounds", Prefix(long200, 100), Prefix(long200, 72), 16, true},
        {"255 bytes vs first 136 at 32 rounds", PatternKey(255), Prefix(PatternKey(255), 136), 32, true},
        {"one byte vs that byte 72 times", Bytes("Q"), Repeated("Q", 72), 16, true},
        {"three bytes vs repeated to 72", Bytes("xyz"), Repeated("xyz", 72), 16, true},
        {"five bytes vs repeated to 136", Bytes("quorv"), Repeated("quorv", 136), 32, true},
        {"72nd byte counts at 16 rounds", Prefix(long200, 72), Prefix(long200, 71), 16, false},
        {"73rd byte counts at 32 rounds", Prefix(long200, 73), Prefix(long200, 72), 32, false},
        {"136th byte counts at 32 rounds", Prefix(long200, 136), Prefix(long200, 135), 32, false},
    };
    for (const Case& c : cases) {
        const bool same = FingerprintAfterKey(c.a, c.rounds) == FingerprintAfterKey(c.b, c.rounds);
        EXPECT_EQ(same, c.same) << c.what;
    }
}

TEST_F(BlowfishEngineTest, EarlierKeysLeaveNoTrace) {
    const std::vector<uint8_t> second = Bytes("second key");
    // Taken straight after the fixture's reset, so no earlier key can have influenced it.
    const std::vector<uint32_t> onlySecond = FingerprintAfterKey(second, 16);

    const std::vector<uint32_t> zeroTable(1058, 0);
    const uint8_t zeroKey[1] = {0};
    BlowfishSetKey(zeroKey, 1, zeroTable.data(), 32); // weak, odd table, other round count
    EXPECT_EQ(FingerprintAfterKey(second, 16), onlySecond);
    FingerprintAfterKey(Bytes("first key"), 7);
    EXPECT_EQ(FingerprintAfterKey(second, 16), onlySecond);
}

TEST_F(BlowfishEngineTest, ResetRestoresTheInitialState) {
    const std::vector<uint32_t> initial = StateFingerprint();
    for (uint8_t rounds : {uint8_t{16}, uint8_t{32}, uint8_t{2}}) {
        FingerprintAfterKey(PatternKey(40), rounds);
        // Makes sure the key really changed the state; otherwise the comparison after the reset
        // would prove nothing.
        ASSERT_NE(StateFingerprint(), initial);
        BlowfishReset();
        EXPECT_EQ(StateFingerprint(), initial) << "after a key at " << int(rounds) << " rounds";
    }
    uint32_t l = 0, r = 0;
    BlowfishEncryptBlock(r, l);
    EXPECT_EQ(l, 0x706D9FCCu);
    EXPECT_EQ(r, 0x1792D23Au);
}

TEST_F(BlowfishEngineTest, SuppliedTableReplacesTheBuiltInOne) {
    const std::vector<uint8_t> key = Bytes("table");
    std::vector<uint32_t> table(BlowfishInitialTable, BlowfishInitialTable + 1058);
    EXPECT_EQ(FingerprintAfterKey(key, 16, table.data()), FingerprintAfterKey(key, 16));
    // Index 34 + 768 + 77 = 879 lies in the last box, so the change shows that the supplied table
    // is used beyond its P words and first boxes.
    table[34 + 3 * 256 + 77] ^= 1; // one bit of S3
    EXPECT_NE(FingerprintAfterKey(key, 16, table.data()), FingerprintAfterKey(key, 16));
}

// With every table word zero and a zero key byte, the cipher is the identity on
// the halves, so subkey generation writes zeros everywhere: each S-box ends up
// full of repeats. Such a state swaps the halves of any block.
TEST_F(BlowfishEngineTest, WeakKeyIsReportedAndItsStateStays) {
    const std::vector<uint32_t> zeroTable(1058, 0);
    const uint8_t zeroKey[1] = {0};
    for (uint8_t rounds : {uint8_t{2}, uint8_t{16}, uint8_t{32}}) {
        // The false result does not mean that nothing happened: the swapped halves below show that
        // the reported key was installed.
        EXPECT_FALSE(BlowfishSetKey(zeroKey, 1, zeroTable.data(), rounds)) << int(rounds);
        uint32_t l = 0x11111111u, r = 0x22222222u;
        BlowfishEncryptBlock(r, l);
        EXPECT_EQ(l, 0x22222222u);
        EXPECT_EQ(r, 0x11111111u);
    }
    const uint8_t sound[] = {0x5A, 0x17};
    EXPECT_TRUE(BlowfishSetKey(sound, 2, nullptr, 16));
}

TEST_F(BlowfishEngineTest, EmptyKeyIsRefusedWithoutTouchingTheState) {
    const uint8_t key[] = {1, 2, 3};
    for (uint8_t rounds : {uint8_t{16}, uint8_t{32}}) {
        ASSERT_TRUE(BlowfishSetKey(key, 3, nullptr, rounds));
        const std::vector<uint32_t> keyed = StateFingerprint();
        // Asks for 4 rounds, unlike the 16 or 32 in force, so a round count stored before the
        // length check would alter the fingerprint.
        EXPECT_FALSE(BlowfishSetKey(key, 0, nullptr, 4));
        EXPECT_EQ(StateFingerprint(), keyed);
    }
    BlowfishReset();
    const std::vector<uint32_t> initial = StateFingerprint();
    EXPECT_FALSE(BlowfishSetKey(key, 0, nullptr, 16));
    EXPECT_EQ(StateFingerprint(), initial);
}

} // namespace
} // namespace quorvel
