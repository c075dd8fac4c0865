// CRC-32 of IEEE 802.3 (reflected, polynomial 0xEDB88320): the table step on its
// own, and the standard check value of a buffer.
#pragma once

#include <cstdint>

namespace quorvel {

// Constant data: entry n is n put through eight reflected division steps.
extern const uint32_t Crc32Table[256];

// One table step: folds `value` into `reg`. No start value, no final inversion;
// a register of 0 stays 0 under zero bytes.
inline uint32_t Crc32Update(uint8_t value, uint32_t reg) {
    return Crc32Table[(reg ^ value) & 0xFF] ^ (reg >> 8);
}

// The standard CRC-32 of `length` bytes (start 0xFFFFFFFF, final inversion);
// 0 for a length of 0 or below. The length is not checked against the buffer.
uint32_t Crc32Buffer(const void* buffer, int32_t length);

} // namespace quorvel
