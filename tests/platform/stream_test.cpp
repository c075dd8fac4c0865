// The same contract for the memory stream and the file stream.
#include "platform/exceptions.h"
#include "platform/filestream.h"
#include "platform/stream.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/thrown_message.h"

#include <gtest/gtest.h>
#include <memory>

namespace quorvel {
namespace {

using test_kit::ThrownMessage;

struct MemoryMaker {
    std::unique_ptr<TStream> Make() { return std::make_unique<TMemoryStream>(); }
};

// The folder belongs to the maker and so to the fixture, which outlives the stream made in the
// test body.
struct FileMaker {
    test_kit::ScratchFolder dir;
    std::unique_ptr<TStream> Make() {
        return std::make_unique<TFileStream>(dir / "s", fmCreate | fmShareExclusive);
    }
};

template <typename Maker>
class StreamContract : public testing::Test {
protected:
    // A new one for each test, so no test sees another's file.
    Maker maker;
};

using Makers = testing::Types<MemoryMaker, FileMaker>;
TYPED_TEST_SUITE(StreamContract, Makers);

TYPED_TEST(StreamContract, ReadWriteSeekAndSize) {
    // The member is reached through this because the base class depends on the type parameter.
    auto s = this->maker.Make();
    s->WriteBuffer("abcdefgh", 8);
    EXPECT_EQ(s->Position(), 8);
    EXPECT_EQ(s->Size(), 8);
    EXPECT_EQ(s->Seek(-3, soEnd), 5);
    char buf[8] = {};
    EXPECT_EQ(s->Read(buf, 8), 3); // fewer only at the end
    EXPECT_EQ(std::string(buf, 3), "fgh");
    EXPECT_EQ(s->Read(buf, 8), 0);
    // From the end at 8 back to 2, so "XY" replaces "cd" and the size stays 8.
    EXPECT_EQ(s->Seek(-6, soCurrent), 2);
    s->WriteBuffer("XY", 2);
    s->SetPosition(0);
    s->ReadBuffer(buf, 8);
    EXPECT_EQ(std::string(buf, 8), "abXYefgh");
    // A seek to before the start is refused, not moved to 0.
    EXPECT_THROW(s->Seek(-1, soBeginning), EStreamError);
}

TYPED_TEST(StreamContract, SetSizeCutsAndExtends) {
    auto s = this->maker.Make();
    s->WriteBuffer("abcdefgh", 8);
    s->SetSize(4);
    EXPECT_EQ(s->Size(), 4);
    EXPECT_EQ(s->Position(), 4); // was beyond the new end
    // Growing leaves the position where it was and fills the new bytes with zeros.
    s->SetSize(6);
    EXPECT_EQ(s->Size(), 6);
    EXPECT_EQ(s->Position(), 4);
    char buf[6];
    s->SetPosition(0);
    s->ReadBuffer(buf, 6);
    // The length is given because the text would otherwise end at the first zero byte.
    EXPECT_EQ(std::string(buf, 6), std::string("abcd\0\0", 6));
}

TYPED_TEST(StreamContract, ShortExactReadRaises) {
    auto s = this->maker.Make();
    s->WriteBuffer("abc", 3);
    s->SetPosition(1);
    char buf[4];
    // Two bytes are left after position 1 and four are asked for. Read would return the short
    // count; ReadBuffer takes all or throws.
    EXPECT_EQ(ThrownMessage<EReadError>([&] { s->ReadBuffer(buf, 4); }), "Stream read error");
}

} // namespace
} // namespace quorvel
