/*
 * Checks the text conversions with tables: single bytes to and from Windows-1252, whole UTF-16
 * strings into either encoding, and byte strings judged as UTF-8. Each loop compares the result
 * for a row with the value stored in it. A failure prints the byte or the row's bytes, which helps
 * to find the row.
 */
#include "text/text_encoding.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(Windows1252, MapsEveryByteAndBack) {
    const struct {
        unsigned char byte;
        char16_t ch;
    } cases[] = {
        {0x41, u'A'},   {0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160}, {0x8D, 0x008D}, {0x91, 0x2018},
        {0x99, 0x2122}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Windows1252ToUnicode(c.byte), c.ch) << int(c.byte);
        EXPECT_EQ(UnicodeToWindows1252(c.ch), c.byte) << int(c.byte);
    }
    for (int byte = 0; byte < 256; ++byte)
        ASSERT_EQ(UnicodeToWindows1252(Windows1252ToUnicode(static_cast<unsigned char>(byte))), byte);
    // U+0080 and U+009F have no byte, since 0x80 and 0x9F stand for U+20AC and U+0178; -1 is
    // outside 0 to 255, so it cannot be taken for a byte.
    for (char32_t none :
         {char32_t{0x80}, char32_t{0x9F}, char32_t{0x100}, char32_t{0x20AD}, char32_t{0x1F600}})
        EXPECT_EQ(UnicodeToWindows1252(none), -1) << int(none);
}

TEST(EncodeText, EncodesOrRefuses) {
    const struct {
        std::u16string text;
        TextEncoding encoding;
        bool ok;
        std::string bytes;
    } cases[] = {
        {u"caf\u00e9", TextEncoding::Utf8, true, "caf\xC3\xA9"},
        {u"caf\u00e9", TextEncoding::Windows1252, true, "caf\xE9"},
        {u"\u20ac5", TextEncoding::Windows1252, true,
         "\x80"
         "5"},
        {u"\u20ac", TextEncoding::Utf8, true, "\xE2\x82\xAC"},
        {u"\U0001F600", TextEncoding::Utf8, true, "\xF0\x9F\x98\x80"},
        {u"\u0142", TextEncoding::Windows1252, false, ""},
        {u"\U0001F600", TextEncoding::Windows1252, false, ""},
        {std::u16string(1, char16_t(0xD800)), TextEncoding::Utf8, false, ""},
        {std::u16string(1, char16_t(0xDC00)) + u"a", TextEncoding::Utf8, false, ""},
    };
    for (const auto& c : cases) {
        std::string out;
        ASSERT_EQ(EncodeText(c.text, c.encoding, out), c.ok) << c.bytes;
        // The bytes of a refused row are not compared, so the test leaves open what out holds
        // then.
        if (c.ok) {
            EXPECT_EQ(out, c.bytes);
        }
    }
}

TEST(IsValidUtf8, AcceptsOnlyWellFormedText) {
    // The long valid row joins the first and last characters of two, three and four bytes. Refused
    // rows lie just outside: C1 BF would spell U+007F in two bytes, and ED BF BF is the surrogate
    // U+DFFF.
    const struct {
        std::string bytes;
        bool valid;
    } cases[] = {
        {"", true},
        {"\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", true},
        {"\x80", false},
        {"\xC1\xBF", false},
        {"\xE0\x9F\xBF", false},
        {"\xF0\x8F\xBF\xBF", false},
        {"\xED\xBF\xBF", false},
        {"\xF5\x80\x80\x80", false},
        {"abcdefgh\xC3", false},
        {"\xC3(", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.bytes;
}

} // namespace
} // namespace quorvel
