/*
 * Resolves a shown line's index to bytes and an encoding, and builds lengths, offsets, edits and
 * searchable copies on that. In whole-list mode the index is the list's own line number; otherwise
 * FRefs holds, for each shown line, a list line number or, with the top bit set, a slot in FOwn.
 * The first edit switches from the one mode to the other. Character starts and the list made for
 * searching are computed on demand in const methods, so whatever changes the lines must drop or
 * shorten them.
 */
#include "app/memo/memo_lines.h"

#include <algorithm>
#include <numeric>

namespace quorvel {

namespace {

// UTF-16 length of well-formed UTF-8: one unit per lead byte, two for the
// four-byte forms.
int Utf16Length(std::string_view bytes) {
    // For "aé😀" the lead bytes add 1, 1 and 2, giving 4 units; continuation bytes add nothing.
    int length = 0;
    for (unsigned char c : bytes)
        length += ((c & 0xC0) != 0x80) + (c >= 0xF0);
    return length;
}

} // namespace

void MemoLines::SetList(std::shared_ptr<const LineList> list) {
    FList = std::move(list);
    FWholeList = true;
    FRefs.clear();
    FOwn.clear();
    FLongest = FList ? FList->LongestLineBytes() : 0;
    FCharStarts.clear();
    FAsList.reset();
}

void MemoLines::SetResults(std::shared_ptr<const LineList> list, LineRefs& refs, std::size_t longestBytes) {
    FList = std::move(list);
    FWholeList = false;
    // After the swap refs holds the old vector, and clear() keeps its capacity for the next
    // search. The numbers passed in must leave the top bit clear, or they would be read as slots
    // of FOwn.
    FRefs.swap(refs);
    refs.clear();
    FOwn.clear();
    FLongest = longestBytes == kUnknown ? 0 : longestBytes;
    if (FList && longestBytes == kUnknown) {
        // A start lies one past the previous line end, hence the - 1: with starts 0 and 3 the line
        // has 2 bytes.
        const auto& starts = FList->Starts();
        for (LineRef ref : FRefs)
            FLongest = std::max<std::size_t>(FLongest, starts[ref + 1] - starts[ref] - 1);
    } else if (!FList) {
        FRefs.clear();
    }
    FCharStarts.clear();
    FAsList.reset();
}

// index must be below Count(); a null list has no lines, so FList is not tested. The view can
// point into FOwn, whose strings Replace may move or overwrite, so do not hold it across an edit.
std::string_view MemoLines::Bytes(int index) const {
    if (FWholeList)
        return FList->Line(static_cast<std::size_t>(index));
    LineRef ref = FRefs[static_cast<std::size_t>(index)];
    if (ref & kOwnBit)
        return FOwn[ref & ~kOwnBit];
    return FList->Line(ref);
}

TextEncoding MemoLines::EncodingOf(int index) const {
    if (!FWholeList && (FRefs[static_cast<std::size_t>(index)] & kOwnBit))
        return TextEncoding::Utf8;
    return FList->Encoding();
}

int MemoLines::Length(int index) const {
    std::string_view bytes = Bytes(index);
    if (EncodingOf(index) == TextEncoding::Windows1252)
        return static_cast<int>(bytes.size());
    return Utf16Length(bytes);
}

int MemoLines::CharStart(int index) const {
    if (index <= 0)
        return 0;
    // With one byte per character and one per line end, byte starts are character starts, so no
    // table is needed.
    if (FWholeList && OneBytePerChar())
        return static_cast<int>(FList->Starts()[static_cast<std::size_t>(index)]);
    CountChars();
    return FCharStarts[static_cast<std::size_t>(index)];
}

int MemoLines::LineOfChar(int offset) const {
    const int count = Count();
    if (count <= 1 || offset <= 0)
        return 0;
    // The last line whose start lies at or before offset.
    int lo = 0;
    int hi = count - 1;
    while (lo < hi) {
        // Rounding up is needed for progress: with lo 0 and hi 1, rounding down would give mid 0,
        // and lo = mid would loop for ever.
        const int mid = lo + (hi - lo + 1) / 2;
        if (CharStart(mid) <= offset)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

void MemoLines::CountChars() const {
    const auto wanted = static_cast<std::size_t>(Count()) + 1;
    if (FCharStarts.size() >= wanted)
        return;
    if (FCharStarts.empty())
        FCharStarts.push_back(0);
    FCharStarts.reserve(wanted);
    // Goes on from the last start known, so after an edit only the lines from there on are
    // measured. "ab" and "cd" give 0, 3, 6.
    for (std::size_t i = FCharStarts.size() - 1; i + 1 < wanted; ++i)
        FCharStarts.push_back(FCharStarts[i] + Length(static_cast<int>(i)) + 1);
}

int MemoLines::TextLength() const {
    int count = Count();
    // LineStart(count) also counts a line end after the last line, which the text lacks. For "ab"
    // and "cd" it is 8, so the length is 6.
    return count == 0 ? 0 : LineStart(count) - 2;
}

void MemoLines::Locate(int position, int& line, int& column) const {
    const int count = Count();
    line = 0;
    column = 0;
    if (count == 0 || position <= 0)
        return;
    // The last line that starts at or before position.
    int lo = 0;
    int hi = count - 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        if (LineStart(mid) <= position)
            lo = mid;
        else
            hi = mid - 1;
    }
    line = lo;
    column = std::min(position - LineStart(lo), Length(lo));
}

void MemoLines::Materialise() {
    if (!FWholeList)
        return;
    // Entry i refers to list line i, so the memo shows the same lines before and after; the list
    // itself is not touched.
    FRefs.resize(FList ? FList->Count() : 0);
    std::iota(FRefs.begin(), FRefs.end(), LineRef{0});
    FWholeList = false;
}

void MemoLines::Replace(int first, int count, const std::vector<QString>& lines) {
    // Must come before the iterator below is taken, as it refills FRefs. The range first to first
    // + count must lie within the lines.
    Materialise();
    FAsList.reset();
    // Lines up to first keep their starts.
    if (FCharStarts.size() > static_cast<std::size_t>(first) + 1)
        FCharStarts.resize(static_cast<std::size_t>(first) + 1);
    auto at = FRefs.begin() + first;
    // Slots of edited lines that are being replaced are reused.
    std::vector<LineRef> freed;
    for (auto it = at; it != at + count; ++it)
        if (*it & kOwnBit)
            freed.push_back(*it & ~kOwnBit);
    std::vector<LineRef> fresh;
    fresh.reserve(lines.size());
    for (const QString& text : lines) {
        QByteArray utf8 = text.toUtf8();
        std::string bytes(utf8.constData(), static_cast<std::size_t>(utf8.size()));
        // Only ever raised here: when the longest line is replaced by a shorter one, the value
        // stays as an upper bound.
        FLongest = std::max(FLongest, bytes.size());
        if (!freed.empty()) {
            FOwn[freed.back()] = std::move(bytes);
            fresh.push_back(freed.back() | kOwnBit);
            freed.pop_back();
        } else {
            FOwn.push_back(std::move(bytes));
            fresh.push_back(static_cast<LineRef>(FOwn.size() - 1) | kOwnBit);
        }
    }
    // Overwrites what both sides share, then inserts or erases the difference. Three lines
    // replaced by one: one entry is overwritten and two erased.
    const auto common = std::min<std::size_t>(fresh.size(), static_cast<std::size_t>(count));
    std::copy(fresh.begin(), fresh.begin() + static_cast<std::ptrdiff_t>(common), at);
    if (fresh.size() > common)
        FRefs.insert(at + static_cast<std::ptrdiff_t>(common),
                     fresh.begin() + static_cast<std::ptrdiff_t>(common), fresh.end());
    else
        FRefs.erase(at + static_cast<std::ptrdiff_t>(common), at + count);
}

std::shared_ptr<const LineList> MemoLines::AsList() const {
    if (FWholeList && FList)
        return FList;
    if (FAsList)
        return FAsList;
    const int count = Count();
    TextEncoding encoding = FList ? FList->Encoding() : TextEncoding::Utf8;
    // A Windows-1252 list keeps its encoding if every edited line fits it.
    std::vector<std::string> converted(static_cast<std::size_t>(count));
    // Both vectors get their full size first, because views point into the strings of converted,
    // which must not move.
    std::vector<std::string_view> views(static_cast<std::size_t>(count));
    bool fits = true;
    for (int i = 0; i < count && fits; ++i) {
        auto& view = views[static_cast<std::size_t>(i)];
        view = Bytes(i);
        // Lines already in the wanted encoding are only viewed, not copied.
        if (EncodingOf(i) != encoding) {
            QString text = Text(i);
            auto& bytes = converted[static_cast<std::size_t>(i)];
            fits = EncodeText(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                  static_cast<std::size_t>(text.size())),
                              encoding, bytes);
            view = bytes;
        }
    }
    // An edited line holds a character the list's encoding lacks, so the views are set again for
    // UTF-8, including those that the first pass pointed at the list's bytes.
    if (!fits) {
        encoding = TextEncoding::Utf8;
        for (int i = 0; i < count; ++i) {
            auto& bytes = converted[static_cast<std::size_t>(i)];
            auto& view = views[static_cast<std::size_t>(i)];
            if (EncodingOf(i) == TextEncoding::Utf8) {
                view = Bytes(i);
            } else {
                QByteArray utf8 = Text(i).toUtf8();
                bytes.assign(utf8.constData(), static_cast<std::size_t>(utf8.size()));
                view = bytes;
            }
        }
    }
    FAsList = LineList::FromLines(views, encoding);
    return FAsList;
}

QString MemoLines::Decode(std::string_view bytes, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8)
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // The string starts uninitialised, which is fine because the loop writes exactly one unit per
    // byte.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (unsigned char c : bytes)
        *out++ = QChar(Windows1252ToUnicode(c));
    return text;
}

} // namespace quorvel
