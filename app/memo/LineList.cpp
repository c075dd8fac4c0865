#include "app/memo/LineList.h"

#include "platform/exceptions.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace quorvel {

const char* const kMemoCapacityMessage = "Text exceeds memo capacity";

void ThrowMemoCapacity() { throw Exception(kMemoCapacityMessage); }

namespace {

// The next CR or LF in [p, end), or end. Remembers where the next of each lies,
// so a file without any CR costs one memchr for CR in all.
class LineEndFinder {
public:
    LineEndFinder(const char* begin, const char* end)
        : FEnd(end), FCr(Find(begin, '\r')), FLf(Find(begin, '\n')) {}
    const char* Next(const char* p) {
        if (FCr != FEnd && FCr < p)
            FCr = Find(p, '\r');
        if (FLf != FEnd && FLf < p)
            FLf = Find(p, '\n');
        return std::min(FCr, FLf);
    }

private:
    const char* Find(const char* p, char c) {
        auto* hit = static_cast<const char*>(std::memchr(p, c, FEnd - p));
        return hit ? hit : FEnd;
    }
    const char* FEnd;
    const char* FCr;
    const char* FLf;
};

} // namespace

std::shared_ptr<const LineList> LineList::FromBytes(std::string_view text, std::size_t capacity) {
    if (text.size() > capacity || text.size() > kMaxBytes)
        ThrowMemoCapacity();
    std::unique_ptr<char[]> buffer;
    try {
        buffer = std::make_unique_for_overwrite<char[]>(text.size() + 1);
    } catch (const std::bad_alloc&) {
        ThrowMemoCapacity();
    }
    if (!text.empty())
        std::memcpy(buffer.get(), text.data(), text.size());
    return FromBuffer(std::move(buffer), text.size(), capacity);
}

std::shared_ptr<const LineList> LineList::FromBuffer(std::unique_ptr<char[]> buffer,
                                                     std::size_t size, std::size_t capacity) {
    if (size > capacity || size > kMaxBytes)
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
        list->FData = std::make_unique_for_overwrite<char[]>(total + 1);
        list->FStarts.reserve(lines.size() + 1);
        std::size_t at = 0;
        for (auto line : lines) {
            list->FStarts.push_back(static_cast<std::uint32_t>(at));
            if (!line.empty())
                std::memcpy(list->FData.get() + at, line.data(), line.size());
            at += line.size();
            list->FData[at++] = '\n';
            list->FLongest = std::max(list->FLongest, line.size());
        }
        list->FStarts.push_back(static_cast<std::uint32_t>(at));
        list->Classify();
        // The caller states the encoding; a UTF-8 claim is only kept when it holds.
        if (encoding == TextEncoding::Windows1252)
            list->FEncoding = encoding;
        return list;
    } catch (const std::bad_alloc&) {
        ThrowMemoCapacity();
    }
}

// Rewrites every line end as one LF in place and records where each line starts.
void LineList::Index(std::size_t size) {
    char* data = FData.get();
    const char* end = data + size;
    // A guess that is rarely exceeded; pages of the reserve that stay unused are
    // never touched, so the guess costs address space only.
    FStarts.reserve(size / 16 + 16);
    FStarts.push_back(0);
    LineEndFinder finder(data, end);
    std::size_t read = 0;
    std::size_t write = 0;
    while (read < size) {
        const char* eol = finder.Next(data + read);
        std::size_t length = static_cast<std::size_t>(eol - (data + read));
        if (write != read && length != 0)
            std::memmove(data + write, data + read, length);
        read += length;
        write += length;
        FLongest = std::max(FLongest, length);
        if (read < size)
            read += (data[read] == '\r' && read + 1 < size && data[read + 1] == '\n') ? 2 : 1;
        data[write++] = '\n';
        FStarts.push_back(static_cast<std::uint32_t>(write));
    }
}

void LineList::Classify() {
    std::string_view all = Buffer();
    FAscii = true;
    for (std::size_t i = 0; i + 8 <= all.size() && FAscii; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, all.data() + i, 8);
        FAscii = (word & 0x8080808080808080ull) == 0;
    }
    for (std::size_t i = all.size() & ~std::size_t{7}; i < all.size() && FAscii; ++i)
        FAscii = static_cast<unsigned char>(all[i]) < 0x80;
    FEncoding = (FAscii || IsValidUtf8(all)) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

std::size_t LineList::LineAt(std::size_t pos, std::size_t from) const {
    // Hits of a scan come in order and mostly close together: gallop forward
    // from the last line found, then bisect.
    std::size_t lo = from;
    std::size_t step = 1;
    std::size_t hi = lo + step;
    const std::size_t count = Count();
    while (hi < count && FStarts[hi] <= pos) {
        lo = hi;
        step *= 2;
        hi = lo + step;
    }
    hi = std::min(hi, count);
    // FStarts[lo] <= pos < FStarts[hi]
    auto it = std::upper_bound(FStarts.begin() + lo + 1, FStarts.begin() + hi, pos);
    return static_cast<std::size_t>(it - FStarts.begin()) - 1;
}

} // namespace quorvel
