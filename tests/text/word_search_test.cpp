/*
 * Takes the word search from typed text to listed lines, then compares it with slower, plainer
 * code. The tests with fixed lines go through Search, which gets UTF-16 as typed; the random ones
 * hand bytes to Find and FindBytes and expect what TwoPasses and std::string::find give. Fixed
 * seeds make a failure repeat, and each random input runs through both the narrow and the wide
 * scan.
 */
#include "text/word_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace quorvel {
namespace {

std::vector<std::string> Search(const std::string& text, std::u16string_view searchText) {
    auto list = LineList::FromBytes(text);
    WordSearch search;
    LineRefs refs;
    search.Search(*list, searchText, refs);
    std::vector<std::string> lines;
    // Lines are copied into strings because the result outlives the local list.
    for (LineRef ref : refs)
        lines.emplace_back(list->Line(ref));
    return lines;
}

// The search as the two passes over the lines describe it.
LineRefs TwoPasses(const LineList& list, std::string_view term) {
    LineRefs out;
    // An empty term is found at 0 in every line, so without this return the first pass would list
    // them all.
    if (term.empty())
        return out;
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < list.Count(); ++i) {
            auto at = list.Line(i).find(term);
            // Only the first hit decides, so a line joins exactly one pass: "abab" has "ab" at 0
            // and 2 and is listed once, in pass 0.
            if (at != std::string_view::npos && (at == 0) == (pass == 0))
                out.push_back(static_cast<LineRef>(i));
        }
    return out;
}

const std::string kSixLines = "abc\r\nxab\r\nab\r\ncab ab\r\nAbc\r\nabab\r\n";

TEST(WordSearch, ListsLinesThatBeginWithTheTermFirst) {
    EXPECT_EQ(Search(kSixLines, u"ab"), (std::vector<std::string>{"abc", "ab", "abab", "xab", "cab ab"}));
}

TEST(WordSearch, TrimsBlanksAndControlCharactersAtBothEnds) {
    const std::vector<std::string> expected{"abc", "ab", "abab", "xab", "cab ab"};
    for (std::u16string_view typed : {u"  ab  ", u"ab\t", u"\t\r ab\x1f", u"ab\x20\x01"})
        EXPECT_EQ(Search(kSixLines, typed), expected);
    // Blanks inside the term stay: "a b" does not find the line "ab".
    EXPECT_EQ(Search("a b\nab\nxa b\n", u" a b "), (std::vector<std::string>{"a b", "xa b"}));
}

TEST(WordSearch, EmptyOrBlankTermsMatchNothing) {
    // The text has an empty line, a blank and a tab, so a term left untrimmed could match one.
    for (std::u16string_view typed : {u"", u"   ", u"\t\r\n", u"\x01"})
        EXPECT_TRUE(Search("ab\n\n \n\t\n", typed).empty());
}

TEST(WordSearch, ListsADuplicateLineOncePerOccurrence) {
    EXPECT_EQ(Search("xab\nab ab\nxab\nab ab\n", u"ab"),
              (std::vector<std::string>{"ab ab", "ab ab", "xab", "xab"}));
}

TEST(WordSearch, ComparesInTheEncodingOfTheList) {
    const struct {
        const char* name;
        std::string text;
        std::u16string_view term;
        std::vector<std::string> found;
    } cases[] = {
        {"Windows-1252 list", "caf\xE9\nthe\n\xE9t\xE9\nCAF\xC9\n", u"\u00e9", {"\xE9t\xE9", "caf\xE9"}},
        {"Windows-1252 high range", "5\x80\nEuro\n", u"\u20ac", {"5\x80"}},
        {"not in Windows-1252", "caf\xE9\nl\xF3\n", u"\u0142", {}},
        {"UTF-8 list",
         "caf\xC3\xA9\n\xC3\xA9t\xC3\xA9\ncafe\n",
         u"\u00e9",
         {"\xC3\xA9t\xC3\xA9", "caf\xC3\xA9"}},
        {"case counts", "Abc\nabc\n", u"A", {"Abc"}},
        {"inner line end", "a\nb\n", u"a\nb", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Search(c.text, c.term), c.found) << c.name;
}

TEST(WordSearch, AgreesWithTwoPassesOverTheLines) {
    std::mt19937 random(7);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    WordSearch narrow(false);
    WordSearch wide(true);
    LineRefs refs;
    for (int round = 0; round < 200; ++round) {
        std::string text;
        const int lines = pick(60);
        for (int i = 0; i < lines; ++i) {
            // Lines reach at most 5, 39 or 99 bytes by turns, giving lines shorter and longer than
            // one scan step.
            const int length = pick(round % 3 == 0 ? 6 : round % 3 == 1 ? 40 : 100);
            for (int k = 0; k < length; ++k)
                text += "ab c"[pick(4)];
            text += i % 3 ? "\n" : "\r\n";
        }
        auto list = LineList::FromBytes(text);
        std::string term;
        for (int k = 1 + pick(4); k > 0; --k)
            term += "ab c"[pick(4)];
        const LineRefs expected = TwoPasses(*list, term);
        // The term may begin or end with a blank, and Find must match it untrimmed. refs is
        // reused, so each call has to replace the earlier result.
        narrow.Find(*list, term, refs);
        ASSERT_EQ(refs, expected) << "16-byte scan, term '" << term << "' in\n" << text;
        wide.Find(*list, term, refs);
        ASSERT_EQ(refs, expected) << "32-byte scan, term '" << term << "' in\n" << text;
        std::size_t longest = 0;
        for (LineRef ref : expected)
            longest = std::max(longest, list->Line(ref).size());
        // The length covers the last search alone and is 0 when no line was found, though the
        // object is kept for all rounds.
        ASSERT_EQ(wide.LongestBytes(), longest);
    }
}

TEST(FindBytes, FindsTheFirstOccurrenceLikeAPlainSearch) {
    std::mt19937 random(11);
    for (int round = 0; round < 2000; ++round) {
        std::string hay(random() % 120, ' ');
        for (char& c : hay)
            c = "xyz\xE9"[random() % 4];
        std::string needle(1 + random() % 20, ' ');
        for (char& c : needle)
            c = "xyz\xE9"[random() % 4];
        // Long needles rarely occur by chance, so about half the rounds plant one where it fits.
        // With 120 and 20 bytes the start is 0 to 100, and the + 1 avoids a remainder by zero at
        // equal lengths.
        if (random() % 2 && hay.size() >= needle.size())
            hay.replace(random() % (hay.size() - needle.size() + 1), needle.size(), needle);
        const std::size_t from = hay.empty() ? 0 : random() % hay.size();
        const std::size_t expected = hay.find(needle, from);
        for (bool wide : {false, true}) {
            const char* hit = FindBytes(hay.data() + from, hay.data() + hay.size(), needle, wide);
            // The offset counts from the start of hay, not from the search start, to match what
            // find returns; null stands for npos.
            ASSERT_EQ(hit ? static_cast<std::size_t>(hit - hay.data()) : std::string::npos, expected)
                << "'" << needle << "' in '" << hay << "' from " << from << (wide ? ", wide" : "");
        }
    }
}

} // namespace
} // namespace quorvel
