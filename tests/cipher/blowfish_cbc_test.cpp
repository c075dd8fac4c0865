/*
 * Checks the CBC buffer functions, which work in place, take a byte length and carry the chaining
 * value in two words passed by reference. Fixed answers pin down the byte order and the final
 * chaining value; the other tests compare a call with chained block functions, with the same data
 * cut into pieces, or with its own inverse. The key and round count live in the engine's shared
 * state, so each keyed test sets them before it starts a chain. The chaining words must be set
 * again before a buffer is processed from its beginning, because a call leaves them at the last
 * ciphertext block.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "blowfish_test_support.h"
#include "cipher/blowfish.h"

namespace quorvel {
namespace {

using test_kit::BigEndian32;
using test_kit::BlowfishEngineTest;
using test_kit::DecryptByBlocks;
using test_kit::EncryptByBlocks;
using test_kit::FromHex;
using test_kit::SteppedBytes;

using CbcFunction = void (*)(void*, int32_t, uint32_t&, uint32_t&);

// 19 bytes are two whole blocks and a 3-byte tail. The tail is neither padded nor enciphered,
// which is why the expected bytes end in three zeros.
TEST_F(BlowfishEngineTest, NineteenZeroBytesFromTheInitialState) {
    const std::vector<uint8_t> expected = {0xCC, 0x9F, 0x6D, 0x70, 0x3A, 0xD2, 0x92, 0x17, 0x67, 0xDA,
                                           0xD5, 0xFD, 0x30, 0xFA, 0xD5, 0xB9, 0x00, 0x00, 0x00};
    std::vector<uint8_t> buf(19, 0);
    uint32_t left = 0, right = 0;
    BlowfishEncryptCBC(buf.data(), 19, left, right);
    EXPECT_EQ(buf, expected);
    // The chaining value is the last ciphertext block read as little-endian words: bytes 67 DA D5
    // FD give 0xFDD5DA67.
    EXPECT_EQ(left, 0xFDD5DA67u);
    EXPECT_EQ(right, 0xB9D5FA30u);

    // Decryption has to start from the value encryption started from, not from the one it ended
    // on. It then ends on the same words as encryption, since both leave the last ciphertext block
    // there.
    left = right = 0;
    BlowfishDecryptCBC(buf.data(), 19, left, right);
    EXPECT_EQ(buf, std::vector<uint8_t>(19, 0));
    EXPECT_EQ(left, 0xFDD5DA67u);
    EXPECT_EQ(right, 0xB9D5FA30u);
}

// The published CBC vector (Eric Young's set); its 4-byte groups are written most
// significant byte first, so they are reversed on the way in and out.
TEST_F(BlowfishEngineTest, KeyedCbcMatchesThePublishedVector) {
    const std::vector<uint8_t> key = FromHex("0123456789ABCDEFF0E1D2C3B4A59687");
    const std::vector<uint8_t> iv = FromHex("FEDCBA9876543210");
    const std::vector<uint8_t> plain =
        FromHex("37363534333231204E6F77206973207468652074696D6520666F722000000000");
    const std::vector<uint8_t> cipher =
        FromHex("6B77B4D63006DEE605B156E27403979358DEB9E7154616D959F1652BD5FF92CC");
    // The engine reads buffer words least significant byte first. Plaintext group 37 36 35 34
    // therefore goes in as 34 35 36 37, which the engine reads as 0x37363534, the word the vector
    // means. Applying the swap twice restores the bytes.
    auto reversedGroups = [](std::vector<uint8_t> v) {
        for (size_t i = 0; i + 4 <= v.size(); i += 4)
            std::swap(v[i], v[i + 3]), std::swap(v[i + 1], v[i + 2]);
        return v;
    };
    ASSERT_TRUE(BlowfishSetKey(key.data(), 16, nullptr, 16));

    std::vector<uint8_t> buf = reversedGroups(plain);
    // The chaining value is passed as words, not bytes, so it is read most significant byte first
    // and needs no reversal.
    uint32_t left = BigEndian32(&iv[0]), right = BigEndian32(&iv[4]);
    BlowfishEncryptCBC(buf.data(), 32, left, right);
    EXPECT_EQ(reversedGroups(buf), cipher);
    EXPECT_EQ(left, BigEndian32(&cipher[24]));
    EXPECT_EQ(right, BigEndian32(&cipher[28]));

    left = BigEndian32(&iv[0]);
    right = BigEndian32(&iv[4]);
    BlowfishDecryptCBC(buf.data(), 32, left, right);
    EXPECT_EQ(reversedGroups(buf), plain);
}

TEST_F(BlowfishEngineTest, LengthsBelowOneBlockChangeNothing) {
    for (CbcFunction cbc : {&BlowfishEncryptCBC, &BlowfishDecryptCBC}) {
        // Besides short and empty input this covers negative lengths, both a multiple of the block
        // size (-8) and not (-9). The buffer really holds 16 bytes, so a block processed by
        // mistake would show up as a change.
        for (int32_t length : {7, 1, 0, -1, -8, -9}) {
            std::vector<uint8_t> buf = SteppedBytes(16, 3);
            const std::vector<uint8_t> before = buf;
            uint32_t left = 0x12345678u, right = 0x9ABCDEF0u;
            cbc(buf.data(), length, left, right);
            EXPECT_EQ(buf, before) << length;
            EXPECT_EQ(left, 0x12345678u) << length;
            EXPECT_EQ(right, 0x9ABCDEF0u) << length;
        }
    }
}

// The buffer routines must equal CBC over the block functions: for the unrolled
// 16-round path and the general one, for block counts on and off the interleave
// width, with a tail that stays untouched, and at odd addresses.
TEST_F(BlowfishEngineTest, BufferRoutinesEqualChainedBlockFunctions) {
    const uint8_t key[] = {0x4B, 0x65, 0x79, 0x21, 0x07};
    for (uint8_t rounds : {uint8_t{16}, uint8_t{2}, uint8_t{6}, uint8_t{32}}) {
        BlowfishSetKey(key, sizeof key, nullptr, rounds);
        // 99 is 12 blocks and 131 is 16 blocks, each with 3 bytes left over; the other lengths are
        // whole blocks, from 1 to 17 of them.
        for (int32_t length : {8, 16, 24, 32, 40, 56, 64, 72, 99, 120, 131, 136}) {
            for (size_t offset : {size_t{0}, size_t{1}, size_t{3}}) {
                SCOPED_TRACE(testing::Message()
                             << "rounds " << int(rounds) << " length " << length << " offset " << offset);
                const std::vector<uint8_t> plain = SteppedBytes(static_cast<size_t>(length), rounds);
                std::vector<uint8_t> storage(offset + plain.size());
                std::memcpy(storage.data() + offset, plain.data(), plain.size());
                uint8_t* buf = storage.data() + offset;

                // The reference runs in place: expected holds the ciphertext after this call and
                // the plaintext again after DecryptByBlocks below, which also proves that the
                // reference undoes itself.
                std::vector<uint8_t> expected = plain;
                uint32_t el = 0xA5A5A5A5u, er = 0x0F1E2D3Cu;
                EncryptByBlocks(expected, el, er);
                uint32_t left = 0xA5A5A5A5u, right = 0x0F1E2D3Cu;
                BlowfishEncryptCBC(buf, length, left, right);
                // This one is an assertion because buf is the input of the decryption below; going
                // on with wrong ciphertext would only add misleading failures.
                ASSERT_EQ(std::vector<uint8_t>(buf, buf + length), expected);
                EXPECT_EQ(left, el);
                EXPECT_EQ(right, er);

                uint32_t dl = 0xA5A5A5A5u, dr = 0x0F1E2D3Cu;
                DecryptByBlocks(expected, dl, dr);
                EXPECT_EQ(expected, plain);
                left = 0xA5A5A5A5u;
                right = 0x0F1E2D3Cu;
                BlowfishDecryptCBC(buf, length, left, right);
                EXPECT_EQ(std::vector<uint8_t>(buf, buf + length), plain);
                EXPECT_EQ(left, dl);
                EXPECT_EQ(right, dr);
                EXPECT_EQ(left, el); // the last ciphertext block either way
                EXPECT_EQ(right, er);
            }
        }
    }
}

TEST_F(BlowfishEngineTest, PiecewiseCallsContinueOneChain) {
    // Pieces of whole blocks; the last one carries the 5-byte tail.
    const int32_t total = 8 * 11 + 5;
    // Each list adds up to 93 bytes, and all pieces but the last are multiples of 8. A tail inside
    // an earlier piece would stay unprocessed and the chain would no longer match the single call.
    const std::vector<std::vector<int32_t>> splits = {
        {8, 85}, {8, 8, 8, 8, 8, 53}, {24, 40, 29}, {40, 8, 45}, {56, 37}};
    const uint8_t key[] = {0x99, 0x01};
    for (uint8_t rounds : {uint8_t{16}, uint8_t{10}}) {
        BlowfishSetKey(key, 2, nullptr, rounds);
        const std::vector<uint8_t> plain = SteppedBytes(total, 77);
        // Decryption is run on the same pattern bytes, not on real ciphertext. That is enough
        // here, because the pieces are compared with one whole call and not with a known
        // plaintext.
        for (CbcFunction cbc : {&BlowfishEncryptCBC, &BlowfishDecryptCBC}) {
            std::vector<uint8_t> whole = plain;
            uint32_t wl = 1, wr = 2;
            cbc(whole.data(), total, wl, wr);
            for (const std::vector<int32_t>& pieces : splits) {
                std::vector<uint8_t> buf = plain;
                uint32_t left = 1, right = 2;
                int32_t at = 0;
                for (int32_t piece : pieces) {
                    cbc(buf.data() + at, piece, left, right);
                    at += piece;
                }
                ASSERT_EQ(at, total);
                EXPECT_EQ(buf, whole) << "rounds " << int(rounds) << ", first piece " << pieces[0];
                EXPECT_EQ(left, wl);
                EXPECT_EQ(right, wr);
            }
        }
    }
}

TEST_F(BlowfishEngineTest, CbcRoundTripsAtSeveralRoundCounts) {
    const uint8_t key[] = {'r', 'o', 'u', 'n', 'd', 's'};
    // 14 and 18 lie on either side of 16, and 2 and 32 are the ends of the range. The 110-byte
    // buffer has 13 whole blocks and a 6-byte tail.
    for (uint8_t rounds :
         {uint8_t{2}, uint8_t{4}, uint8_t{14}, uint8_t{16}, uint8_t{18}, uint8_t{30}, uint8_t{32}}) {
        BlowfishSetKey(key, sizeof key, nullptr, rounds);
        const std::vector<uint8_t> plain = SteppedBytes(8 * 13 + 6, rounds);
        std::vector<uint8_t> buf = plain;
        uint32_t el = 0xCAFEF00Du, er = 0x8BADF00Du;
        BlowfishEncryptCBC(buf.data(), static_cast<int32_t>(buf.size()), el, er);
        EXPECT_NE(buf, plain) << int(rounds);
        uint32_t dl = 0xCAFEF00Du, dr = 0x8BADF00Du;
        BlowfishDecryptCBC(buf.data(), static_cast<int32_t>(buf.size()), dl, dr);
        EXPECT_EQ(buf, plain) << int(rounds);
        EXPECT_EQ(dl, el);
        EXPECT_EQ(dr, er);
    }
}

} // namespace
} // namespace quorvel
