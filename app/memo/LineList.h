// A word list held as one byte buffer with a line index. Built once and never
// changed afterwards, so memos and search results can share it: results refer
// to its lines by number and stay valid after another list has been loaded.
#pragma once

#include "app/memo/TextEncoding.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace quorvel {

// The number of a line in a LineList.
using LineRef = std::uint32_t;

// "Text exceeds memo capacity".
extern const char* const kMemoCapacityMessage;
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
    static std::shared_ptr<const LineList> FromBytes(std::string_view text,
                                                     std::size_t capacity = kMaxBytes);

    // As FromBytes, taking over a buffer of size + 1 bytes (the spare byte lets the
    // last line get its end without a copy). The buffer is rewritten in place.
    static std::shared_ptr<const LineList> FromBuffer(std::unique_ptr<char[]> buffer,
                                                      std::size_t size,
                                                      std::size_t capacity = kMaxBytes);

    // Lines given one by one, already in the stated encoding; none may hold CR or LF.
    static std::shared_ptr<const LineList> FromLines(const std::vector<std::string_view>& lines,
                                                     TextEncoding encoding);

    LineList(const LineList&) = delete;
    LineList& operator=(const LineList&) = delete;

    std::size_t Count() const { return FStarts.size() - 1; }
    std::string_view Line(std::size_t index) const {
        return {FData.get() + FStarts[index], FStarts[index + 1] - FStarts[index] - 1};
    }
    TextEncoding Encoding() const { return FEncoding; }
    // True when every byte is below 0x80: one byte is then one character.
    bool IsAscii() const { return FAscii; }
    std::size_t LongestLineBytes() const { return FLongest; }

    // All lines, each followed by one LF: the search scans this in one go.
    std::string_view Buffer() const { return {FData.get(), FStarts.back()}; }
    // Start offsets in Buffer(), one per line and one past the last line.
    const std::vector<std::uint32_t>& Starts() const { return FStarts; }
    // The line that holds Buffer() offset pos, searching forward from line from.
    std::size_t LineAt(std::size_t pos, std::size_t from = 0) const;

private:
    LineList() = default;
    void Index(std::size_t size);
    void Classify();

    std::unique_ptr<char[]> FData;
    std::vector<std::uint32_t> FStarts;
    std::size_t FLongest = 0;
    TextEncoding FEncoding = TextEncoding::Utf8;
    bool FAscii = true;
};

} // namespace quorvel
