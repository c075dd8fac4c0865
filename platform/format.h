// Text made for messages and names: hexadecimal digits, and a value put in
// place of "%s".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvel {

// Upper-case hexadecimal, at least digits long (leading zeros kept).
std::string IntToHex(uint32_t value, int digits);

// Puts arg in place of the first "%s" of format.
inline std::string FormatMessage(std::string_view format, std::string_view arg) {
    std::string out(format);
    if (auto at = out.find("%s"); at != std::string::npos)
        out.replace(at, 2, arg);
    return out;
}

} // namespace quorvel
