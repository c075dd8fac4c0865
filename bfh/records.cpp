/*
 * Converts the container's three records between their fields and fixed byte layouts, and reads
 * and writes the name inside its field. Each Load takes its values from the offsets its Store
 * writes, so an offset changed in one must change in the other. Magic and version are taken as
 * found, without a test, and the caller's buffer must hold the record's full Size.
 */
#include "bfh/records.h"

#include <algorithm>
#include <cstring>

namespace quorvel {

void BfhHeader::Store(uint8_t* bytes) const {
    std::copy(Magic.begin(), Magic.end(), bytes);
    bytes[3] = Version;
    StoreLittleEndian32(bytes + 4, Crc);
    StoreLittleEndian32(bytes + 8, IvLeft);
    StoreLittleEndian32(bytes + 12, IvRight);
}

BfhHeader BfhHeader::Load(const uint8_t* bytes) {
    BfhHeader h;
    std::copy(bytes, bytes + 3, h.Magic.begin());
    h.Version = bytes[3];
    h.Crc = LoadLittleEndian32(bytes + 4);
    h.IvLeft = LoadLittleEndian32(bytes + 8);
    h.IvRight = LoadLittleEndian32(bytes + 12);
    return h;
}

std::string BfhNameRecord::Name() const {
    // The search stops at index 255, so a field without a zero byte still yields a name of 255
    // characters.
    const auto end = std::find(PlainName.begin(), PlainName.begin() + 255, uint8_t{0});
    return std::string(PlainName.begin(), end);
}

void BfhNameRecord::SetName(const std::string& name) {
    // A name of 300 characters is cut to 255, which puts the zero byte at index 255, the field's
    // last. Bytes after the zero byte keep their former content.
    const size_t length = std::min<size_t>(name.size(), 255);
    std::memcpy(PlainName.data(), name.data(), length);
    PlainName[length] = 0;
}

void BfhNameRecord::Store(uint8_t* bytes) const {
    std::copy(PlainName.begin(), PlainName.end(), bytes);
    StoreLittleEndian32(bytes + 256, static_cast<uint32_t>(PlainSize));
    StoreLittleEndian32(bytes + 260, static_cast<uint32_t>(PlainDate));
}

BfhNameRecord BfhNameRecord::Load(const uint8_t* bytes) {
    BfhNameRecord r;
    std::copy(bytes, bytes + NameField, r.PlainName.begin());
    r.PlainSize = static_cast<int32_t>(LoadLittleEndian32(bytes + 256));
    r.PlainDate = static_cast<int32_t>(LoadLittleEndian32(bytes + 260));
    return r;
}

void BfhLegacyHeader::Store(uint8_t* bytes) const {
    std::copy(Magic.begin(), Magic.end(), bytes);
    bytes[3] = Version;
    // Still encrypted, so copied as raw bytes: 4 + 264 = 268, where Crc begins.
    std::copy(NameRecord.begin(), NameRecord.end(), bytes + 4);
    StoreLittleEndian32(bytes + 268, Crc);
    StoreLittleEndian32(bytes + 272, IvLeft);
    StoreLittleEndian32(bytes + 276, IvRight);
}

BfhLegacyHeader BfhLegacyHeader::Load(const uint8_t* bytes) {
    BfhLegacyHeader h;
    std::copy(bytes, bytes + 3, h.Magic.begin());
    h.Version = bytes[3];
    std::copy(bytes + 4, bytes + 268, h.NameRecord.begin());
    h.Crc = LoadLittleEndian32(bytes + 268);
    h.IvLeft = LoadLittleEndian32(bytes + 272);
    h.IvRight = LoadLittleEndian32(bytes + 276);
    return h;
}

int32_t AppendPadding(uint8_t* data, int32_t length) {
    // Never 0: length 13 gives 1, 2, 3, while length 16 gives a whole block of 8. The buffer
    // therefore needs up to 8 bytes of room past length, which must not be negative.
    const int32_t n = 8 - length % 8;
    for (int32_t i = 0; i < n; ++i)
        data[length + i] = static_cast<uint8_t>(i + 1);
    return n;
}

} // namespace quorvel
