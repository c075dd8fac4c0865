// Random text split into lines and searched for a random term, every answer
// checked against the plainest way to get it: a byte-by-byte split, and two
// passes with std::string_view::find (lines that begin with the term, then
// lines that hold it further on). The vector scans read sixteen or thirty-two
// bytes at a time, so the edges of the buffer and of each line are where they
// can go wrong.
//
// Input: a head byte (bits 0-4 the term's length, 0x20 wide compares, 0x40 the
// term cut from the text rather than given), a byte that places the cut, then
// the term when given, then the text.
#include "fuzz/violation.h"
#include "text/line_list.h"
#include "text/text_encoding.h"
#include "text/word_search.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using namespace quorvel;
using namespace quorvel::test_kit;

namespace {

// CR LF, a lone CR and a lone LF each end a line; a line end after the last
// line adds none.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

std::vector<LineRef> TwoPassSearch(const std::vector<std::string_view>& lines, std::string_view term) {
    std::vector<LineRef> found;
    if (term.empty())
        return found;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(term) == 0)
            found.push_back(static_cast<LineRef>(i));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t at = lines[i].find(term);
        if (at != std::string_view::npos && at > 0)
            found.push_back(static_cast<LineRef>(i));
    }
    return found;
}

// Valid UTF-8 as UTF-16.
std::u16string FromUtf8(std::string_view bytes) {
    std::u16string text;
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t ch = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            ch = (ch << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        i += extra + 1;
        if (ch >= 0x10000) {
            text.push_back(static_cast<char16_t>(0xD800 + ((ch - 0x10000) >> 10)));
            text.push_back(static_cast<char16_t>(0xDC00 + ((ch - 0x10000) & 0x3FF)));
        } else {
            text.push_back(static_cast<char16_t>(ch));
        }
    }
    return text;
}

// The term as the search box would hold it, for the list's encoding; false when
// the bytes are not text in that encoding.
bool AsTyped(std::string_view term, TextEncoding encoding, std::u16string& typed) {
    if (encoding == TextEncoding::Utf8) {
        if (!IsValidUtf8(term))
            return false;
        typed = FromUtf8(term);
    } else {
        typed.clear();
        for (const char byte : term)
            typed.push_back(Windows1252ToUnicode(static_cast<unsigned char>(byte)));
    }
    return true;
}

// Blanks and control characters (code 32 or less) at either end go.
std::string_view Trimmed(std::string_view term) {
    while (!term.empty() && static_cast<unsigned char>(term.front()) <= 32)
        term.remove_prefix(1);
    while (!term.empty() && static_cast<unsigned char>(term.back()) <= 32)
        term.remove_suffix(1);
    return term;
}

void CheckSplit(const LineList& list, std::string_view text, const std::vector<std::string_view>& lines) {
    if (list.Count() != lines.size())
        Violation("line count " + std::to_string(list.Count()) + ", expected " +
                  std::to_string(lines.size()));
    std::size_t longest = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (list.Line(i) != lines[i])
            Violation("line " + std::to_string(i) + " differs");
        longest = std::max(longest, lines[i].size());
    }
    if (list.LongestLineBytes() != longest)
        Violation("longest line length differs");
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (list.IsAscii() != ascii)
        Violation("ASCII flag wrong");
    const TextEncoding encoding = IsValidUtf8(text) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    if (list.Encoding() != encoding)
        Violation("encoding detected wrongly");
}

void CheckFound(const LineRefs& found, const std::vector<LineRef>& expected, std::size_t longest,
                const std::vector<std::string_view>& lines, const char* how) {
    if (!std::equal(found.begin(), found.end(), expected.begin(), expected.end()))
        Violation(std::string(how) + ": found lines differ from the two-pass search");
    std::size_t expectedLongest = 0;
    for (const LineRef ref : expected)
        expectedLongest = std::max(expectedLongest, lines[ref].size());
    if (longest != expectedLongest)
        Violation(std::string(how) + ": longest found line differs");
}

// FindBytes over an allocation of exactly the text's size, so that a read past
// its end trips the address sanitizer.
void CheckFindBytes(std::string_view text, std::string_view term, bool wide) {
    if (term.empty())
        return;
    const std::unique_ptr<char[]> exact(new char[text.size() + 1]);
    char* begin = exact.get() + 1; // an odd start, off the vector alignment
    std::memcpy(begin, text.data(), text.size());
    const char* hit = FindBytes(begin, begin + text.size(), term, wide);
    const std::size_t at = text.find(term);
    if ((hit == nullptr) != (at == std::string_view::npos) ||
        (hit != nullptr && hit - begin != static_cast<std::ptrdiff_t>(at)))
        Violation("FindBytes disagrees with find");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    const std::size_t termLength = data[0] & 0x1F;
    const bool wide = data[0] & 0x20;
    const bool cut = data[0] & 0x40;
    std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
    std::string_view term;
    std::string_view text;
    if (cut) {
        text = rest;
        term = text.substr(data[1] * text.size() / 256, termLength);
    } else {
        term = rest.substr(0, termLength);
        text = rest.substr(term.size());
    }

    const std::shared_ptr<const LineList> list = LineList::FromBytes(text);
    const std::vector<std::string_view> lines = SplitLines(text);
    CheckSplit(*list, text, lines);

    WordSearch search(wide);
    LineRefs found;
    search.Find(*list, term, found);
    CheckFound(found, TwoPassSearch(lines, term), search.LongestBytes(), lines, "Find");
    CheckFindBytes(text, term, wide);

    std::u16string typed;
    if (AsTyped(term, list->Encoding(), typed)) {
        search.Search(*list, typed, found);
        CheckFound(found, TwoPassSearch(lines, Trimmed(term)), search.LongestBytes(), lines, "Search");
    }
    return 0;
}
