// Text made for messages and names: hexadecimal digits, a value put in place
// of "%s", and control characters escaped for a terminal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvel {

// Upper-case hexadecimal, at least digits long (leading zeros kept).
std::string IntToHex(uint32_t value, int digits);

// Text for a terminal message: control characters escaped as \x1B, since they
// would act on the terminal (0x9B starts a command sequence as ESC [ does).
std::string Printable(std::string_view text);

// Puts arg in place of the first "%s" of format.
inline std::string FormatMessage(std::string_view format, std::string_view arg) {
    std::string out(format);
    if (auto at = out.find("%s"); at != std::string::npos)
        out.replace(at, 2, arg);
    return out;
}

} // namespace quorvel
