// Readable forms for checking what the component writes: bytes as hex, and the
// shape of the names it makes up for containers.
#pragma once

#include <string>

namespace quorvel::test_kit {

// "42 46 48 01": lower-case pairs, one space between.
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

// Eight of 0-9 and A-F, then ".BFH".
inline bool IsRandomContainerName(const std::string& name) {
    return name.size() == 12 && name.substr(8) == ".BFH" && name.find_first_not_of("0123456789ABCDEF") == 8;
}

} // namespace quorvel::test_kit
