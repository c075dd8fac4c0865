#include "text/line_list.h"

#include "platform/exceptions.h"

#include <algorithm>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorvel {

const char* const SMemoCapacityExceeded = "Text exceeds memo capacity";

void ThrowMemoCapacity() { throw Exception(SMemoCapacityExceeded); }

namespace {

bool AllAscii(std::string_view bytes) {
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        if (word & 0x8080808080808080ull)
            return false;
    }
    for (; i < bytes.size(); ++i)
        if (static_cast<unsigned char>(bytes[i]) >= 0x80)
            return false;
    return true;
}

} // namespace

std::shared_ptr<const LineList> LineList::FromBytes(std::string_view text, std::size_t capacity) {
    if (text.size() > capacity || text.size() > kMaxBytes)
        ThrowMemoCapacity();
    PageBuffer buffer;
    try {
        buffer = PageBuffer(text.size() + 1);
    } catch (const std::bad_alloc&) {
        ThrowMemoCapacity();
    }
    if (!text.empty())
        std::memcpy(buffer.Data(), text.data(), text.size());
    return FromBuffer(std::move(buffer), text.size(), capacity);
}

std::shared_ptr<const LineList> LineList::FromBuffer(PageBuffer buffer, std::size_t size,
                                                     std::size_t capacity) {
    if (size > capacity || size > kMaxBytes || buffer.Size() <= size)
        ThrowMemoCapacity();
    try {
        std::shared_ptr<LineList> list(new LineList);
        list->FData = std::move(buffer);
        list->Index(size);
        list->Classify();
        return list;
    } catch (const std::bad_alloc&) {
        ThrowMemoCapacity();
    }
}

std::shared_ptr<const LineList> LineList::FromLines(const std::vector<std::string_view>& lines,
                                                    TextEncoding encoding) {
    std::size_t total = 0;
    for (auto line : lines)
        total += line.size() + 1;
    if (total > kMaxBytes)
        ThrowMemoCapacity();
    try {
        std::shared_ptr<LineList> list(new LineList);
        list->FData = PageBuffer(total + 1);
        list->FIndex = PageBuffer((lines.size() + 1) * sizeof(std::uint32_t));
        list->FCount = lines.size();
        std::uint32_t* starts = list->MutableStarts();
        char* data = list->FData.Data();
        std::size_t at = 0;
        for (auto line : lines) {
            *starts++ = static_cast<std::uint32_t>(at);
            if (!line.empty())
                std::memcpy(data + at, line.data(), line.size());
            at += line.size();
            data[at++] = '\n';
            list->FLongest = std::max(list->FLongest, line.size());
        }
        *starts = static_cast<std::uint32_t>(at);
        list->FAscii = AllAscii(list->Buffer());
        list->Classify();
        // The caller states the encoding; a UTF-8 claim is only kept when it holds.
        if (encoding == TextEncoding::Windows1252)
            list->FEncoding = encoding;
        return list;
    } catch (const std::bad_alloc&) {
        ThrowMemoCapacity();
    }
}

// Rewrites every line end as one LF in place, records where each line starts, and
// notes whether the text is ASCII, in one pass.
void LineList::Index(std::size_t size) {
    char* data = FData.Data();
    // Room for the most lines the text can hold, one per byte. It is address space
    // only until written, and what stays unused is given back at the end.
    FIndex = PageBuffer((size + 2) * sizeof(std::uint32_t));
    std::uint32_t* const starts = MutableStarts();
    std::size_t count = 0;
    starts[0] = 0;
    std::size_t read = 0;  // where the current line starts in the text as read
    std::size_t write = 0; // where it starts once the line ends before it are one byte
    // Ends the line that starts at read with the line end at eol. Writes stay at or
    // before eol, so bytes not yet scanned are never overwritten.
    auto endLine = [&](std::size_t eol) {
        if (eol < read)
            return; // the LF of a CR LF
        const std::size_t length = eol - read;
        // Read before the LF below may overwrite the CR.
        const std::size_t next =
            eol + ((data[eol] == '\r' && eol + 1 < size && data[eol + 1] == '\n') ? 2 : 1);
        if (write != read && length != 0)
            std::memmove(data + write, data + read, length);
        write += length;
        FLongest = std::max(FLongest, length);
        data[write++] = '\n';
        starts[++count] = static_cast<std::uint32_t>(write);
        read = next;
    };
    std::size_t at = 0;
    unsigned char high = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    __m128i any = _mm_setzero_si128();
    for (; at + 16 <= size; at += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        any = _mm_or_si128(any, block);
        unsigned ends = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, lf), _mm_cmpeq_epi8(block, cr))));
        while (ends != 0) {
            endLine(at + static_cast<std::size_t>(__builtin_ctz(ends)));
            ends &= ends - 1;
        }
    }
    high = _mm_movemask_epi8(any) != 0 ? 0x80 : 0;
#endif
    for (; at < size; ++at) {
        const char c = data[at];
        high |= static_cast<unsigned char>(c) & 0x80;
        if (c == '\n' || c == '\r')
            endLine(at);
    }
    FAscii = high == 0;
    if (read < size) {
        // The last line has no end; the spare byte past the text takes it.
        const std::size_t length = size - read;
        if (write != read)
            std::memmove(data + write, data + read, length);
        write += length;
        FLongest = std::max(FLongest, length);
        data[write++] = '\n';
        starts[++count] = static_cast<std::uint32_t>(write);
    }
    FCount = count;
    FIndex.Shrink((count + 1) * sizeof(std::uint32_t));
}

void LineList::Classify() {
    FEncoding = (FAscii || IsValidUtf8(Buffer())) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

std::size_t LineList::LineAt(std::size_t pos, std::size_t from) const {
    // Hits of a scan come in order and mostly close together: gallop forward
    // from the last line found, then bisect.
    std::size_t lo = from;
    std::size_t step = 1;
    std::size_t hi = lo + step;
    const std::size_t count = Count();
    while (hi < count && Starts()[hi] <= pos) {
        lo = hi;
        step *= 2;
        hi = lo + step;
    }
    hi = std::min(hi, count);
    // Starts()[lo] <= pos < Starts()[hi]
    const std::uint32_t* starts = Starts().data();
    auto it = std::upper_bound(starts + lo + 1, starts + hi, pos);
    return static_cast<std::size_t>(it - starts) - 1;
}

} // namespace quorvel
