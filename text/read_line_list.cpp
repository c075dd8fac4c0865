/*
 * Loads a file into a LineList with one buffer: the stream fills a PageBuffer, which then moves
 * into LineList::FromBuffer to be split in place.
 */
#include "text/read_line_list.h"

#include "platform/filestream.h"

#include <new>

namespace quorvel {

std::shared_ptr<const LineList> ReadLineList(const std::string& fileName, std::size_t capacity) {
    PageBuffer buffer;
    std::size_t size = 0;
    {
        TFileStream stream(fileName, fmOpenRead | fmShareDenyNone);
        std::int32_t streamSize = stream.Size();
        // A size of zero or below counts as empty, giving a list with no lines.
        size = streamSize > 0 ? static_cast<std::size_t>(streamSize) : 0;
        if (size > capacity || size > LineList::kMaxBytes)
            ThrowMemoCapacity();
        try {
            buffer = PageBuffer(size + 1);
        } catch (const std::bad_alloc&) {
            ThrowMemoCapacity();
        }
        stream.ReadBuffer(buffer.Data(), static_cast<std::int32_t>(size));
    }
    return LineList::FromBuffer(std::move(buffer), size, capacity);
}

} // namespace quorvel
