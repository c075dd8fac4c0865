// The lines a memo shows: a whole LineList, or a selection of its lines (search
// results), plus the lines edited in the memo. Edits never reach the shared list:
// a line is copied into the memo's own storage the first time it changes.
#pragma once

#include "text/line_list.h"

#include <QString>

#include <compare>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// A place in the lines: line and column, the column in characters (UTF-16 units).
struct MemoSpot {
    int line = 0;
    int column = 0;
    friend bool operator==(const MemoSpot&, const MemoSpot&) = default;
    friend auto operator<=>(const MemoSpot&, const MemoSpot&) = default;
};

class MemoLines {
public:
    // Shows all lines of list (null: no lines).
    void SetList(std::shared_ptr<const LineList> list);
    // Shows the lines refs of list, in that order. Takes the contents of refs and
    // leaves the previous reference vector, emptied, in refs for reuse.
    // longestBytes: the byte length of the longest of these lines if known.
    static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);
    void SetResults(std::shared_ptr<const LineList> list, LineRefs& refs,
                    std::size_t longestBytes = kUnknown);
    void Clear() { SetList(nullptr); }

    int Count() const {
        return FWholeList ? (FList ? static_cast<int>(FList->Count()) : 0) : static_cast<int>(FRefs.size());
    }
    // The line's bytes: for a line of the list in the list's encoding, for an
    // edited line UTF-8.
    std::string_view Bytes(int index) const;
    TextEncoding EncodingOf(int index) const;
    QString Text(int index) const { return Decode(Bytes(index), EncodingOf(index)); }
    // Length in characters (UTF-16 units), as the caret counts them.
    int Length(int index) const;
    // Bytes of the longest line; an upper bound for characters.
    std::size_t LongestBytes() const { return FLongest; }

    // Caret positions over the whole text, every line end counted as two.
    int LineStart(int index) const { return CharStart(index) + index; }
    int TextLength() const;
    // The line and column of a position; a position inside a line end or past the
    // end is moved back to the end of that line.
    void Locate(int position, int& line, int& column) const;

    // Offsets over the text with every line end counted as one character (as
    // assistive tools see it): where line index starts, Count() giving the total
    // plus one; and the line that holds an offset (the last line for the end).
    // Counted once per content, on first use, so that loading pays nothing for it.
    int CharStart(int index) const;
    int LineOfChar(int offset) const;

    // Replaces count lines from first on with lines (already decoded text).
    void Replace(int first, int count, const std::vector<QString>& lines);

    // The shown lines as a list of their own, for searching; the list itself when
    // the memo shows a whole, unedited list.
    std::shared_ptr<const LineList> AsList() const;

    static QString Decode(std::string_view bytes, TextEncoding encoding);

private:
    static constexpr LineRef kOwnBit = LineRef{1} << 31;
    void Materialise();
    void CountChars() const;
    bool OneBytePerChar() const {
        return FList && (FList->IsAscii() || FList->Encoding() == TextEncoding::Windows1252);
    }

    std::shared_ptr<const LineList> FList;
    bool FWholeList = true;
    LineRefs FRefs;                // used unless FWholeList; kOwnBit marks FOwn
    std::vector<std::string> FOwn; // edited lines, UTF-8
    std::size_t FLongest = 0;
    // CharStart of every line and one past the last, when counted; only the first
    // entries are kept across an edit, the rest is counted again when asked for.
    mutable std::vector<int> FCharStarts;
    mutable std::shared_ptr<const LineList> FAsList;
};

} // namespace quorvel
