// The memo's text as assistive tools address it: the lines joined by one line end
// character each, offsets in UTF-16 units. Every function reads only the lines it
// needs; offsets past the first line use the line starts MemoLines counts once per
// content.
#pragma once

#include "app/memo/TMemo.h"

#include <QString>

namespace quorvel {

int MemoCharacterCount(const TMemo& memo);
int MemoCharOffset(const TMemo& memo, TMemo::Spot spot);
// The spot of an offset, clamped to the text; the offset of a line end gives the
// spot after the line's last character.
TMemo::Spot MemoSpotOf(const TMemo& memo, int offset);
// The text from start to end (clamped to the text).
QString MemoText(const TMemo& memo, int start, int end);
// As MemoText, but at most kMemoEventChars long: what a change event carries. A
// reader hears the start of a new list; the rest it reads by range.
constexpr int kMemoEventChars = 2000;
QString MemoEventText(const TMemo& memo, int start, int end);
QString MemoTextHead(const TMemo& memo);

} // namespace quorvel
