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

} // namespace quorvel
