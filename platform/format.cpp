/*
 * Builds hexadecimal digits from the lowest up and spells control bytes out with them.
 */
#include "platform/format.h"

namespace quorvel {

std::string IntToHex(uint32_t value, int digits) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    // The body runs once even for 0, which gives "0"; value 0x1B with 4 digits is padded to
    // "001B".
    do {
        out.insert(out.begin(), hex[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    if (static_cast<int>(out.size()) < digits)
        out.insert(0, static_cast<size_t>(digits) - out.size(), '0');
    return out;
}

std::string Printable(std::string_view text) {
    std::string out;
    for (const unsigned char c : text) {
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
            out += "\\x" + IntToHex(c, 2);
        else
            out += static_cast<char>(c);
    }
    return out;
}

} // namespace quorvel
