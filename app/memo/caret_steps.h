// Where the caret goes by one step, as the arrow keys move it and as Backspace
// and Delete find what they remove. Functions of the lines alone, so the steps
// are tested without a window.
#pragma once

#include "app/memo/memo_lines.h"

namespace quorvel {

// spot must lie in the text (a line that exists, a column within it); a step
// that finds nowhere to go returns spot.

// One character back: a surrogate pair counts as one; from a line's start, to
// the end of the line before.
MemoSpot CharacterBefore(const MemoLines& lines, MemoSpot spot);
// One character on: a surrogate pair counts as one; from a line's end, to the
// start of the line after.
MemoSpot CharacterAfter(const MemoLines& lines, MemoSpot spot);

// Words are runs of letters, digits and underscores. Back over what is not a
// word, then over the word before: to that word's start. From a line's start, to
// the end of the line before.
MemoSpot WordBefore(const MemoLines& lines, MemoSpot spot);
// On over the rest of this word, then over what is not a word: to the start of
// the next word or the line's end. From a line's end, to the start of the line
// after.
MemoSpot WordAfter(const MemoLines& lines, MemoSpot spot);

} // namespace quorvel
