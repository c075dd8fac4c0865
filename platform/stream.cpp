/*
 * Supplies a size query built on seeking, all-or-error transfers on top of the partial ones, and a
 * memory stream made of one vector and one position. That position may lie past the last byte: a
 * read there returns 0, and a write fills the gap with zeros. Write and Seek work out the new
 * position in 64 bits and check it before changing anything.
 */
#include "platform/stream.h"

#include "platform/exceptions.h"
#include "platform/stream_messages.h"

#include <algorithm>
#include <cstring>

namespace quorvel {

int32_t TStream::Size() {
    // Finding the end moves the position, so it is remembered and put back.
    const int32_t position = Seek(0, soCurrent);
    const int32_t size = Seek(0, soEnd);
    Seek(position, soBeginning);
    return size;
}

void TStream::ReadBuffer(void* buffer, int32_t count) {
    if (count != 0 && Read(buffer, count) != count)
        throw EReadError(SReadError);
}

void TStream::WriteBuffer(const void* buffer, int32_t count) {
    if (count != 0 && Write(buffer, count) != count)
        throw EWriteError(SWriteError);
}

int32_t TMemoryStream::Read(void* buffer, int32_t count) {
    const int64_t available = static_cast<int64_t>(FBytes.size()) - FPosition;
    // Past the end, available is negative and the clamp makes it 0.
    const int32_t n = static_cast<int32_t>(std::clamp<int64_t>(available, 0, std::max(count, 0)));
    if (n > 0)
        std::memcpy(buffer, FBytes.data() + FPosition, static_cast<size_t>(n));
    FPosition += n;
    return n;
}

int32_t TMemoryStream::Write(const void* buffer, int32_t count) {
    if (count <= 0)
        return 0;
    const int64_t end = static_cast<int64_t>(FPosition) + count;
    // Nothing is stored; WriteBuffer turns this 0 into EWriteError.
    if (end > INT32_MAX)
        return 0;
    // With 3 bytes and position 5, writing 2 grows the vector to 7, and bytes 3 and 4 become 0.
    if (end > static_cast<int64_t>(FBytes.size()))
        FBytes.resize(static_cast<size_t>(end));
    std::memcpy(FBytes.data() + FPosition, buffer, static_cast<size_t>(count));
    FPosition = static_cast<int32_t>(end);
    return count;
}

int32_t TMemoryStream::Seek(int32_t offset, SeekOrigin origin) {
    int64_t base = 0;
    if (origin == soCurrent)
        base = FPosition;
    else if (origin == soEnd)
        base = static_cast<int64_t>(FBytes.size());
    const int64_t target = base + offset;
    if (target < 0 || target > INT32_MAX)
        throw EStreamError(SSeekError);
    FPosition = static_cast<int32_t>(target);
    return FPosition;
}

void TMemoryStream::SetSize(int32_t size) {
    if (size < 0)
        throw EWriteError(SWriteError);
    FBytes.resize(static_cast<size_t>(size));
    FPosition = std::min(FPosition, size);
}

} // namespace quorvel
