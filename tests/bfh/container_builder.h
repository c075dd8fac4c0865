// Builds containers byte by byte, straight from the layout, with the cipher
// routines alone: an independent second writer to hold the component against,
// and the only writer of version 0.
#pragma once

#include "cipher/blowfish.h"
#include "cipher/crc.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace quorvel::testing {

// Turns a recipe into finished container bytes: the data is padded and encrypted, a header for the
// chosen version is laid out, and the two are joined. Versions other than 2 also carry an
// encrypted 264-byte record with name, size and date, chained from the same start values as the
// data. Encryption uses whatever key the cipher routines currently hold, so the keyword must be in
// place before building.
struct Recipe {
    uint8_t version = 1;
    std::string name = "plain.txt";
    int32_t size = -1; // -1: the data's length
    int32_t date = 0x52640000;
    std::string data;
    uint32_t ivLeft = 0x01020304;
    uint32_t ivRight = 0x05060708;
    uint8_t filler = 0; // every filler byte of the name field
    bool zeroAfterName = true;
    // Encrypted as it stands, with no padding added, which lets a test store a wrong padding.
    std::string plainArea; // replaces data + padding when not empty
};

// Overwrites four existing bytes, lowest first, so the string must already reach at + 4.
inline void PutLE32(std::string& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
}

inline std::string EncryptedFrom(std::string bytes, uint32_t left, uint32_t right) {
    BlowfishEncryptCBC(bytes.data(), static_cast<int32_t>(bytes.size()), left, right);
    return bytes;
}

inline std::string PlainDataArea(const std::string& data) {
    std::string area = data;
    // n runs from 1 to 8, so there is always padding: 3 bytes get 1 2 3 4 5, and 16 bytes get a
    // full extra block. The last byte tells how many to drop.
    const size_t n = 8 - data.size() % 8;
    for (size_t i = 1; i <= n; ++i)
        area += static_cast<char>(i);
    return area;
}

inline std::string PlainRecord(const Recipe& r) {
    std::string record(264, static_cast<char>(r.filler));
    std::copy(r.name.begin(), r.name.end(), record.begin());
    if (r.zeroAfterName && r.name.size() < 256)
        record[r.name.size()] = '\0';
    PutLE32(record, 256, static_cast<uint32_t>(r.size < 0 ? static_cast<int32_t>(r.data.size()) : r.size));
    PutLE32(record, 260, static_cast<uint32_t>(r.date));
    return record;
}

inline std::string BuildContainer(const Recipe& r) {
    const std::string area =
        EncryptedFrom(r.plainArea.empty() ? PlainDataArea(r.data) : r.plainArea, r.ivLeft, r.ivRight);
    std::string head;
    if (r.version == 0) {
        const std::string plain = PlainRecord(r);
        // Version 0 sums all 264 plain record bytes from a register of 0 and stores the result
        // behind the record.
        uint32_t raw = 0;
        for (const char c : plain)
            raw = Crc32Update(static_cast<uint8_t>(c), raw);
        head = std::string("BFH") + '\0' + EncryptedFrom(plain, r.ivLeft, r.ivRight) + std::string(12, '\0');
        PutLE32(head, 268, raw);
        PutLE32(head, 272, r.ivLeft);
        PutLE32(head, 276, r.ivRight);
    } else {
        head = std::string("BFH") + static_cast<char>(r.version) + std::string(12, '\0');
        uint32_t crc;
        if (r.version == 2) {
            crc = Crc32Buffer(r.data.data(), static_cast<int32_t>(std::min<size_t>(r.data.size(), 256)));
        } else {
            const std::string plain = PlainRecord(r);
            // Covers the name field alone, filler included, but not the size and date.
            crc = Crc32Buffer(plain.data(), 256);
            head += EncryptedFrom(plain, r.ivLeft, r.ivRight);
        }
        PutLE32(head, 4, crc);
        PutLE32(head, 8, r.ivLeft);
        PutLE32(head, 12, r.ivRight);
    }
    return head + area;
}

// Eight of 0-9 and A-F, then ".BFH".
inline bool IsRandomContainerName(const std::string& name) {
    // The length test comes first because substr(8) throws on a name shorter than 8.
    return name.size() == 12 && name.substr(8) == ".BFH" &&
           name.find_first_not_of("0123456789ABCDEF") == 8;
}

inline std::string Hex(const std::string& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (const unsigned char c : bytes) {
        if (!out.empty())
            out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

} // namespace quorvel::testing
