/*
 * Folds the buffer byte by byte into an all-ones register, so leading zero bytes change the
 * result.
 */
#include "cipher/crc.h"

namespace quorvel {

uint32_t Crc32Buffer(const void* buffer, int32_t length) {
    if (length <= 0)
        return 0;
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    uint32_t reg = 0xFFFFFFFFu;
    for (int32_t i = 0; i < length; ++i)
        reg = Crc32Update(bytes[i], reg);
    return reg ^ 0xFFFFFFFFu;
}

} // namespace quorvel
