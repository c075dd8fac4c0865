// The container's records and their byte layouts. Every word is stored
// little-endian; Store and Load spell the byte order out, so the structs'
// own memory layout never reaches a file.
#pragma once

#include "cipher/byte_order.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace quorvel {

inline constexpr std::array<uint8_t, 3> kBfhMagic = {0x42, 0x46, 0x48}; // "BFH"

// What a wiped plain file holds just before it is deleted: "BFH" and a zero
// byte. A load that finds it knows the list was already safe in its container.
inline constexpr std::array<uint8_t, 4> kWipeMark = {0x42, 0x46, 0x48, 0x00};

// The unit in which the streams read and write a container's data area.
inline constexpr int32_t kStreamBufferSize = 65536;
// Plain bytes a version-2 check value covers.
inline constexpr int32_t kCheckedPrefix = 256;
// Names tried before a free one is given up: the given name and 1000 more.
inline constexpr int kNameAttempts = 1001;

// Where the data area starts.
inline constexpr int32_t kDataOffsetWithRecord = 280; // versions 0 and 1
inline constexpr int32_t kDataOffsetNoRecord = 16;    // version 2

// Start of every version-1 and version-2 container.
struct BfhHeader {
    static constexpr int32_t Size = 16;
    std::array<uint8_t, 3> Magic = kBfhMagic;
    uint8_t Version = 0;
    uint32_t Crc = 0;
    uint32_t IvLeft = 0;
    uint32_t IvRight = 0;

    bool HasMagic() const { return Magic == kBfhMagic; }
    void Store(uint8_t* bytes) const;
    static BfhHeader Load(const uint8_t* bytes);
};

// The plain file's name, length and date; stored encrypted in versions 0 and 1.
struct BfhNameRecord {
    static constexpr int32_t Size = 264;
    static constexpr int32_t NameField = 256;
    std::array<uint8_t, NameField> PlainName{}; // name, zero byte, random filler
    int32_t PlainSize = 0;
    int32_t PlainDate = 0;

    // The name up to its first zero byte, at most 255 characters.
    std::string Name() const;
    // Puts at most 255 characters and a zero byte over the start of PlainName.
    void SetName(const std::string& name);
    void Store(uint8_t* bytes) const;
    static BfhNameRecord Load(const uint8_t* bytes);
};

// The 280-byte header of a version-0 container, which is only ever read.
struct BfhLegacyHeader {
    static constexpr int32_t Size = 280;
    std::array<uint8_t, 3> Magic = kBfhMagic;
    uint8_t Version = 0;
    std::array<uint8_t, BfhNameRecord::Size> NameRecord{}; // encrypted
    uint32_t Crc = 0;                                      // raw CRC over the plain record
    uint32_t IvLeft = 0;
    uint32_t IvRight = 0;

    void Store(uint8_t* bytes) const;
    static BfhLegacyHeader Load(const uint8_t* bytes);
};

// The in-memory layouts match the file layouts, which keeps the two easy to compare.
static_assert(sizeof(BfhHeader) == BfhHeader::Size && offsetof(BfhHeader, Crc) == 4 &&
              offsetof(BfhHeader, IvLeft) == 8 && offsetof(BfhHeader, IvRight) == 12);
static_assert(sizeof(BfhNameRecord) == BfhNameRecord::Size && offsetof(BfhNameRecord, PlainSize) == 256 &&
              offsetof(BfhNameRecord, PlainDate) == 260);
static_assert(sizeof(BfhLegacyHeader) == BfhLegacyHeader::Size &&
              offsetof(BfhLegacyHeader, NameRecord) == 4 && offsetof(BfhLegacyHeader, Crc) == 268 &&
              offsetof(BfhLegacyHeader, IvLeft) == 272 && offsetof(BfhLegacyHeader, IvRight) == 276);

// Appends the padding 1, 2, ..., n (n = 8 - length mod 8) at data + length; returns n.
int32_t AppendPadding(uint8_t* data, int32_t length);

} // namespace quorvel
