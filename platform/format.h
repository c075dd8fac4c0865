#pragma once

#include <cstdint>
#include <string>

namespace quorvel {

// Upper-case hexadecimal, at least digits long (leading zeros kept).
std::string IntToHex(uint32_t value, int digits);

} // namespace quorvel
