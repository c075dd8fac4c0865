// Letter case and UTF-8 of the dictionary's languages, as a reader types them.
#include "tools/forms/letter_case.h"

#include <gtest/gtest.h>

namespace quorvel::forms {
namespace {

// Checked in both directions, so each letter needs exactly one partner in the other case.
struct CasePair {
    const char* upper;
    const char* lower;
};

TEST(LetterCaseTest, LowersAndRaisesEveryLanguagesLetters) {
    const std::vector<CasePair> pairs = {
        {"HOUSES", "houses"}, {"ÄÖÜ", "äöü"}, {"ŽLUŤOUČKÝ KŮŇ", "žluťoučký kůň"},
        {"ŘĚŠĎŇ", "řěšďň"},   {"ÅÆØ", "åæø"}, {"ÉÈÊËÇÀÙÎÏÔŒ", "éèêëçàùîïôœ"},
        {"ÑÁÍÓÚ", "ñáíóú"},   {"ŸÝ", "ÿý"},
    };
    for (const CasePair& p : pairs) {
        EXPECT_EQ(LowerCase(std::string_view(p.upper)), p.lower) << p.upper;
        // UpperLetter takes one code point, so the text is decoded, raised letter by letter in
        // place and encoded again.
        std::u32string raised = DecodeUtf8(p.lower);
        for (char32_t& c : raised) {
            c = UpperLetter(c);
        }
        EXPECT_EQ(EncodeUtf8(raised), p.upper) << p.lower;
    }
    // These stay as they are. × (U+00D7) and ÷ (U+00F7) lie among the Latin-1 letters exactly 0x20
    // apart, like a capital and its small letter, so a plain range rule would turn one into the
    // other.
    EXPECT_EQ(UpperLetter(U'ß'), U'ß');
    EXPECT_EQ(LowerLetter(U'×'), U'×');
    EXPECT_EQ(UpperLetter(U'÷'), U'÷');
}

TEST(LetterCaseTest, TurnsBadBytesIntoReplacementCharacters) {
    // The literal is split because "\xFFb" would be read as one hex escape.
    EXPECT_EQ(DecodeUtf8("a\xFF"
                         "b"),
              U"a\uFFFDb");
    // A sequence cut short gives one replacement character, even for the two bytes E2 82. The byte
    // that breaks a sequence is kept, as the "(" below shows.
    EXPECT_EQ(DecodeUtf8("\xC3"), U"\uFFFD");
    EXPECT_EQ(DecodeUtf8("\xE2\x82"), U"\uFFFD");
    EXPECT_EQ(DecodeUtf8("\xC3(x"), U"\uFFFD(x");
    EXPECT_EQ(EncodeUtf8(DecodeUtf8("Häuser 𝄞")), "Häuser 𝄞");
}

} // namespace
} // namespace quorvel::forms
