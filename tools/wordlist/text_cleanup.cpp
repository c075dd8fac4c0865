#include "tools/wordlist/text_cleanup.h"

namespace quorvel::wordlist {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence at s[i], or 0 when it is not one
// (overlong forms, surrogates and code points above U+10FFFF included).
size_t SequenceLength(std::string_view s, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const auto cont = [&](size_t k) { return i + k < s.size() && (b(k) & 0xC0) == 0x80; };
    const unsigned char c = b(0);
    if (c < 0x80)
        return 1;
    if (c >= 0xC2 && c <= 0xDF)
        return cont(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!cont(1) || !cont(2))
            return 0;
        if (c == 0xE0 && b(1) < 0xA0)
            return 0; // overlong
        if (c == 0xED && b(1) >= 0xA0)
            return 0; // surrogate
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3))
            return 0;
        if (c == 0xF0 && b(1) < 0x90)
            return 0; // overlong
        if (c == 0xF4 && b(1) >= 0x90)
            return 0; // above U+10FFFF
        return 4;
    }
    return 0;
}

// What a C1 control character stood for when its text was decoded from
// Windows-1252 as if it were Latin-1 ("\u0085" for "…"); empty for the five
// codes that Windows-1252 leaves unused.
std::string_view Windows1252Meaning(unsigned char c1) {
    static constexpr std::string_view kMeanings[32] = {
        "\u20AC", "",       "\u201A", "\u0192", "\u201E", "\u2026", "\u2020", "\u2021",
        "\u02C6", "\u2030", "\u0160", "\u2039", "\u0152", "",       "\u017D", "",
        "",       "\u2018", "\u2019", "\u201C", "\u201D", "\u2022", "\u2013", "\u2014",
        "\u02DC", "\u2122", "\u0161", "\u203A", "\u0153", "",       "\u017E", "\u0178"};
    return kMeanings[c1 - 0x80];
}

// Characters a keyboard does not type, for the spelling it does: the
// typographic and the non-breaking hyphen, and the Dutch "ij" ligature.
std::string_view KeyboardForm(std::string_view sequence) {
    if (sequence == "\u2010" || sequence == "\u2011")
        return "-";
    if (sequence == "\u0133")
        return "ij";
    if (sequence == "\u0132")
        return "IJ";
    return {};
}

} // namespace

std::string SanitizeLine(std::string_view line) {
    // Most lines are printable ASCII and stay as they are.
    bool plain = true;
    for (char c : line)
        plain = plain && c >= 0x20 && c < 0x7F;
    if (plain)
        return std::string(line);
    std::string out;
    out.reserve(line.size());
    for (size_t i = 0; i < line.size();) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c < 0x20 || c == 0x7F) {
            out += ' ';
            ++i;
            continue;
        }
        const size_t n = SequenceLength(line, i);
        if (n == 0) {
            out += kReplacement;
            ++i;
        } else if (n == 2 && c == 0xC2 && static_cast<unsigned char>(line[i + 1]) == 0xA0) {
            out += ' '; // no-break space
            i += 2;
        } else if (n == 2 && c == 0xC2 && static_cast<unsigned char>(line[i + 1]) < 0xA0) {
            out += Windows1252Meaning(static_cast<unsigned char>(line[i + 1]));
            i += 2;
        } else if (const std::string_view folded = KeyboardForm(line.substr(i, n)); !folded.empty()) {
            out += folded;
            i += n;
        } else {
            out.append(line, i, n);
            i += n;
        }
    }
    return out;
}

std::string CollapseBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool pendingBlank = false;
    for (char c : text) {
        if (c == ' ') {
            pendingBlank = !out.empty();
            continue;
        }
        if (pendingBlank)
            out += ' ';
        pendingBlank = false;
        out += c;
    }
    return out;
}

std::string_view TrimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

} // namespace quorvel::wordlist
