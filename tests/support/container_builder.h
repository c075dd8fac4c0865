// Containers built byte by byte from the layout with the cipher routines alone:
// an independent second writer to hold the component against, the only writer
// of version 0, and the maker of damaged and hostile containers the component
// would never write.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quorvel::test_kit {

struct ContainerRecipe {
    uint8_t version = 1;
    std::string name = "plain.txt"; // versions 0 and 1; at most 256 bytes are stored
    std::optional<int32_t> size;    // the recorded size; the data's length when unset
    int32_t date = 0x52640000;      // 2021-03-04 00:00:00
    std::string data;
    std::optional<std::string> area; // the plain data area used as is, padding included
    uint32_t ivLeft = 0x01020304;
    uint32_t ivRight = 0x05060708;
    uint8_t filler = 0;        // every byte of the name field not taken by the name
    bool zeroAfterName = true; // the zero byte that ends a name shorter than the field
    bool badCrc = false;       // the check value off by one
};

// The whole container, encrypted under the engine's current key.
std::string BuildContainer(const ContainerRecipe& recipe);

// The data followed by the padding 1, 2, ..., n that fills its last block.
std::string PaddedArea(const std::string& data);
// The bytes CBC-encrypted under the engine's current key (whole blocks only).
std::string EncryptedCopy(std::string bytes, uint32_t ivLeft, uint32_t ivRight);

} // namespace quorvel::test_kit
