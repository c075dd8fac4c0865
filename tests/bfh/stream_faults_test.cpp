// Damaged padding counts and sources that stop delivering.
#include "bfh/TBFH.h"
#include "cipher/blowfish.h"
#include "platform/exceptions.h"
#include "tests/support/byte_patterns.h"
#include "tests/support/container_builder.h"
#include "tests/support/platform_seams.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using test_kit::BuildContainer;
using test_kit::ContainerRecipe;

// A last byte that names more padding than its chunk holds writes none of the
// chunk (never a negative length); earlier chunks stay written.
TEST(StreamFaults, OversizedPaddingCountWritesNothingOfTheLastChunk) {
    BlowfishReset();
    // The last byte is held against the final chunk, which has at most 65536 bytes. With 16 bytes
    // and 9 named, 16 - 9 = 7 are written; 0 removes nothing. An area of 65544 ends in a chunk of
    // 8, so 9 is too many and just the first 65536 stay, while 131072 ends in a full chunk where
    // 255 fits.
    const struct {
        size_t area;
        uint8_t last;
        int32_t written;
    } cases[] = {
        {8, 200, 0},
        {8, 9, 0},
        {8, 8, 0},
        {16, 9, 7},
        {16, 0, 16},
        {16, 255, 0},
        {65544, 9, 65536},
        {65544, 200, 65536},
        {131072, 255, 131072 - 255},
        // Decrypted in batches: the last chunk still bounds the padding.
        {(1 << 20) + 8, 9, 1 << 20},
        {(1 << 20) + 8, 8, 1 << 20},
        {(2 << 20) + 16, 17, 2 << 20},
        {(2 << 20) + 16, 16, 2 << 20},
        {3 << 20, 255, (3 << 20) - 255},
        {9 << 20, 200, (9 << 20) - 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.area << " bytes, last " << int{c.last});
        ContainerRecipe r;
        // The area is the decrypted data area, padding included, so the test picks the final byte
        // itself instead of letting the builder pad.
        r.area = test_kit::Pattern(c.area);
        r.area->back() = static_cast<char>(c.last);
        TMemoryStream source(BuildContainer(r)), dest;
        TBFH bfh;
        EXPECT_TRUE(bfh.DecryptStream(source, dest));
        EXPECT_EQ(dest.Size(), c.written);
        EXPECT_TRUE(std::string(dest.Bytes().begin(), dest.Bytes().end()) ==
                    r.area->substr(0, dest.Bytes().size()));
    }
}

// A source that delivers only so many bytes and then nothing (or half), as a
// failing device would, before its size says it has ended.
class FailingSource : public TMemoryStream {
public:
    FailingSource(const std::string& bytes, int32_t deliver, bool half)
        : TMemoryStream(bytes), FLeft(deliver), FHalf(half) {}
    int32_t Read(void* buffer, int32_t count) override {
        // Once the allowance is spent, reads return 0 or ask for half as much, so a reader that
        // only looks for zero would miss the second kind.
        if (FLeft <= 0)
            return FHalf ? TMemoryStream::Read(buffer, count / 2) : 0;
        // The read that crosses the limit is cut to what is left: with 300 allowed and 280 gone, a
        // request for 65536 gets at most 20 bytes.
        const int32_t n = TMemoryStream::Read(buffer, std::min(count, FLeft));
        FLeft -= n;
        return n;
    }

private:
    int32_t FLeft;
    bool FHalf;
};

TEST(StreamFaults, SourceThatStopsRaisesReadError) {
    BlowfishReset();
    const std::string plain = test_kit::Pattern(200000);
    ContainerRecipe r;
    r.data = plain;
    const std::string container = BuildContainer(r);
    // Where the data area starts at 280, {true, 280} loses the source right after the header and
    // 300 loses it 20 bytes in; 280 + 65536 lets one full chunk through first.
    const struct {
        bool decrypt;
        int32_t deliver;
        bool half;
    } cases[] = {
        {false, 0, false},  {false, 0, true},           {false, 65528, false}, {false, 70000, true},
        {true, 280, false}, {true, 280 + 65536, false}, {true, 300, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.decrypt ? "decrypt" : "encrypt") << " stops after " << c.deliver
                                        << (c.half ? ", then half reads" : ", then nothing"));
        TBFH bfh;
        FailingSource source(c.decrypt ? container : plain, c.deliver, c.half);
        TMemoryStream dest;
        try {
            if (c.decrypt)
                bfh.DecryptStream(source, dest);
            else
                bfh.EncryptStream(source, dest);
            // Reached only if the call returned normally; an exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << "no exception";
        } catch (const EReadError& e) {
            EXPECT_STREQ(e.what(), "Stream read error");
        }
    }
}

// Streams large enough to be read and written beside the cipher: a read or
// write that fails part-way surfaces as its own error, and what reached the
// output is exactly the start of the full output, nothing after the failure.
class CountingStream : public TMemoryStream {
public:
    // Calls are counted from 1, so 0 for either number means that kind of call does not fail.
    CountingStream(const std::string& bytes, int failingRead, int failingWrite)
        : TMemoryStream(bytes), FFailingRead(failingRead), FFailingWrite(failingWrite) {}
    int32_t Read(void* buffer, int32_t count) override {
        if (++FReads == FFailingRead)
            throw EReadError("Stream read error");
        return TMemoryStream::Read(buffer, count);
    }
    int32_t Write(const void* buffer, int32_t count) override {
        // A failing write stores half and returns the short count without throwing; turning that
        // into the write error is up to the caller.
        if (++FWrites == FFailingWrite)
            return TMemoryStream::Write(buffer, count / 2);
        return TMemoryStream::Write(buffer, count);
    }

private:
    int FFailingRead;
    int FFailingWrite;
    int FReads = 0;
    int FWrites = 0;
};

TEST(StreamFaults, FailuresPartWayThroughALargeStreamStopIt) {
    BlowfishReset();
    const std::string plain = test_kit::Pattern(1 << 20, 3);
    ContainerRecipe r;
    r.data = plain;
    const std::string container = BuildContainer(r);
    for (const bool decrypt : {false, true}) {
        std::string whole;
        {
            TBFH bfh;
            test_kit::ScriptedRandom random({}, 5);
            TMemoryStream source(decrypt ? container : plain), dest;
            // EncryptStream returns nothing, so the other branch is cast to void to give both the
            // same type.
            decrypt ? (void)bfh.DecryptStream(source, dest) : bfh.EncryptStream(source, dest);
            whole.assign(dest.Bytes().begin(), dest.Bytes().end());
        }
        // One number per case is set. The 1 MiB of plain text leaves decryption as 16 writes of
        // 65536 bytes, so {0, 16} breaks the last one.
        const struct {
            int read;
            int write;
        } cases[] = {{4, 0}, {7, 0}, {17, 0}, {0, 1}, {0, 4}, {0, 16}};
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << (decrypt ? "decrypt" : "encrypt") << ", read " << c.read
                                            << ", write " << c.write);
            TBFH bfh;
            // The same arguments as in the full run make EncryptStream draw the same values;
            // without that the two outputs could not be compared byte for byte.
            test_kit::ScriptedRandom random({}, 5);
            CountingStream countingSource(decrypt ? container : plain, c.read, 0);
            CountingStream dest("", 0, c.write);
            try {
                if (decrypt)
                    bfh.DecryptStream(countingSource, dest);
                else
                    bfh.EncryptStream(countingSource, dest);
                ADD_FAILURE() << "no exception";
            } catch (const EStreamError& e) {
                EXPECT_STREQ(e.what(), c.read ? "Stream read error" : "Stream write error");
            }
            // Strictly shorter, so a run whose failure came too late to cut anything is caught
            // too.
            EXPECT_LT(dest.Bytes().size(), whole.size());
            const std::string written(dest.Bytes().begin(), dest.Bytes().end());
            EXPECT_TRUE(written == whole.substr(0, written.size()));
        }
    }
}

} // namespace
} // namespace quorvel
