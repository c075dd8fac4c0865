// Decryption of large buffers, which is shared out among helper threads: the
// result, the chaining value and the untouched tail must be exactly those of one
// pass block by block, wherever the buffer is cut into ranges.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "blowfish_test_support.h"
#include "cipher/blowfish.h"
#include "cipher/blowfish_cbc_split.h"

namespace quorvel {
namespace {

using test_kit::BlowfishEngineTest;
using test_kit::EncryptByBlocks;
using test_kit::SteppedBytes;

constexpr int32_t kSplit = blowfish_detail::kSplitFromBytes;
constexpr uint32_t kIvLeft = 0x0BADCAFEu, kIvRight = 0x76543210u;

// Offset of the first differing byte, or -1; keeps failure output readable on
// buffers of megabytes.
int64_t FirstDifference(const uint8_t* a, const uint8_t* b, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (a[i] != b[i])
            return static_cast<int64_t>(i);
    return -1;
}

// A plaintext and its ciphertext from the block-by-block reference, with the
// chaining value the reference ends on.
struct Sample {
    std::vector<uint8_t> plain;
    std::vector<uint8_t> cipher;
    uint32_t endLeft = kIvLeft, endRight = kIvRight;

    explicit Sample(size_t length, uint8_t seed) : plain(SteppedBytes(length, seed)), cipher(plain) {
        EncryptByBlocks(cipher, endLeft, endRight);
    }
};

void SetKeyWithRounds(uint8_t rounds) {
    const uint8_t key[] = {'s', 'p', 'l', 'i', 't', 0x80, 0x01};
    BlowfishSetKey(key, sizeof key, nullptr, rounds);
}

// Lengths just below, at and above the size from which decryption is shared out,
// then block counts that the ranges do not divide evenly, up to more ranges than
// any machine has cores; each with a tail that must stay as it is.
TEST_F(BlowfishEngineTest, LargeDecryptionEqualsTheBlockByBlockReference) {
    const int32_t lengths[] = {kSplit - 8,
                               kSplit - 1,
                               kSplit,
                               kSplit + 5,
                               kSplit + 8 * 7,
                               kSplit + 8 * 8 + 3,
                               3 * kSplit + 8 * 3 + 7,
                               8 * kSplit + 8 * 13 + 1};
    for (uint8_t rounds : {uint8_t{16}, uint8_t{10}}) {
        SetKeyWithRounds(rounds);
        const std::vector<uint32_t> stateBefore = test_kit::StateFingerprint();
        for (int32_t length : lengths) {
            for (size_t offset : {size_t{0}, size_t{3}}) {
                SCOPED_TRACE(testing::Message()
                             << "rounds " << int(rounds) << " length " << length << " offset " << offset);
                const Sample sample(static_cast<size_t>(length), static_cast<uint8_t>(length + rounds));
                std::vector<uint8_t> storage(offset + sample.cipher.size());
                std::memcpy(storage.data() + offset, sample.cipher.data(), sample.cipher.size());
                uint8_t* buf = storage.data() + offset;

                uint32_t left = kIvLeft, right = kIvRight;
                BlowfishDecryptCBC(buf, length, left, right);
                ASSERT_EQ(FirstDifference(buf, sample.plain.data(), sample.plain.size()), -1);
                EXPECT_EQ(left, sample.endLeft);
                EXPECT_EQ(right, sample.endRight);
            }
        }
        EXPECT_EQ(test_kit::StateFingerprint(), stateBefore);
    }
}

// Large calls continue one chain with small ones and with each other, whatever
// the block a call starts on.
TEST_F(BlowfishEngineTest, LargeDecryptionsContinueOneChain) {
    const int32_t total = 3 * kSplit + 8 * 5 + 6;
    const std::vector<std::vector<int32_t>> splits = {{kSplit, kSplit, total - 2 * kSplit},
                                                      {8, kSplit + 8 * 3, total - kSplit - 8 * 4},
                                                      {2 * kSplit - 8, 8, total - 2 * kSplit},
                                                      {kSplit - 8, 16, kSplit + 40, total - 2 * kSplit - 48}};
    SetKeyWithRounds(16);
    const Sample sample(total, 41);
    for (const std::vector<int32_t>& pieces : splits) {
        SCOPED_TRACE(testing::Message() << "first piece " << pieces[0] << ", second " << pieces[1]);
        std::vector<uint8_t> buf = sample.cipher;
        uint32_t left = kIvLeft, right = kIvRight;
        int32_t at = 0;
        for (int32_t piece : pieces) {
            BlowfishDecryptCBC(buf.data() + at, piece, left, right);
            at += piece;
        }
        ASSERT_EQ(at, total);
        ASSERT_EQ(FirstDifference(buf.data(), sample.plain.data(), buf.size()), -1);
        EXPECT_EQ(left, sample.endLeft);
        EXPECT_EQ(right, sample.endRight);
    }
}

// Threads decrypting at the same time with the same key each get their own
// buffer right, whether they get the helpers or work alone.
TEST_F(BlowfishEngineTest, ConcurrentLargeDecryptionsStayCorrect) {
    SetKeyWithRounds(16);
    const Sample sample(2 * kSplit + 8 * 9 + 2, 7);
    constexpr int kThreads = 4, kRepeats = 3;
    std::vector<int64_t> difference(kThreads, 0); // first wrong byte + 1, per thread
    std::vector<int> wrongChain(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kRepeats; ++i) {
                std::vector<uint8_t> buf = sample.cipher;
                uint32_t left = kIvLeft, right = kIvRight;
                BlowfishDecryptCBC(buf.data(), static_cast<int32_t>(buf.size()), left, right);
                const int64_t at = FirstDifference(buf.data(), sample.plain.data(), buf.size());
                if (at != -1)
                    difference[t] = at + 1;
                if (left != sample.endLeft || right != sample.endRight)
                    wrongChain[t] = 1;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(difference, std::vector<int64_t>(kThreads, 0));
    EXPECT_EQ(wrongChain, std::vector<int>(kThreads, 0));
}

// A forked child has none of its parent's helper threads; a large decryption
// there must neither wait for them nor go wrong.
TEST_F(BlowfishEngineTest, LargeDecryptionWorksInAForkedChild) {
    SetKeyWithRounds(16);
    const Sample sample(kSplit + 8 * 3, 19);
    std::vector<uint8_t> warmUp = sample.cipher; // the parent's helpers now exist
    uint32_t left = kIvLeft, right = kIvRight;
    BlowfishDecryptCBC(warmUp.data(), static_cast<int32_t>(warmUp.size()), left, right);

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        alarm(30); // a hang ends the child by signal, which the parent reports
        std::vector<uint8_t> buf = sample.cipher;
        uint32_t l = kIvLeft, r = kIvRight;
        BlowfishDecryptCBC(buf.data(), static_cast<int32_t>(buf.size()), l, r);
        const bool right = buf == sample.plain && l == sample.endLeft && r == sample.endRight;
        _exit(right ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
} // namespace quorvel
