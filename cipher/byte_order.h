// Little-endian 32-bit loads and stores on byte buffers of any alignment. Written
// bytewise so they mean the same on every host; compilers turn them into one
// plain load or store on little-endian machines.
#pragma once

#include <cstdint>

namespace quorvel {

inline uint32_t LoadLittleEndian32(const unsigned char* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

inline void StoreLittleEndian32(unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

}  // namespace quorvel
