#include "tools/wordlist/word_counts.h"

#include "tools/wordlist/ascii.h"
#include "tools/wordlist/text_lines.h"

namespace quorvel::wordlist {
namespace {

// The code point of the two-byte UTF-8 sequence at text[i], 0 for anything else.
char32_t TwoByteCodePoint(std::string_view text, size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if ((lead & 0xE0) != 0xC0 || i + 1 >= text.size())
        return 0;
    const auto next = static_cast<unsigned char>(text[i + 1]);
    if ((next & 0xC0) != 0x80)
        return 0;
    return static_cast<char32_t>(((lead & 0x1F) << 6) | (next & 0x3F));
}

// A letter of Latin-1 or Latin Extended-A (not "×" or "÷"), or of the
// extended Latin blocks after them.
bool IsLatinLetter(char32_t c) { return c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7; }

char32_t LatinLower(char32_t c) {
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    if (c == 0x178) // "Ÿ", whose small letter is in Latin-1
        return 0xFF;
    // Latin Extended-A pairs capital and small letter, the capital first:
    // on even code points, but on odd ones from "Ĺ" to "Ň" and from "Ź" to "Ž".
    const bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x138 && c != 0x149 && c != 0x17F &&
        (c % 2 == 1) == oddCapitals)
        return c + 1;
    return c;
}

void AppendTwoBytes(std::string& out, char32_t c) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
}

} // namespace

std::string LatinLowered(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = TwoByteCodePoint(text, i);
        if (c >= 0x80 && c <= 0x17F) {
            AppendTwoBytes(out, LatinLower(c));
            ++i;
        } else
            out += AsciiLower(text[i]);
    }
    return out;
}

void WordCounts::AddText(std::string_view text) {
    // A word is a run of ASCII and Latin letters; anything else ends it
    // (digits, punctuation, typographic quotes and dashes).
    size_t start = 0;
    for (size_t i = 0; i <= text.size();) {
        size_t width = 0;
        if (i < text.size()) {
            if (IsAsciiLetter(text[i]))
                width = 1;
            else if (IsLatinLetter(TwoByteCodePoint(text, i)))
                width = 2;
        }
        if (width != 0) {
            i += width;
            continue;
        }
        if (i > start)
            ++FCounts[LatinLowered(text.substr(start, i - start))];
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            ++i; // the rest of a character that is no letter
        start = i;
    }
}

void WordCounts::AddFile(const std::string& path) {
    // No word runs over a line break.
    ForEachLine(path, [&](const std::string& line) { AddText(line); });
}

int WordCounts::Count(std::string_view word) const {
    const auto it = FCounts.find(std::string(word));
    return it == FCounts.end() ? 0 : it->second;
}

} // namespace quorvel::wordlist
