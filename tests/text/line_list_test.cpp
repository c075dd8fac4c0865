/*
 * Checks how LineList splits bytes into lines, tells its encoding, finds the line of an offset and
 * keeps to its capacity, and how ReadLineList does the same from a file. The LineList tests build
 * lists from strings in memory with FromBytes. Expected lines come from a table or, for random
 * texts, from SplitPlainly, a slow and simple second splitter. The ReadLineList tests share a
 * fixture that writes a file into a scratch folder.
 */
#include "text/line_list.h"
#include "text/read_line_list.h"

#include "platform/exceptions.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/thrown_message.h"
#include "tests/support/whole_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include <cstdio>
#include <string>
#include <vector>

namespace quorvel {
namespace {

using test_kit::ThrownMessage;

// Copies the lines into strings of their own, so a whole list can be compared in one step.
std::vector<std::string> LinesOf(const LineList& list) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < list.Count(); ++i)
        lines.emplace_back(list.Line(i));
    return lines;
}

struct LineEndCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

TEST(LineList, SplitsAtEveryKindOfLineEnd) {
    // A line end closes a line and does not open another: "abc" is one line, and so is "\r\n", an
    // empty one. CR LF counts as one end only in that order, so "a\r\r\nb" gives "a", an empty
    // line closed by CR LF, and "b".
    const LineEndCase cases[] = {
        {"empty file", "", {}},
        {"no final end", "abc", {"abc"}},
        {"CR LF", "ab\r\ncd\r\n", {"ab", "cd"}},
        {"lone CR", "ab\rcd\r", {"ab", "cd"}},
        {"lone LF", "ab\ncd\n", {"ab", "cd"}},
        {"mixed", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"trailing end only", "\r\n", {""}},
        {"empty lines kept", "a\r\n\r\n\nb\r\r", {"a", "", "", "b", ""}},
        {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
        {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
        {"CR at the very end", "a\r", {"a"}},
        {"bytes kept as they are", std::string("x\0y\tz", 5), {std::string("x\0y\tz", 5)}},
    };
    for (const auto& c : cases) {
        auto list = LineList::FromBytes(c.text);
        EXPECT_EQ(LinesOf(*list), c.lines) << c.name;
    }
}

// Line ends the plain way, byte by byte.
std::vector<std::string> SplitPlainly(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // For "a\r\nb\r" the first CR stores "a" and skips the LF, the second stores "b", and
        // nothing is left over.
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(line);
            line.clear();
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += text[i];
        }
    }
    // Only bytes after the last line end make a further line, so a text that ends with one gets no
    // extra empty line.
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

TEST(LineList, SplitsLongTextsLikeAPlainSplit) {
    // The fixed seed makes each run produce the same texts, so a failure can be repeated.
    std::mt19937 random(3);
    for (int round = 0; round < 500; ++round) {
        std::string text(random() % 300, ' ');
        // From 2 to 41: some texts are nearly half line ends, others have long lines and few ends.
        const unsigned endsOneIn = 2 + random() % 40;
        // The byte E9 is the only one outside ASCII that can be drawn, which the IsAscii check
        // below relies on.
        for (char& c : text)
            c = random() % endsOneIn == 0 ? "\r\n"[random() % 2] : "ab\xE9 "[random() % 4];
        auto list = LineList::FromBytes(text);
        const auto expected = SplitPlainly(text);
        ASSERT_EQ(LinesOf(*list), expected) << text;
        std::size_t longest = 0;
        for (const auto& line : expected)
            longest = std::max(longest, line.size());
        ASSERT_EQ(list->LongestLineBytes(), longest);
        ASSERT_EQ(list->IsAscii(), text.find('\xE9') == std::string::npos);
    }
}

TEST(LineList, DetectsItsEncoding) {
    const struct {
        // Valid UTF-8, plain ASCII included, is reported as Utf8; a single malformed sequence
        // anywhere makes the whole text Windows1252. In the last two cases the odd bytes sit
        // behind long ASCII runs: a lone lead byte as the very last byte, and a three-byte
        // character at offsets 15 to 17, across a multiple of 16.
        std::string text;
        TextEncoding encoding;
    } cases[] = {
        {"plain ascii\n", TextEncoding::Utf8},
        {"caf\xC3\xA9 - Kaffee\n", TextEncoding::Utf8},
        {"caf\xE9 - Kaffee\n", TextEncoding::Windows1252},
        {"\xE2\x82", TextEncoding::Windows1252},         // cut short at the end
        {"\xC0\xAF", TextEncoding::Windows1252},         // overlong
        {"\xED\xA0\x80", TextEncoding::Windows1252},     // surrogate
        {"\xF4\x90\x80\x80", TextEncoding::Windows1252}, // above U+10FFFF
        {"long ascii run first....\xF0\x9F\x98\x80", TextEncoding::Utf8},
        {std::string(40, 'x') + "\xC3\xA9" + std::string(40, 'y') + "\xC3", TextEncoding::Windows1252},
        {std::string(15, 'x') + "\xE2\x82\xAC" + std::string(40, 'y'), TextEncoding::Utf8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineList::FromBytes(c.text)->Encoding(), c.encoding) << c.text;
}

TEST(LineList, FindsTheLineOfEveryOffset) {
    std::string text;
    // Line lengths cycle from 0 to 6, so empty lines occur throughout.
    for (int i = 0; i < 300; ++i)
        text += std::string(static_cast<std::size_t>(i % 7), 'x') + "\n";
    auto list = LineList::FromBytes(text);
    // Starts has one entry more than there are lines, which lets starts[line + 1] be read for the
    // last line too.
    const auto& starts = list->Starts();
    for (std::size_t from : {std::size_t{0}, std::size_t{5}, std::size_t{100}}) {
        // The second argument of LineAt is a line to search from, and here it is never beyond the
        // line sought. Each offset up to the next start is tried, so the bytes of a line end
        // belong to the line they close.
        for (std::size_t line = from; line < list->Count(); ++line)
            for (std::size_t pos = starts[line]; pos < starts[line + 1]; ++pos)
                ASSERT_EQ(list->LineAt(pos, from), line) << pos << " from " << from;
    }
}

// Lists of a megabyte and more live in memory mapped apart from the heap.
TEST(LineList, HoldsLargeLists) {
    std::string text;
    const int count = 300000;
    for (int i = 0; i < count; ++i)
        text += "entry " + std::to_string(i) + (i % 2 ? "\r\n" : "\n");
    // Makes sure the text is above the mapping threshold, or the test would not reach the case it
    // is for.
    ASSERT_GT(text.size(), PageBuffer::kMapFrom);
    auto list = LineList::FromBytes(text);
    ASSERT_EQ(list->Count(), static_cast<std::size_t>(count));
    for (int i : {0, 1, 65535, 262144, count - 1})
        EXPECT_EQ(list->Line(static_cast<std::size_t>(i)), "entry " + std::to_string(i));
    // The odd entries end in CR LF, 150000 of them, and each takes one byte less in the buffer
    // than in the text.
    EXPECT_EQ(list->Buffer().size(), text.size() - count / 2);
}

TEST(LineList, RefusesTextBeyondItsCapacity) {
    // The capacity is inclusive: four bytes against a limit of 3 are refused, three are taken.
    EXPECT_EQ(ThrownMessage<Exception>([&] { LineList::FromBytes("abcd", 3); }),
              "Text exceeds memo capacity");
    EXPECT_EQ(LineList::FromBytes("abc", 3)->Count(), 1u);
}

class ReadLineListTest : public testing::Test {
protected:
    void Write(const std::string& bytes) { test_kit::WriteWholeFile(FPath, bytes); }
    // Must stay declared before FPath, whose initialiser uses it; members are initialised in order
    // of declaration. GoogleTest makes a new fixture object for each test, so each gets a fresh
    // folder.
    test_kit::ScratchFolder FFolder;
    const std::string FPath = FFolder / "list.txt";
};

TEST_F(ReadLineListTest, ReadsAFileThroughTheFileStream) {
    Write("one\r\ntwo\rthree\n");
    auto list = ReadLineList(FPath);
    EXPECT_EQ(LinesOf(*list), (std::vector<std::string>{"one", "two", "three"}));
}

TEST_F(ReadLineListTest, ReportsWhatStopsTheRead) {
    // Eleven bytes with the line end, one more than the limit of 10 passed below.
    Write("0123456789\n");
    EXPECT_EQ(ThrownMessage<Exception>([&] { ReadLineList(FPath, 10); }), "Text exceeds memo capacity");
    const std::string missing = FPath + ".missing";
    // Caught by hand because the text compared is Message(), while ThrownMessage returns what().
    // An exception of another type passes through and fails the test.
    try {
        ReadLineList(missing);
        FAIL() << "no exception";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), "Cannot open file " + missing);
    }
}

} // namespace
} // namespace quorvel
