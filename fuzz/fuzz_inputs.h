// How the fuzz targets read their input beyond raw container bytes, and how the
// seed writer lays seeds out in the same shape.
#pragma once

#include "tests/support/container_builder.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace quorvel::test_kit {

// DecryptFile: an input that starts with 'N' describes a container instead of
// being one, so the target reaches the restore with every kind of recorded name
// (a CRC-checked, encrypted field the fuzzer could hardly hit by mutating):
//   'N', version % 3, name length (255: one more byte, odd = 256 bytes and no
//   zero byte), the name, a signed size difference, the data.
inline constexpr char kRecipeMark = 'N';
ContainerRecipe ParseRecipe(const uint8_t* data, size_t size);
std::string EncodeRecipe(uint8_t version, const std::string& name, int8_t sizeDelta, const std::string& data);

// Round trip: flags (1 named, 2 in place, 4 keyword, 8 and 16 stretch), a stretch byte,
// [keyword length, keyword], [name length, name], then the plain bytes. Stretched
// plain data is repeated to 65520 + stretch bytes, across the 64 KiB chunks.
struct RoundTrip {
    bool named = false;
    bool inPlace = false;
    bool keyed = false;
    bool stretch = false;
    uint8_t stretchBy = 0;
    std::string keyword; // 1..56 bytes when keyed
    std::string name;
    std::string plain;
};
RoundTrip ParseRoundTrip(const uint8_t* data, size_t size);
std::string EncodeRoundTrip(const RoundTrip& input);

} // namespace quorvel::test_kit
