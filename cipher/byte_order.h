// Little-endian 32-bit loads and stores on byte buffers of any alignment.
// memcpy keeps them free of aliasing and alignment trouble and compiles to one
// plain move; a big-endian host swaps the bytes.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace quorvel {

inline uint32_t SwapBytes32(uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0x0000FF00u) | ((v << 8) & 0x00FF0000u) | (v << 24);
}

inline uint32_t LoadLittleEndian32(const unsigned char* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big)
        v = SwapBytes32(v);
    return v;
}

inline void StoreLittleEndian32(unsigned char* p, uint32_t v) {
    if constexpr (std::endian::native == std::endian::big)
        v = SwapBytes32(v);
    std::memcpy(p, &v, sizeof v);
}

} // namespace quorvel
