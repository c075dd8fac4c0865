/*
 * Turns UTF-8 into code points and back, and changes the case of letters by arithmetic on their
 * code points. Case is changed one code point at a time, so a text keeps its number of letters;
 * the UTF-8 form of LowerCase decodes, lowers and encodes again. A letter outside the ranges
 * tested comes back unchanged.
 */
#include "tools/forms/letter_case.h"

#include "text/text_encoding.h"

namespace quorvel::forms {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

} // namespace

// The first byte gives the count of bytes to follow and the top bits of the letter, and each later
// byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9, é.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t c = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            c = b & 0x07;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // A sequence that runs past the end of the text gives one replacement for all the bytes
        // left.
        if (i + extra >= text.size()) {
            out.push_back(kReplacement);
            break;
        }
        bool good = true;
        for (int k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(text[i + k]);
            if ((n & 0xC0) != 0x80) {
                good = false;
                break;
            }
            c = (c << 6) | (n & 0x3F);
        }
        if (!good) {
            out.push_back(kReplacement);
            // Steps over the first byte only, so that the byte that broke the sequence is still
            // read as a possible start.
            ++i;
            continue;
        }
        out.push_back(c);
        i += extra + 1;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : text)
        AppendUtf8(c, out);
    return out;
}

char32_t LowerLetter(char32_t c) {
    if (c >= U'A' && c <= U'Z') {
        return c + 32;
    }
    if (c < 0xC0) {
        return c;
    }
    // Latin-1: À..Þ except the multiplication sign.
    if (c <= 0xDE) {
        return c == 0xD7 ? c : c + 32;
    }
    // Latin Extended-A pairs its capitals and small letters, capitals first, in
    // two runs whose parity differs (Ĳ..Ň and Ź..Ž start on odd code points).
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) {
        // Capitals are even in these runs: 0x100 gives 0x101, and 0x101 stays as it is.
        return (c % 2 == 0) ? c + 1 : c;
    }
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) {
        return (c % 2 == 1) ? c + 1 : c;
    }
    if (c == 0x178) {
        return 0xFF;
    }
    return c;
}

char32_t UpperLetter(char32_t c) {
    if (c >= U'a' && c <= U'z') {
        return c - 32;
    }
    if (c <= 0xDF) {
        return c; // ß has no single capital
    }
    if (c <= 0xFE) {
        return c == 0xF7 ? c : c - 32;
    }
    // ÿ has its capital in the next block; subtracting 32 would give ß.
    if (c == 0xFF) {
        return 0x178;
    }
    if ((c >= 0x101 && c <= 0x137) || (c >= 0x14B && c <= 0x177)) {
        return (c % 2 == 1) ? c - 1 : c;
    }
    if ((c >= 0x13A && c <= 0x148) || (c >= 0x17A && c <= 0x17E)) {
        return (c % 2 == 0) ? c - 1 : c;
    }
    return c;
}

std::u32string LowerCase(std::u32string_view text) {
    std::u32string out(text);
    for (char32_t& c : out) {
        c = LowerLetter(c);
    }
    return out;
}

std::string LowerCase(std::string_view utf8) { return EncodeUtf8(LowerCase(DecodeUtf8(utf8))); }

} // namespace quorvel::forms
