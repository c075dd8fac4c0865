// Which streams ReadHeader accepts, and the header state it leaves.
#include "bfh/TBFH.h"
#include "cipher/blowfish.h"
#include "tests/support/container_builder.h"

#include <functional>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

using test_kit::BuildContainer;
using test_kit::ContainerRecipe;

ContainerRecipe Version(uint8_t version, std::string data = "some plain text") {
    ContainerRecipe r;
    r.version = version;
    r.name = "engspa.txt";
    r.date = 0x52643A21;
    r.ivLeft = 0xCAFEBABE;
    r.ivRight = 0x0BADF00D;
    r.data = std::move(data);
    r.filler = 0x5A;
    return r;
}

struct HeaderCase {
    const char* what;
    std::function<std::string()> make;
    bool accepted;
    std::string name = "engspa.txt"; // expected when accepted (empty for version 2)
    // The fixed 16 bytes plus the 264-byte name record give 280, where the data area starts in
    // versions 0 and 1; version 2 has no name record and stops at 16. In a rejected case, 16 also
    // marks that the position is to be checked.
    int32_t position = 280;          // Source's position when accepted
};

class ReadHeaderTest : public testing::Test {
protected:
    // The cipher's state lives outside the objects under test, so it is reset on both sides: a
    // keyword set by one test would otherwise still key containers built by the next.
    void SetUp() override { BlowfishReset(); }
    void TearDown() override { BlowfishReset(); }
};

TEST_F(ReadHeaderTest, AcceptsAndRejects) {
    const std::string v1 = BuildContainer(Version(1));
    const auto patched = [](std::string bytes, size_t at, char value) {
        bytes[at] = value;
        return bytes;
    };
    // The cuts at 280 and 279 pin the limit: a complete header with no data behind it is accepted,
    // one byte less is not. Single changed bytes hit the magic (2), the version (3), the check
    // value (from 4, or from 268 in version 0) and the name record (100).
    const HeaderCase cases[] = {
        {"version 0", [] { return BuildContainer(Version(0)); }, true},
        {"version 1", [&] { return v1; }, true},
        {"version 2", [] { return BuildContainer(Version(2, std::string(300, 'q'))); }, true, "", 16},
        {"version 1 cut to 280", [&] { return v1.substr(0, 280); }, true},
        {"name without zero byte",
         [] {
             // 256 name bytes without a closing zero fill the whole field, and the reader must
             // stop at 255 instead of running on into the size that follows.
             ContainerRecipe r = Version(1);
             r.name = std::string(256, 'N');
             r.zeroAfterName = false;
             return BuildContainer(r);
         },
         true, std::string(255, 'N')},
        {"15 bytes", [&] { return v1.substr(0, 15); }, false},
        {"BFX magic", [&] { return patched(v1, 2, 'X'); }, false},
        {"version 3", [&] { return patched(v1, 3, 3); }, false},
        {"version 255", [&] { return patched(v1, 3, char(255)); }, false},
        {"version 1 cut to 279", [&] { return v1.substr(0, 279); }, false},
        {"version 0 cut to 279", [] { return BuildContainer(Version(0)).substr(0, 279); }, false},
        {"version 1 record damaged", [&] { return patched(v1, 100, v1[100] ^ 1); }, false},
        {"version 1 check value damaged", [&] { return patched(v1, 4, v1[4] ^ 1); }, false},
        {"version 0 check value damaged",
         [] {
             std::string c = BuildContainer(Version(0));
             c[268] ^= 1;
             return c;
         },
         false},
        {"version 2 check value damaged",
         [] {
             std::string c = BuildContainer(Version(2, std::string(300, 'q')));
             c[5] ^= 1;
             return c;
         },
         false, "", 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TBFH bfh;
        TMemoryStream valid(v1);
        ASSERT_TRUE(bfh.ReadHeader(valid)); // leaves state that must be cleared
        TMemoryStream source(c.make());
        source.SetPosition(source.Size() / 2); // read from 0 wherever it stood
        EXPECT_EQ(bfh.ReadHeader(source), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(bfh.IvLeft(), 0xCAFEBABEu);
            EXPECT_EQ(bfh.IvRight(), 0x0BADF00Du);
            EXPECT_EQ(bfh.OriginalName(), c.name);
            // The default data is 15 bytes long. Version 2 keeps neither size nor date, so both
            // must read 0 even though the valid version 1 header read just before had set them.
            EXPECT_EQ(bfh.OriginalSize(), c.name.empty() ? 0 : 15);
            EXPECT_EQ(bfh.OriginalDate(), c.name.empty() ? 0 : 0x52643A21);
            EXPECT_EQ(source.Position(), c.position);
        } else {
            EXPECT_EQ(bfh.IvLeft(), 0u);
            EXPECT_EQ(bfh.IvRight(), 0u);
            EXPECT_EQ(bfh.OriginalName(), "");
            EXPECT_EQ(bfh.OriginalSize(), 0);
            EXPECT_EQ(bfh.OriginalDate(), 0);
            if (c.position == 16) {
                EXPECT_EQ(source.Position(), 16);
            }
        }
    }
}

TEST_F(ReadHeaderTest, AnotherKeywordIsRejectedForEveryVersion) {
    for (const uint8_t version : {0, 1, 2}) {
        SCOPED_TRACE(int{version});
        TBFH bfh;
        bfh.SetKeyword("Geheimnis");
        // Built after SetKeyword, because the recipe names no keyword and the builder has to pick
        // up the key that call left in the shared cipher.
        const std::string container = BuildContainer(Version(version, std::string(400, 'k')));
        TMemoryStream keyed(container);
        EXPECT_TRUE(bfh.ReadHeader(keyed));
        bfh.SetKeyword("Geheimnis2");
        TMemoryStream other(container);
        EXPECT_FALSE(bfh.ReadHeader(other));
        bfh.SetKeyword("");
        TMemoryStream unkeyed(container);
        EXPECT_FALSE(bfh.ReadHeader(unkeyed));
    }
}

TEST_F(ReadHeaderTest, CutAtTheDataAreaDecryptsToNothing) {
    TBFH bfh;
    // Exactly 280 bytes leave a data area of zero length: decryption succeeds, and the eight bytes
    // already in dest must go.
    TMemoryStream source(BuildContainer(Version(1)).substr(0, 280)), dest(std::string("leftover"));
    EXPECT_TRUE(bfh.DecryptStream(source, dest));
    EXPECT_EQ(dest.Size(), 0);
}

} // namespace
} // namespace quorvel
