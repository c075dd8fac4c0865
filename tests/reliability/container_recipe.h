// Hand-made containers, byte by byte from the layout with the cipher routines
// alone: damaged and hostile ones the component would never write, and version 0,
// which nothing writes. Shared by the reliability tests and the fuzz targets.
#pragma once

#include "cipher/blowfish.h"
#include "cipher/crc.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace quorvel::recipe {

struct Container {
    uint8_t version = 1;
    std::string name = "plain.txt";   // versions 0 and 1; up to 256 bytes
    std::optional<int32_t> size;      // recorded size; the data's length when unset
    uint32_t date = 0x52640000;       // 2021-03-04 00:00:00
    std::string data;
    std::optional<std::string> area;  // plain data area used as is (padding included)
    uint32_t ivLeft = 0x01020304;
    uint32_t ivRight = 0x05060708;
    bool badCrc = false;              // check value off by one
};

inline void PutWord(std::string& out, size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i)
        out[at + i] = static_cast<char>(value >> (8 * i));
}

// The data followed by the ascending padding 1..n.
inline std::string Padded(const std::string& data) {
    std::string area = data;
    const size_t n = 8 - data.size() % 8;
    for (size_t i = 1; i <= n; ++i)
        area += static_cast<char>(i);
    return area;
}

inline std::string Encrypted(std::string bytes, uint32_t left, uint32_t right) {
    BlowfishEncryptCBC(bytes.data(), static_cast<int32_t>(bytes.size()), left, right);
    return bytes;
}

inline std::string PlainRecord(const Container& c) {
    std::string record(264, '\0');
    std::copy_n(c.name.begin(), std::min<size_t>(c.name.size(), 256), record.begin());
    PutWord(record, 256, static_cast<uint32_t>(c.size.value_or(static_cast<int32_t>(c.data.size()))));
    PutWord(record, 260, c.date);
    return record;
}

// Under the engine's current state.
inline std::string Build(const Container& c) {
    const std::string area = Encrypted(c.area.value_or(Padded(c.data)), c.ivLeft, c.ivRight);
    const uint32_t bump = c.badCrc ? 1 : 0;
    std::string head;
    if (c.version == 0) {
        const std::string record = PlainRecord(c);
        uint32_t crc = 0;
        for (const char byte : record)
            crc = Crc32Update(static_cast<uint8_t>(byte), crc);
        head = std::string("BFH\0", 4) + Encrypted(record, c.ivLeft, c.ivRight) + std::string(12, '\0');
        PutWord(head, 268, crc + bump);
        PutWord(head, 272, c.ivLeft);
        PutWord(head, 276, c.ivRight);
        return head + area;
    }
    head = std::string("BFH") + static_cast<char>(c.version) + std::string(12, '\0');
    uint32_t crc = 0;
    if (c.version == 1) {
        const std::string record = PlainRecord(c);
        crc = Crc32Buffer(record.data(), 256);
        head += Encrypted(record, c.ivLeft, c.ivRight);
    } else {
        crc = Crc32Buffer(c.data.data(), static_cast<int32_t>(std::min<size_t>(c.data.size(), 256)));
    }
    PutWord(head, 4, crc + bump);
    PutWord(head, 8, c.ivLeft);
    PutWord(head, 12, c.ivRight);
    return head + area;
}

} // namespace quorvel::recipe
