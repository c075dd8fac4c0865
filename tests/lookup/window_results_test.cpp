// quorvel-lookup against the window's own search (the list read as the list
// view reads it, searched as "Search" searches it) on the real English - German
// list: the same lines, byte for byte, in the same order.
#include "tests/lookup/lookup_runs.h"
#include "text/language_pairs.h"
#include "text/read_line_list.h"
#include "text/word_search.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace quorvel::lookup_test {
namespace {

// The C library's converter, as the search box would hand the text over.
std::u16string Utf16(const std::string& utf8) {
    iconv_t cd = iconv_open("UTF-16LE", "UTF-8");
    std::string in = utf8;
    std::string out(in.size() * 2 + 2, '\0');
    char* from = in.data();
    char* to = out.data();
    size_t fromLeft = in.size(), toLeft = out.size();
    EXPECT_NE(iconv(cd, &from, &fromLeft, &to, &toLeft), static_cast<size_t>(-1)) << utf8;
    iconv_close(cd);
    std::u16string text;
    for (size_t i = 0; i + 1 < out.size() - toLeft; i += 2)
        text += static_cast<char16_t>(static_cast<unsigned char>(out[i]) |
                                      static_cast<unsigned char>(out[i + 1]) << 8);
    return text;
}

std::shared_ptr<const LineList> BuiltList(const std::string& stem) {
    static std::map<std::string, std::shared_ptr<const LineList>> lists;
    auto& list = lists[stem];
    if (!list) {
        const std::string path = BuiltListFolder() + "/" + stem + ".txt";
        // A missing list must fail the test, never let it pass on nothing.
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << "the built list is missing: " << path;
        list = ReadLineList(path);
    }
    return list;
}

// The window's result lines for the search box text, each with its line end.
std::vector<std::string> WindowResults(const LineList& list, const std::string& searchText) {
    WordSearch search;
    LineRefs refs;
    search.Search(list, Utf16(searchText), refs);
    std::vector<std::string> lines;
    for (const LineRef ref : refs)
        lines.emplace_back(std::string(list.Line(ref)) + "\n");
    return lines;
}

std::string Joined(const std::vector<std::string>& lines, size_t count = SIZE_MAX) {
    std::string text;
    for (size_t i = 0; i < lines.size() && i < count; ++i)
        text += lines[i];
    return text;
}

struct Term {
    const char* what;
    std::vector<std::string> words; // as given on the command line, after --
    size_t atLeast;                 // window results the term must have, so the row means something
};

void PrintTo(const Term& term, std::ostream* out) { *out << term.what; }

class LookupSameAsWindow : public testing::TestWithParam<Term> {};

TEST_P(LookupSameAsWindow, EnglishGerman) {
    const Term& term = GetParam();
    std::string searchText;
    for (size_t i = 0; i < term.words.size(); ++i)
        searchText += (i == 0 ? "" : " ") + term.words[i];
    const auto list = BuiltList("engger");
    const std::vector<std::string> expected = WindowResults(*list, searchText);
    ASSERT_GE(expected.size(), term.atLeast) << "the list no longer holds what this row is about";

    std::vector<std::string> arguments = {"--data", BuiltContainerFolder(), "--pair", "engger", "--exact",
                                          "--"};
    arguments.insert(arguments.end(), term.words.begin(), term.words.end());
    const auto run = RunLookup(arguments);
    EXPECT_EQ(run.exitCode, expected.empty() ? 1 : 0) << run.errorOutput;
    EXPECT_EQ(run.output, Joined(expected));
    EXPECT_EQ(run.errorOutput, "");
}

INSTANTIATE_TEST_SUITE_P(
    Terms, LookupSameAsWindow,
    testing::Values(Term{"both groups", {"house"}, 100}, Term{"second group only", {"{pl}"}, 10},
                    Term{"mostly second group", {"Haus"}, 10},
                    Term{"blank inside, two words", {"take", "a"}, 10},
                    Term{"blank inside, one word", {"take a"}, 10},
                    Term{"blanks and a tab around", {"  house\t"}, 100},
                    Term{"non-ASCII letter", {"Straße"}, 10}, Term{"non-ASCII first", {"Übersetzung"}, 1},
                    Term{"begins with -", {"-less"}, 1}, Term{"empty", {""}, 0},
                    Term{"only blanks", {"  "}, 0}, Term{"found nowhere", {"qxzvjwq"}, 0}),
    [](const testing::TestParamInfo<Term>& info) {
        std::string name;
        for (const char c : std::string(info.param.what))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// --first-only is the window's first group; --max the first lines; the pair by
// stem, language or caption in any case is the same list.
TEST(LookupShapes, FirstGroupMaxAndPairNames) {
    const auto list = BuiltList("engger");
    const std::vector<std::string> all = WindowResults(*list, "house");
    size_t first = 0;
    while (first < all.size() && all[first].starts_with("house"))
        ++first;
    ASSERT_GT(first, 0u);
    ASSERT_LT(first, all.size());

    const std::string data = BuiltContainerFolder();
    auto run = RunLookup({"--data", data, "--pair", "engger", "--first-only", "house"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, Joined(all, first));
    run = RunLookup({"--data", data, "--pair", "engger", "--max", "3", "house"});
    EXPECT_EQ(run.output, Joined(all, 3));
    run = RunLookup({"--data", data, "--pair", "engger", "--first-only", "--max=1000000", "house"});
    EXPECT_EQ(run.output, Joined(all, first));
    for (const std::string name : {"German", "german", "ENGGER", "English - German"}) {
        run = RunLookup({"--data", data, "--language", name, "--max", "3", "house"});
        EXPECT_EQ(run.output, Joined(all, 3)) << name;
    }
    // A term only the second group has (no line begins with a brace): --first-only finds nothing.
    ASSERT_FALSE(WindowResults(*list, "{pl}").empty());
    run = RunLookup({"--data", data, "--pair", "German", "--first-only", "{pl}"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "");
}

// --all: the pairs in the menu's order, a heading for each that has results.
TEST(LookupShapes, AllPairsInMenuOrder) {
    for (const std::string term : {"house", "Haus"}) {
        std::string expected;
        size_t pairsWithResults = 0;
        for (const LanguagePair& pair : kLanguagePairs) {
            const std::string stem(pair.container.substr(0, pair.container.find('.')));
            const auto lines = WindowResults(*BuiltList(stem), term);
            if (!lines.empty()) {
                expected += "== " + std::string(pair.labelCaption) + "\n" + Joined(lines, 2);
                ++pairsWithResults;
            }
        }
        ASSERT_GT(pairsWithResults, 0u) << term;
        if (term == "house")
            EXPECT_EQ(pairsWithResults, kLanguagePairs.size());
        else
            EXPECT_LT(pairsWithResults, kLanguagePairs.size()) << "no pair without results to leave out";
        const auto run = RunLookup({"--data", BuiltContainerFolder(), "--all", "--max", "2", term});
        EXPECT_EQ(run.exitCode, 0) << run.errorOutput;
        EXPECT_EQ(run.output, expected) << term;
    }
}

// Without --pair: English - Spanish, the pair the program opens with.
TEST(LookupShapes, DefaultPairIsEnglishSpanish) {
    const std::vector<std::string> lines = WindowResults(*BuiltList("engspa"), "house");
    ASSERT_FALSE(lines.empty());
    const auto run = RunLookup({"--data", BuiltContainerFolder(), "house"});
    EXPECT_EQ(run.output, Joined(lines));
}

} // namespace
} // namespace quorvel::lookup_test
