/*
 * Converts characters to and from the bytes of the two list encodings and tests bytes for
 * well-formed UTF-8. EncodeText joins UTF-16 surrogate pairs into code points and hands each to
 * AppendUtf8 or UnicodeToWindows1252. The two Windows-1252 functions read one table in opposite
 * directions, so a change to it alters both. No state is kept between calls.
 */
#include "text/text_encoding.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorvel {

namespace {

// 0x80-0x9F of Windows-1252; the unassigned codes keep their own number.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

} // namespace

// The range of ch is not checked here; EncodeText passes no surrogates and nothing above 0x10FFFF.
// U+20AC takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(char32_t ch, std::string& out) {
    if (ch < 0x80) {
        out.push_back(static_cast<char>(ch));
    } else if (ch < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    } else if (ch < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (ch >> 18)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    }
}

namespace {

// Checks the character at p and moves past it; false if it is malformed.
inline bool StepUtf8(const unsigned char*& p, const unsigned char* end) {
    const unsigned char c = *p;
    if (c < 0x80) {
        ++p;
        return true;
    }
    int extra;
    char32_t min;
    char32_t ch;
    // 0xC0 and 0xC1 could only begin overlong forms, and lead bytes above 0xF4 only values past
    // 0x10FFFF, so they fall through to the failure branch, as does a stray continuation byte.
    if (c >= 0xC2 && c <= 0xDF) {
        extra = 1;
        min = 0x80;
        ch = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        extra = 2;
        min = 0x800;
        ch = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        extra = 3;
        min = 0x10000;
        ch = c & 0x07;
    } else {
        return false;
    }
    // p[extra] must lie before end, or the loop below would read past the text; a character cut
    // short is malformed.
    if (end - p <= extra)
        return false;
    for (int i = 1; i <= extra; ++i) {
        if (!IsContinuation(p[i]))
            return false;
        ch = (ch << 6) | (p[i] & 0x3F);
    }
    // Catches what the lead byte alone cannot: E0 80 80 decodes to 0, below min 0x800; ED A0 80 to
    // the surrogate 0xD800; F4 90 80 80 to 0x110000.
    if (ch < min || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
        return false;
    p += extra + 1;
    return true;
}

} // namespace

bool IsValidUtf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
#if defined(__SSE2__)
        // Word lists are mostly ASCII: pass it sixteen bytes at a time, and check a
        // block with other bytes character by character.
        if (end - p >= 16) {
            if (_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))) == 0) {
                p += 16;
                continue;
            }
            // The last character may run past stop, so the steps are bounded by end, and the next
            // block begins wherever that character finished.
            for (const auto* stop = p + 16; p < stop;)
                if (!StepUtf8(p, end))
                    return false;
            continue;
        }
#endif
        if (!StepUtf8(p, end))
            return false;
    }
    return true;
}

char16_t Windows1252ToUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

int UnicodeToWindows1252(char32_t ch) {
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return static_cast<int>(ch);
    // The unassigned codes hold their own number in the table, so 0x81 is found at index 1 and
    // returns as 0x81.
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == ch)
            return 0x80 + i;
    return -1;
}

bool EncodeText(std::u16string_view text, TextEncoding encoding, std::string& out) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t ch = text[i];
        if (ch >= 0xD800 && ch <= 0xDBFF) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
                return false;
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // extra step of i skips the low half just used.
            ch = 0x10000 + ((ch - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (ch >= 0xDC00 && ch <= 0xDFFF) {
            return false;
        }
        if (encoding == TextEncoding::Utf8) {
            AppendUtf8(ch, out);
        } else {
            int byte = UnicodeToWindows1252(ch);
            if (byte < 0)
                return false;
            out.push_back(static_cast<char>(byte));
        }
    }
    return true;
}

} // namespace quorvel
