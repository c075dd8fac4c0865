/*
 * Works out caret steps by character and by word over the UTF-16 units of a line, joining
 * surrogate pairs so that a step does not split one. The public steps deal with the line's edge
 * first, by moving to the neighbouring line, and otherwise stay within the line. Nothing is kept
 * between calls.
 */
#include "app/memo/caret_steps.h"

#include <QString>

namespace quorvel {

namespace {

// The character that ends at column and its length in units.
char32_t CodeBefore(const QString& line, int column, int& units) {
    const QChar last = line[column - 1];
    // A surrogate without its partner counts as one character of one unit, so steps still move
    // through malformed text. The test column >= 2 keeps the read of the unit before it inside the
    // line.
    if (last.isLowSurrogate() && column >= 2 && line[column - 2].isHighSurrogate()) {
        units = 2;
        return QChar::surrogateToUcs4(line[column - 2], last);
    }
    units = 1;
    return last.unicode();
}

// The character that starts at column and its length in units.
char32_t CodeAt(const QString& line, int column, int& units) {
    const QChar first = line[column];
    if (first.isHighSurrogate() && column + 1 < line.size() && line[column + 1].isLowSurrogate()) {
        units = 2;
        return QChar::surrogateToUcs4(first, line[column + 1]);
    }
    units = 1;
    return first.unicode();
}

bool IsWordCode(char32_t code) { return QChar::isLetterOrNumber(code) || code == U'_'; }

MemoSpot EndOfLineBefore(const MemoLines& lines, MemoSpot spot) {
    return spot.line > 0 ? MemoSpot{spot.line - 1, lines.Length(spot.line - 1)} : spot;
}

MemoSpot StartOfLineAfter(const MemoLines& lines, MemoSpot spot) {
    return spot.line + 1 < lines.Count() ? MemoSpot{spot.line + 1, 0} : spot;
}

// Moves column back over characters while they are (or are not) word characters.
void SkipBack(const QString& line, int& column, bool word) {
    int units = 0;
    // The call sets units before the body subtracts it, so a surrogate pair is passed in one go.
    while (column > 0 && IsWordCode(CodeBefore(line, column, units)) == word)
        column -= units;
}

void SkipOn(const QString& line, int& column, bool word) {
    int units = 0;
    while (column < line.size() && IsWordCode(CodeAt(line, column, units)) == word)
        column += units;
}

} // namespace

MemoSpot CharacterBefore(const MemoLines& lines, MemoSpot spot) {
    if (spot.column == 0)
        return EndOfLineBefore(lines, spot);
    int units = 0;
    CodeBefore(lines.Text(spot.line), spot.column, units);
    return {spot.line, spot.column - units};
}

MemoSpot CharacterAfter(const MemoLines& lines, MemoSpot spot) {
    const QString line = lines.Text(spot.line);
    if (spot.column >= line.size())
        return StartOfLineAfter(lines, spot);
    int units = 0;
    CodeAt(line, spot.column, units);
    return {spot.line, spot.column + units};
}

MemoSpot WordBefore(const MemoLines& lines, MemoSpot spot) {
    if (spot.column == 0)
        return EndOfLineBefore(lines, spot);
    const QString line = lines.Text(spot.line);
    // In "ab, cd" from column 4 the first call moves to 2 and the second to 0. In the other order
    // the first would stop at once, on the space.
    SkipBack(line, spot.column, false);
    SkipBack(line, spot.column, true);
    return spot;
}

MemoSpot WordAfter(const MemoLines& lines, MemoSpot spot) {
    const QString line = lines.Text(spot.line);
    if (spot.column >= line.size())
        return StartOfLineAfter(lines, spot);
    // In "ab, cd" from column 0 the first call moves to 2, the second to 4, where "cd" starts.
    SkipOn(line, spot.column, true);
    SkipOn(line, spot.column, false);
    return spot;
}

} // namespace quorvel
