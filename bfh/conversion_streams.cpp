/*
 * Reads end at a fixed size, and a one-time check runs ahead of the first write or resize.
 */
#include "bfh/conversion_streams.h"

#include <algorithm>

namespace quorvel {

int32_t TFixedSizeStream::Read(void* buffer, int32_t count) {
    // A seek may leave the position past FSize; the count is then 0, not negative.
    const int32_t left = std::max(FSize - FInner.Position(), 0);
    return FInner.Read(buffer, std::min(count, left));
}

int32_t TFixedSizeStream::Seek(int32_t offset, SeekOrigin origin) {
    if (origin == soEnd)
        return FInner.Seek(FSize + offset, soBeginning);
    return FInner.Seek(offset, origin);
}

int32_t TCheckedOutputStream::Write(const void* buffer, int32_t count) {
    CheckOnce();
    return FInner.Write(buffer, count);
}

void TCheckedOutputStream::SetSize(int32_t size) {
    CheckOnce();
    FInner.SetSize(size);
}

void TCheckedOutputStream::CheckOnce() {
    if (!FBeforeFirstWrite)
        return;
    const auto check = std::move(FBeforeFirstWrite);
    // A moved-from std::function has no specified state, so it is emptied explicitly, before a
    // check that may throw.
    FBeforeFirstWrite = nullptr;
    check();
}

} // namespace quorvel
