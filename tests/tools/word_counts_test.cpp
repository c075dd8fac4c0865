// Word counts of running text, which rank the translations of a list whose
// dictionary gives them in no useful order.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tools/wordlist/conversion_error.h"
#include "tools/wordlist/word_counts.h"

namespace quorvel::test_kit {
namespace {

using wordlist::WordCounts;

// A word is a run of letters in any case; quotes, dashes, digits and
// punctuation end it, whatever their UTF-8 length.
TEST(WordCounts, CountsWordsInAnyCase) {
    WordCounts counts;
    counts.AddText("„Vidět?“ – VIDĚT, vidět… viz.\n"
                   "Žena ŽENA žena; Ňadro ŘEKA ÚSVIT Ůl\n"
                   "abc123def x×y Ÿ\xC3"); // a cut-off character at the end
    const std::vector<std::pair<std::string, int>> expected = {
        {"vidět", 3}, {"viz", 1}, {"žena", 3}, {"ňadro", 1}, {"řeka", 1}, {"úsvit", 1}, {"ůl", 1},
        {"abc", 1},   {"def", 1}, {"x", 1},    {"y", 1},     {"ÿ", 1},    {"Vidět", 0}, {"„vidět", 0}};
    for (const auto& [word, count] : expected)
        EXPECT_EQ(counts.Count(word), count) << word;
}

TEST(WordCounts, LowersTheLatinCapitals) {
    EXPECT_EQ(wordlist::LatinLowered("ČĎĚŇŘŠŤŮŽ ÁÉÍÓÚÝ ĹĽŔ ĄĘŁŃŚŹŻ ÀÇÑÖØÞ"),
              "čďěňřšťůž áéíóúý ĺľŕ ąęłńśźż àçñöøþ");
    EXPECT_EQ(wordlist::LatinLowered("ß × ÷ ı ĸ ŉ ſ"), "ß × ÷ ı ĸ ŉ ſ"); // no capitals
}

TEST(WordCounts, AMissingFileIsNamed) {
    WordCounts counts;
    try {
        counts.AddFile("/nonexistent/cs/prislovi");
        FAIL() << "no error";
    } catch (const wordlist::ConversionError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/cs/prislovi"), std::string::npos);
    }
}

} // namespace
} // namespace quorvel::test_kit
