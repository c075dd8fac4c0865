/*
 * Checks the four caret steps, one character or one word back or on, as plain functions of the
 * lines and a spot, with no widget. Two tables of rows go through one runner, which loads the same
 * four-line text for both and compares the spot each step returns. Columns count UTF-16 units, so
 * a character outside 16 bits takes two, and a step must not stop between its halves.
 */
#include "app/memo/caret_steps.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace quorvel;

namespace {

// Line 2 holds U+1F600 (an emoji, no letter) between x and y; line 3 begins with
// U+1D400 and U+1D401 (mathematical bold A and B, letters), each a surrogate pair.
const char* const kText = "one two_3  four\r\n"
                          "\r\n"
                          "x\xF0\x9F\x98\x80y\r\n"
                          "\xF0\x9D\x90\x80\xF0\x9D\x90\x81 cd";

struct StepRow {
    const char* what;
    // A plain function pointer, so one runner serves all four steps.
    MemoSpot (*step)(const MemoLines&, MemoSpot);
    MemoSpot from;
    MemoSpot to;
};

void RunStepRows(const std::vector<StepRow>& rows) {
    MemoLines lines;
    lines.SetList(LineList::FromBytes(kText));
    ASSERT_EQ(lines.Count(), 4);
    ASSERT_EQ(lines.Length(2), 4);
    ASSERT_EQ(lines.Length(3), 7);
    for (const StepRow& row : rows) {
        SCOPED_TRACE(row.what);
        const MemoSpot to = row.step(lines, row.from);
        EXPECT_EQ(to.line, row.to.line);
        EXPECT_EQ(to.column, row.to.column);
    }
}

TEST(CaretSteps, CharacterSteps) {
    RunStepRows({
        {"back inside a line", CharacterBefore, {0, 2}, {0, 1}},
        {"back from the text's start stays", CharacterBefore, {0, 0}, {0, 0}},
        {"back from a line's start to the end of the line before", CharacterBefore, {1, 0}, {0, 15}},
        {"back from after an empty line's start", CharacterBefore, {2, 0}, {1, 0}},
        {"back over a surrogate pair at once", CharacterBefore, {2, 3}, {2, 1}},
        {"back over a pair at the line's start", CharacterBefore, {3, 2}, {3, 0}},
        {"on inside a line", CharacterAfter, {0, 0}, {0, 1}},
        {"on over a surrogate pair at once", CharacterAfter, {2, 1}, {2, 3}},
        {"on from a line's end to the start of the line after", CharacterAfter, {0, 15}, {1, 0}},
        {"on from an empty line", CharacterAfter, {1, 0}, {2, 0}},
        {"on from the text's end stays", CharacterAfter, {3, 7}, {3, 7}},
    });
}

TEST(CaretSteps, WordSteps) {
    RunStepRows({
        {"back to the start of the word the caret is in", WordBefore, {0, 2}, {0, 0}},
        {"back from a line's end to the last word's start", WordBefore, {0, 15}, {0, 11}},
        {"back over blanks, then a word of letters, digits and underscores", WordBefore, {0, 11}, {0, 4}},
        {"back from the text's start stays", WordBefore, {0, 0}, {0, 0}},
        {"back from a line's start to the end of the line before", WordBefore, {2, 0}, {1, 0}},
        {"back over a pair that is no letter, then the word", WordBefore, {2, 3}, {2, 0}},
        {"back over a blank and a word of letters outside 16 bits", WordBefore, {3, 5}, {3, 0}},
        {"on over the word, then the blanks", WordAfter, {0, 4}, {0, 11}},
        {"on from inside a word", WordAfter, {0, 1}, {0, 4}},
        {"on from the last word to the line's end", WordAfter, {0, 11}, {0, 15}},
        {"on from a line's end to the start of the line after", WordAfter, {0, 15}, {1, 0}},
        {"on over a word, then a pair that is no letter", WordAfter, {2, 0}, {2, 3}},
        {"on over a word of letters outside 16 bits", WordAfter, {3, 0}, {3, 5}},
        {"on from the text's end stays", WordAfter, {3, 7}, {3, 7}},
    });
}

} // namespace
