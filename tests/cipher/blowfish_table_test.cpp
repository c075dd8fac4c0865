/*
 * Checks the built-in table directly, without keying the engine: selected words must sit at their
 * expected indices, and no S-box may contain a value twice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "cipher/blowfish.h"

namespace quorvel {
namespace {

// Table layout: P[0..33], then S0..S3 of 256 words each.
constexpr int kS0 = 34;

TEST(BlowfishInitialTableTest, HoldsThePiWordsInTableOrder) {
    struct Anchor {
        int index;
        uint32_t word;
        const char* what;
    };
    // Table order is not word order: w18 to w1041 fill the S-boxes, and P[18] to P[33] take the
    // words after them, w1042 to w1057.
    const Anchor anchors[] = {
        {0, 0x243F6A88u, "P[0] = w0"},
        {1, 0x85A308D3u, "P[1] = w1"},
        {17, 0x8979FB1Bu, "P[17] = w17"},
        {18, 0xB83ACB02u, "P[18] = w1042"},
        {33, 0xBC4CEE16u, "P[33] = w1057"},
        {kS0, 0xD1310BA6u, "S0[0] = w18"},
        {kS0 + 1023, 0x3AC372E6u, "S3[255] = w1041"},
    };
    for (const Anchor& a : anchors)
        EXPECT_EQ(BlowfishInitialTable[a.index], a.word) << a.what;
}

TEST(BlowfishInitialTableTest, NoSBoxRepeatsAnEntry) {
    for (int box = 0; box < 4; ++box) {
        std::vector<uint32_t> entries(BlowfishInitialTable + kS0 + 256 * box,
                                      BlowfishInitialTable + kS0 + 256 * (box + 1));
        // Sorting a copy brings equal entries together, which adjacent_find needs.
        std::sort(entries.begin(), entries.end());
        EXPECT_EQ(std::adjacent_find(entries.begin(), entries.end()), entries.end()) << "S" << box;
    }
}

} // namespace
} // namespace quorvel
