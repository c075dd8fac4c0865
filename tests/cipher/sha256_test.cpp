/*
 * Checks SHA-256 in two ways: one-shot digests, written as hex, against known answers, and an
 * object fed in pieces against the one-shot digest of the same bytes. The second test rests on the
 * first, because its reference value comes from Sha256::Of itself.
 */
#include "cipher/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

// The standard's examples and the usual extra vectors, one block and several.
TEST(Sha256Test, GivesTheStandardDigests) {
    struct Case {
        std::string message;
        const char* digest;
    };
    // The 56-byte message has no room left in its 64-byte block for the padding byte and the
    // 8-byte length (56 + 1 + 8 = 65), so the padding runs into a second block.
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmno"
         "pqrst"
         "nopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.substr(0, 20));
        EXPECT_EQ(Sha256::Hex(Sha256::Of(c.message.data(), c.message.size())), c.digest);
    }
}

// Pieces of every length across the block boundaries give the digest of the whole.
TEST(Sha256Test, PiecesGiveTheDigestOfTheWhole) {
    std::string message;
    // 7 is odd, so the low byte takes all 256 values before it repeats, and the four full blocks
    // differ from one another. A block lost or swapped would show in the digest.
    for (int i = 0; i < 300; ++i)
        message += static_cast<char>(i * 7 + 3);
    const auto whole = Sha256::Of(message.data(), message.size());
    // These sizes stay below, fill and pass one and two 64-byte blocks. The last piece is cut to
    // what is left: with 130 the pieces are 130, 130 and 40 bytes.
    for (std::size_t piece = 1; piece <= 130; ++piece) {
        Sha256 sha;
        for (std::size_t at = 0; at < message.size(); at += piece)
            sha.Update(message.data() + at, std::min(piece, message.size() - at));
        ASSERT_EQ(sha.Finish(), whole) << piece;
    }
}

} // namespace
} // namespace quorvel
