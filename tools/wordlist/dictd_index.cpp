/*
 * Splits an index line from its right end and decodes the two numbers, most significant digit
 * first. One bad digit or missing field rejects the line. The entry's key is a view into the
 * caller's line and must not outlive it.
 */
#include "tools/wordlist/dictd_index.h"

namespace quorvel::wordlist {

namespace {

int DigitValue(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

std::optional<std::uint64_t> DecodeNumber(std::string_view digits) {
    // Ten digits already reach 2^60, far beyond any dictionary.
    if (digits.empty() || digits.size() > 10)
        return std::nullopt;
    // Ten digits of six bits fill 60 bits, so the value cannot overflow. "BA" gives 1 * 64 + 0 =
    // 64.
    std::uint64_t value = 0;
    for (char c : digits) {
        const int d = DigitValue(c);
        if (d < 0)
            return std::nullopt;
        value = value * 64 + static_cast<std::uint64_t>(d);
    }
    return value;
}

} // namespace

std::optional<IndexEntry> ParseIndexLine(std::string_view line) {
    // The numbers are the last two fields, so a tab inside a headword does no harm.
    const size_t lengthTab = line.rfind('\t');
    // A tab at position 0 must be refused here: lengthTab - 1 would wrap round and the next search
    // would find the same tab again.
    if (lengthTab == std::string_view::npos || lengthTab == 0)
        return std::nullopt;
    const size_t offsetTab = line.rfind('\t', lengthTab - 1);
    if (offsetTab == std::string_view::npos)
        return std::nullopt;
    const auto offset = DecodeNumber(line.substr(offsetTab + 1, lengthTab - offsetTab - 1));
    const auto length = DecodeNumber(line.substr(lengthTab + 1));
    if (!offset || !length)
        return std::nullopt;
    // The key may be empty, when the line starts with the offset's tab.
    return IndexEntry{line.substr(0, offsetTab), *offset, *length};
}

bool IsMetadataKey(std::string_view key) {
    return key.starts_with("00-database") || key.starts_with("00database");
}

} // namespace quorvel::wordlist
