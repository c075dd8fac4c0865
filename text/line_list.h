// A word list held as one byte buffer with a line index. Built once and never
// changed afterwards, so memos and search results can share it: results refer
// to its lines by number and stay valid after another list has been loaded.
#pragma once

#include "text/page_buffer.h"
#include "text/text_encoding.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace quorvel {

// The number of a line in a LineList.
using LineRef = std::uint32_t;
// Line numbers, as search results are kept; large ones in mapped memory.
using LineRefs = std::vector<LineRef, PageAllocator<LineRef>>;

// "Text exceeds memo capacity".
extern const char* const SMemoCapacityExceeded;
[[noreturn]] void ThrowMemoCapacity();

class LineList {
public:
    // The largest list a memo holds: 2^30 - 1 bytes. With every line end counted
    // as two characters, every caret position then still fits a signed 32-bit int
    // (a file of bare LFs doubles in length), and offsets fit 32 bits.
    static constexpr std::size_t kMaxBytes = (std::size_t{1} << 30) - 1;

    // Splits the text of a file into lines: CR LF, a lone CR and a lone LF each end
    // a line, a line end after the last line adds none, an empty text has no lines.
    // The encoding is detected (UTF-8 if well-formed, otherwise Windows-1252).
    // Raises "Text exceeds memo capacity" when text is longer than capacity or
    // memory runs out.
    static std::shared_ptr<const LineList> FromBytes(std::string_view text, std::size_t capacity = kMaxBytes);

    // As FromBytes, taking over a buffer that holds the text in its first size
    // bytes and has one byte more (so the last line gets its end without a copy).
    // The buffer is rewritten in place.
    static std::shared_ptr<const LineList> FromBuffer(PageBuffer buffer, std::size_t size,
                                                      std::size_t capacity = kMaxBytes);

    // Lines given one by one, already in the stated encoding; none may hold CR or LF.
    static std::shared_ptr<const LineList> FromLines(const std::vector<std::string_view>& lines,
                                                     TextEncoding encoding);

    LineList(const LineList&) = delete;
    LineList& operator=(const LineList&) = delete;

    std::size_t Count() const { return FCount; }
    std::string_view Line(std::size_t index) const {
        const std::uint32_t* starts = Starts().data();
        return {FData.Data() + starts[index], starts[index + 1] - starts[index] - 1};
    }
    TextEncoding Encoding() const { return FEncoding; }
    // True when every byte is below 0x80: one byte is then one character.
    bool IsAscii() const { return FAscii; }
    std::size_t LongestLineBytes() const { return FLongest; }

    // All lines, each followed by one LF: the search scans this in one go.
    std::string_view Buffer() const { return {FData.Data(), Starts()[FCount]}; }
    // Start offsets in Buffer(), one per line and one past the last line.
    std::span<const std::uint32_t> Starts() const {
        return {reinterpret_cast<const std::uint32_t*>(FIndex.Data()), FCount + 1};
    }
    // The line that holds Buffer() offset pos, searching forward from line from.
    std::size_t LineAt(std::size_t pos, std::size_t from = 0) const;

private:
    LineList() = default;
    std::uint32_t* MutableStarts() { return reinterpret_cast<std::uint32_t*>(FIndex.Data()); }
    void Index(std::size_t size);
    void Classify();

    PageBuffer FData;
    PageBuffer FIndex; // FCount + 1 start offsets
    std::size_t FCount = 0;
    std::size_t FLongest = 0;
    TextEncoding FEncoding = TextEncoding::Utf8;
    bool FAscii = true;
};

} // namespace quorvel
