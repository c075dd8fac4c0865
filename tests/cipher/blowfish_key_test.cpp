#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "blowfish_test_support.h"
#include "cipher/blowfish.h"

namespace quorvel {
namespace {

using test::BlowfishEngineTest;
using test::FingerprintAfterKey;
using test::StateFingerprint;

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// `count` bytes of an arbitrary, non-repeating pattern.
std::vector<uint8_t> PatternKey(size_t count) {
    std::vector<uint8_t> key(count);
    for (size_t i = 0; i < count; ++i) key[i] = static_cast<uint8_t>(i * 37 + 11);
    return key;
}

std::vector<uint8_t> Prefix(const std::vector<uint8_t>& key, size_t count) {
    return {key.begin(), key.begin() + count};
}

std::vector<uint8_t> Repeated(const std::string& unit, size_t count) {
    std::vector<uint8_t> out;
    while (out.size() < count) out.push_back(static_cast<uint8_t>(unit[out.size() % unit.size()]));
    return out;
}

TEST_F(BlowfishEngineTest, RequestedRoundsMapToEvenCountsFrom2To32) {
    struct Case {
        uint8_t requested;
        uint8_t effective;
    };
    const Case cases[] = {{0, 16},  {1, 16}, {33, 16}, {255, 16}, {2, 2},
                          {3, 4},   {16, 16}, {31, 32}, {32, 32}};
    const std::vector<uint8_t> key = Bytes("round rule");
    for (const Case& c : cases)
        EXPECT_EQ(FingerprintAfterKey(key, c.requested), FingerprintAfterKey(key, c.effective))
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
    const std::vector<uint32_t> onlySecond = FingerprintAfterKey(second, 16);

    const std::vector<uint32_t> zeroTable(1058, 0);
    const uint8_t zeroKey[1] = {0};
    BlowfishSetKey(zeroKey, 1, zeroTable.data(), 32);  // weak, odd table, other round count
    EXPECT_EQ(FingerprintAfterKey(second, 16), onlySecond);
    FingerprintAfterKey(Bytes("first key"), 7);
    EXPECT_EQ(FingerprintAfterKey(second, 16), onlySecond);
}

TEST_F(BlowfishEngineTest, ResetRestoresTheInitialState) {
    const std::vector<uint32_t> initial = StateFingerprint();
    for (uint8_t rounds : {uint8_t{16}, uint8_t{32}, uint8_t{2}}) {
        FingerprintAfterKey(PatternKey(40), rounds);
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
    table[34 + 3 * 256 + 77] ^= 1;  // one bit of S3
    EXPECT_NE(FingerprintAfterKey(key, 16, table.data()), FingerprintAfterKey(key, 16));
}

// With every table word zero and a zero key byte, the cipher is the identity on
// the halves, so subkey generation writes zeros everywhere: each S-box ends up
// full of repeats. Such a state swaps the halves of any block.
TEST_F(BlowfishEngineTest, WeakKeyIsReportedAndItsStateStays) {
    const std::vector<uint32_t> zeroTable(1058, 0);
    const uint8_t zeroKey[1] = {0};
    for (uint8_t rounds : {uint8_t{2}, uint8_t{16}, uint8_t{32}}) {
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
        EXPECT_FALSE(BlowfishSetKey(key, 0, nullptr, 4));
        EXPECT_EQ(StateFingerprint(), keyed);
    }
    BlowfishReset();
    const std::vector<uint32_t> initial = StateFingerprint();
    EXPECT_FALSE(BlowfishSetKey(key, 0, nullptr, 16));
    EXPECT_EQ(StateFingerprint(), initial);
}

}  // namespace
}  // namespace quorvel
