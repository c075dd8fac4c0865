/*
 * Pins the byte layout of the container records, the limits on names and the padding rule. Records
 * are filled in, stored into raw arrays and compared as hex text, so a moved field or a changed
 * byte order shows up at its offset; Load then takes stored bytes back. Name fields are preset to
 * a non-zero fill, which keeps untouched bytes apart from written zeros.
 */
#include "bfh/records.h"
#include "tests/bfh/bfh_checks.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using test_kit::Hex;

std::string Bytes(const uint8_t* p, size_t n) { return std::string(reinterpret_cast<const char*>(p), n); }

TEST(Records, HeaderBytesAreLittleEndian) {
    BfhHeader h;
    h.Version = 1;
    h.Crc = 0xA1B2C3D4;
    h.IvLeft = 0x01020304;
    h.IvRight = 0x05060708;
    uint8_t raw[16];
    h.Store(raw);
    EXPECT_EQ(Hex(Bytes(raw, 16)), "42 46 48 01 d4 c3 b2 a1 04 03 02 01 08 07 06 05");
    const BfhHeader back = BfhHeader::Load(raw);
    EXPECT_TRUE(back.HasMagic());
    EXPECT_EQ(back.Crc, h.Crc);
    EXPECT_EQ(back.IvLeft, h.IvLeft);
    EXPECT_EQ(back.IvRight, h.IvRight);
    raw[2] = 0x58;
    EXPECT_FALSE(BfhHeader::Load(raw).HasMagic());
}

TEST(Records, NameRecordAndLegacyHeaderLayout) {
    BfhNameRecord r;
    // The fill shows that SetName writes the name and one zero and leaves the rest: the fourth
    // byte is still ee.
    r.PlainName.fill(0xEE);
    r.SetName("ab");
    r.PlainSize = 0x11223344;
    r.PlainDate = -1;
    uint8_t raw[264];
    r.Store(raw);
    EXPECT_EQ(Hex(Bytes(raw, 4)), "61 62 00 ee");
    EXPECT_EQ(Hex(Bytes(raw + 256, 8)), "44 33 22 11 ff ff ff ff");
    EXPECT_EQ(BfhNameRecord::Load(raw).Name(), "ab");

    BfhLegacyHeader l;
    l.NameRecord[0] = 0x99;
    l.Crc = 0x0A0B0C0D;
    l.IvLeft = 1;
    l.IvRight = 2;
    uint8_t legacy[280];
    l.Store(legacy);
    EXPECT_EQ(Hex(Bytes(legacy, 5)), "42 46 48 00 99");
    // The check value follows the 264-byte name record, which starts at 4: 4 + 264 = 268.
    EXPECT_EQ(Hex(Bytes(legacy + 268, 12)), "0d 0c 0b 0a 01 00 00 00 02 00 00 00");
}

TEST(Records, NameIsCutAtZeroOrAt255) {
    struct Case {
        std::string field;
        std::string name;
    };
    const Case cases[] = {
        {std::string("x.txt\0yyy", 9), "x.txt"},
        {std::string(256, 'n'), std::string(255, 'n')},        // no zero byte at all
        {std::string(255, 'm') + '\0', std::string(255, 'm')}, // zero as the 256th byte
        {std::string(1, '\0'), ""},
    };
    for (const auto& c : cases) {
        BfhNameRecord r;
        r.PlainName.fill(0x41);
        std::copy(c.field.begin(), c.field.end(), r.PlainName.begin());
        EXPECT_EQ(r.Name(), c.name);
    }
    BfhNameRecord r;
    // 300 characters are cut to 255, so the last of the 256 bytes stays free for the zero.
    r.SetName(std::string(300, 'z'));
    EXPECT_EQ(r.PlainName[254], 'z');
    EXPECT_EQ(r.PlainName[255], 0);
}

// The count is 8 - length % 8, so a whole block is added when the length already fits: 9 gives 7,
// 8 gives 8.
TEST(Records, PaddingIsAnAscendingRun) {
    const struct {
        int32_t length;
        const char* padding;
    } cases[] = {{0, "01 02 03 04 05 06 07 08"},
                 {7, "01"},
                 {8, "01 02 03 04 05 06 07 08"},
                 {9, "01 02 03 04 05 06 07"}};
    for (const auto& c : cases) {
        uint8_t buf[32] = {};
        const int32_t n = AppendPadding(buf, c.length);
        EXPECT_EQ(Hex(Bytes(buf + c.length, static_cast<size_t>(n))), c.padding) << c.length;
    }
}

} // namespace
} // namespace quorvel
