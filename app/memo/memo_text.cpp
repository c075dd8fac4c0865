/*
 * Converts between line-and-column spots and offsets in the memo's running text, and cuts ranges
 * out of that text. Each conversion adds to or subtracts from a line's start. Event texts go
 * through MemoText with a shortened end.
 */
#include "app/memo/memo_text.h"

#include <algorithm>
#include <limits>

namespace quorvel {

int MemoCharacterCount(const TMemo& memo) {
    const MemoLines& lines = memo.Content();
    const int count = lines.Count();
    // The start after the last line also counts a line end the text lacks: "ab" and "c" give 5 - 1
    // = 4.
    return count == 0 ? 0 : lines.CharStart(count) - 1;
}

int MemoCharOffset(const TMemo& memo, TMemo::Spot spot) {
    const MemoLines& lines = memo.Content();
    if (lines.Count() == 0)
        return 0;
    const int line = std::clamp(spot.line, 0, lines.Count() - 1);
    return lines.CharStart(line) + std::clamp(spot.column, 0, lines.Length(line));
}

TMemo::Spot MemoSpotOf(const TMemo& memo, int offset) {
    const MemoLines& lines = memo.Content();
    if (lines.Count() == 0 || offset <= 0)
        return {};
    const int line = lines.LineOfChar(offset);
    return {line, std::min(offset - lines.CharStart(line), lines.Length(line))};
}

QString MemoText(const TMemo& memo, int start, int end) {
    const MemoLines& lines = memo.Content();
    const int count = lines.Count();
    start = std::max(start, 0);
    if (count == 0 || end <= start)
        return {};
    QString text;
    // Line starts are carried along rather than looked up, so that reading from the
    // first line on never needs the count of the whole text.
    int line = lines.LineOfChar(start);
    int lineStart = lines.CharStart(line);
    for (; line < count && lineStart < end; ++line) {
        const QString content = lines.Text(line);
        const int length = static_cast<int>(content.size());
        const int from = std::max(start - lineStart, 0);
        // For lines "ab" and "c", range 1 to 4 takes "b", then the line end at offset 2, then "c".
        // A range starting at 2 takes no letter of the first line but still its line end.
        const int upTo = std::min(end - lineStart, length);
        if (upTo > from)
            text += QStringView(content).mid(from, upTo - from);
        if (line + 1 < count && end > lineStart + length && start <= lineStart + length)
            text += u'\n';
        lineStart += length + 1;
    }
    return text;
}

QString MemoEventText(const TMemo& memo, int start, int end) {
    // Added as long long, since a start near the int maximum would overflow.
    const long long limit = static_cast<long long>(std::max(start, 0)) + kMemoEventChars;
    return MemoText(memo, start, static_cast<int>(std::min<long long>(end, limit)));
}

QString MemoTextHead(const TMemo& memo) { return MemoEventText(memo, 0, std::numeric_limits<int>::max()); }

} // namespace quorvel
