/*
 * Checks the single-block functions against fixed answers and against each other. They work on the
 * engine's shared state, so a test either relies on the state the fixture resets to or first
 * installs a key with BlowfishSetKey, and then enciphers and deciphers two 32-bit halves in place.
 * ExpectVector does this for one published row, and two tests feed it their tables row by row. The
 * last test needs no known ciphertext, since it asks that decryption undo encryption at the even
 * round counts from 2 to 32.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "blowfish_test_support.h"
#include "cipher/blowfish.h"

namespace quorvel {
namespace {

using test_kit::BigEndian32;
using test_kit::BlowfishEngineTest;
using test_kit::FromHex;

TEST_F(BlowfishEngineTest, InitialStateEnciphersTheZeroBlock) {
    uint32_t l = 0, r = 0;
    // The right half is the first argument and the left half the second. Both are replaced in
    // place, so the decryption below starts from the ciphertext just checked.
    BlowfishEncryptBlock(r, l);
    EXPECT_EQ(l, 0x706D9FCCu);
    EXPECT_EQ(r, 0x1792D23Au);
    BlowfishDecryptBlock(r, l);
    EXPECT_EQ(l, 0u);
    EXPECT_EQ(r, 0u);
}

// The strings are hex digits that FromHex decodes. plain and cipher must hold 16 digits, one
// 8-byte block, because ExpectVector reads a 4-byte half at offset 0 and another at offset 4.
struct EcbVector {
    const char* key;
    const char* plain;
    const char* cipher;
};

// The published Blowfish ECB set (Eric Young), each value written most
// significant byte first.
const EcbVector kEcbVectors[] = {
    {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
    {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
    {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
    {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
    {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
    {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
    {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
    {"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0"},
    {"07A1133E4A0B2686", "0248D43806F67172", "1730E5778BEA1DA4"},
    {"3849674C2602319E", "51454B582DDF440A", "A25E7856CF2651EB"},
    {"04B915BA43FEB5B6", "42FD443059577FA2", "353882B109CE8F1A"},
    {"0113B970FD34F2CE", "059B5E0851CF143A", "48F4D0884C379918"},
    {"0170F175468FB5E6", "0756D8E0774761D2", "432193B78951FC98"},
    {"43297FAD38E373FE", "762514B829BF486A", "13F04154D69D1AE5"},
    {"07A7137045DA2A16", "3BDD119049372802", "2EEDDA93FFD39C79"},
    {"04689104C2FD3B2F", "26955F6835AF609A", "D887E0393C2DA6E3"},
    {"37D06BB516CB7546", "164D5E404F275232", "5F99D04F5B163969"},
    {"1F08260D1AC2465E", "6B056E18759F5CCA", "4A057A3B24D3977B"},
    {"584023641ABA6176", "004BD6EF09176062", "452031C1E4FADA8E"},
    {"025816164629B007", "480D39006EE762F2", "7555AE39F59B87BD"},
    {"49793EBC79B3258F", "437540C8698F3CFA", "53C55F9CB49FC019"},
    {"4FB05E1515AB73A7", "072D43A077075292", "7A8E7BFA937E89A3"},
    {"49E95D6D4CA229BF", "02FE55778117F12A", "CF9C5D7A4986ADB5"},
    {"018310DC409B26D6", "1D9D5C5018F728C2", "D1ABB290658BC778"},
    {"1C587F1C13924FEF", "305532286D6F295A", "55CB3774D13EF201"},
    {"0101010101010101", "0123456789ABCDEF", "FA34EC4847B268B2"},
    {"1F1F1F1F0E0E0E0E", "0123456789ABCDEF", "A790795108EA3CAE"},
    {"E0FEE0FEF1FEF1FE", "0123456789ABCDEF", "C39E072D9FAC631D"},
    {"FFFFFFFFFFFFFFFF", "0000000000000000", "F21E9A77B71C49BC"},
    {"0123456789ABCDEF", "0000000000000000", "245946885754369A"},
    {"FEDCBA9876543210", "FFFFFFFFFFFFFFFF", "6B5C5A9C5D9E0A5A"},
};

// Published keys of 1 to 24 bytes (prefixes of one key) on one plain block: they
// exercise the repetition of short keys and keys that are not a multiple of 4.
const EcbVector kKeyLengthVectors[] = {
    {"F0", "FEDCBA9876543210", "F9AD597C49DB005E"},
    {"F0E1", "FEDCBA9876543210", "E91D21C1D961A6D6"},
    {"F0E1D2", "FEDCBA9876543210", "E9C2B70A1BC65CF3"},
    {"F0E1D2C3B4", "FEDCBA9876543210", "B39E44481BDB1E6E"},
    {"F0E1D2C3B4A596", "FEDCBA9876543210", "8BB77032F960629D"},
    {"F0E1D2C3B4A5968778", "FEDCBA9876543210", "15750E7A4F4EC577"},
    {"F0E1D2C3B4A5968778695A4B3C2D1E0F00", "FEDCBA9876543210", "03429E838CE2D14B"},
    {"F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677", "FEDCBA9876543210", "05044B62FA52D080"},
};

void ExpectVector(const EcbVector& v) {
    SCOPED_TRACE(std::string("key ") + v.key + " plain " + v.plain);
    const std::vector<uint8_t> key = FromHex(v.key);
    const std::vector<uint8_t> plain = FromHex(v.plain);
    const std::vector<uint8_t> cipher = FromHex(v.cipher);
    // The key size must fit in a uint8_t; the longest row has 24 bytes. A failed assertion leaves
    // this function only, so the calling loop goes on with the next vector, and the trace above
    // tells which row failed.
    ASSERT_TRUE(BlowfishSetKey(key.data(), static_cast<uint8_t>(key.size()), nullptr, 16));
    // Plaintext 0123456789ABCDEF gives l = 0x01234567 and r = 0x89ABCDEF.
    uint32_t l = BigEndian32(&plain[0]), r = BigEndian32(&plain[4]);
    BlowfishEncryptBlock(r, l);
    EXPECT_EQ(l, BigEndian32(&cipher[0]));
    EXPECT_EQ(r, BigEndian32(&cipher[4]));
    BlowfishDecryptBlock(r, l);
    EXPECT_EQ(l, BigEndian32(&plain[0]));
    EXPECT_EQ(r, BigEndian32(&plain[4]));
}

TEST_F(BlowfishEngineTest, KeyedAtSixteenRoundsMatchesPublishedVectors) {
    for (const EcbVector& v : kEcbVectors)
        ExpectVector(v);
}

// A short key is read cyclically while it is mixed in: the 3-byte key F0E1D2 supplies the words
// F0E1D2F0, E1D2F0E1 and so on, so word boundaries fall at a different key byte each time.
TEST_F(BlowfishEngineTest, ShortAndOddLengthKeysMatchPublishedVectors) {
    for (const EcbVector& v : kKeyLengthVectors)
        ExpectVector(v);
}

TEST_F(BlowfishEngineTest, BlockRoundTripsAtEveryRoundCount) {
    const std::vector<uint8_t> key = FromHex("5A17C0DE");
    for (uint8_t rounds = 2; rounds <= 32; rounds += 2) {
        SCOPED_TRACE(rounds);
        BlowfishSetKey(key.data(), 4, nullptr, rounds);
        uint32_t l = 0x01234567u, r = 0x89ABCDEFu;
        BlowfishEncryptBlock(r, l);
        // Without this check, two functions that both left the block alone would pass the round
        // trip.
        EXPECT_FALSE(l == 0x01234567u && r == 0x89ABCDEFu);
        BlowfishDecryptBlock(r, l);
        EXPECT_EQ(l, 0x01234567u);
        EXPECT_EQ(r, 0x89ABCDEFu);
    }
}

} // namespace
} // namespace quorvel
