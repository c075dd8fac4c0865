// Containers written by EncryptStream, held against the layout.
#include "bfh/TBFH.h"
#include "cipher/blowfish.h"
#include "tests/bfh/bfh_checks.h"
#include "tests/support/byte_patterns.h"
#include "tests/support/container_builder.h"
#include "tests/support/platform_seams.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvel {
namespace {

using test_kit::BuildContainer;
using test_kit::ContainerRecipe;
using test_kit::Hex;
using test_kit::ScriptedRandom;

// IvLeft 0x01020304, IvRight 0x05060708: four 16-bit draws, high halves first.
const std::vector<uint32_t> kFixedIv = {0x0102, 0x0304, 0x0506, 0x0708};

std::string Str(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

std::string EncryptToMemory(TBFH& bfh, const std::string& data) {
    TMemoryStream source(data), dest;
    bfh.EncryptStream(source, dest);
    return Str(dest.Bytes());
}

TEST(StreamFormat, DataAreaVectors) {
    BlowfishReset();
    const struct {
        std::string data;
        const char* area;
    } cases[] = {{"", "d2 af 56 b2 a3 14 c5 20"}, {"abc", "5a 9a b3 dd 40 f6 bf 3c"}};
    for (const auto& c : cases) {
        ScriptedRandom random(kFixedIv);
        TBFH bfh; // no name: version 2, data area at 16
        const std::string container = EncryptToMemory(bfh, c.data);
        ASSERT_EQ(container.size(), 24u);
        EXPECT_EQ(Hex(container.substr(0, 4)), "42 46 48 02");
        EXPECT_EQ(Hex(container.substr(8, 8)), "04 03 02 01 08 07 06 05");
        EXPECT_EQ(Hex(container.substr(16)), c.area);
    }
}

// Chunk boundaries: one chain across chunks, padding only at the very end, and
// the way back through DecryptStream onto a longer Dest. Below 256 plain bytes
// the version-2 check value covers just the plain bytes, and the reader agrees.
TEST(StreamFormat, ChunkBoundariesKeepOneChain) {
    BlowfishReset();
    for (const size_t length :
         {0u, 7u, 8u, 9u, 247u, 248u, 255u, 256u, 65528u, 65529u, 65536u, 131056u, 200000u}) {
        SCOPED_TRACE(length);
        const std::string data = test_kit::Pattern(length, static_cast<uint32_t>(length));
        ScriptedRandom random(kFixedIv);
        TBFH bfh;
        const std::string container = EncryptToMemory(bfh, data);
        ContainerRecipe recipe;
        recipe.version = 2;
        recipe.data = data;
        EXPECT_EQ(container, BuildContainer(recipe));
        EXPECT_EQ(container.size(), 16 + length + (8 - length % 8));

        TMemoryStream source(container), dest(std::string(length + 5000, 'Z'));
        ASSERT_TRUE(bfh.DecryptStream(source, dest));
        EXPECT_TRUE(Str(dest.Bytes()) == data);
    }
}

// Records the size of every write.
class WriteLog : public TMemoryStream {
public:
    int32_t Write(const void* buffer, int32_t count) override {
        Sizes.push_back(count);
        return TMemoryStream::Write(buffer, count);
    }
    std::vector<int32_t> Sizes;
};

// Large data areas, decrypted a batch at a time, still come out in chunks of
// 65536 bytes with one write each, and the chain and padding come out right
// across batch boundaries (the last batch may be a lone block of padding, or
// shorter than the others).
TEST(StreamFormat, LargeDataAreasAreWrittenAChunkAtATime) {
    BlowfishReset();
    constexpr size_t MiB = 1 << 20;
    for (const size_t length : {MiB - 9, MiB - 8, MiB, 2 * MiB + 3, 8 * MiB - 8, 8 * MiB + 70000}) {
        SCOPED_TRACE(length);
        const std::string data = test_kit::Pattern(length, static_cast<uint32_t>(length));
        ContainerRecipe recipe;
        recipe.data = data;
        TMemoryStream source(BuildContainer(recipe));
        WriteLog dest;
        TBFH bfh;
        ASSERT_TRUE(bfh.DecryptStream(source, dest));
        EXPECT_TRUE(Str(dest.Bytes()) == data);
        ASSERT_EQ(dest.Sizes.size(), (length + 65535) / 65536);
        for (size_t i = 0; i + 1 < dest.Sizes.size(); ++i)
            ASSERT_EQ(dest.Sizes[i], 65536) << "write " << i;
    }
}

TEST(StreamFormat, FreshIvAndFillerEachTimeAndSourcePositionIgnored) {
    BlowfishReset();
    Randomize();
    TBFH bfh;
    const std::string data = test_kit::Pattern(1000);
    TMemoryStream source(data), first, second;
    bfh.EncryptStream(source, first);
    source.SetPosition(600); // left past its start by the caller
    bfh.EncryptStream(source, second);
    EXPECT_NE(first.Bytes(), second.Bytes());
    for (auto* container : {&first, &second}) {
        TMemoryStream out;
        ASSERT_TRUE(bfh.DecryptStream(*container, out));
        EXPECT_TRUE(Str(out.Bytes()) == data);
    }
}

} // namespace
} // namespace quorvel
