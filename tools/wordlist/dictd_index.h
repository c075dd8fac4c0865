#pragma once
// One line of a dictd .index file: headword TAB offset TAB length, the two
// numbers in dictd's base-64 digits.
#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvel::wordlist {

struct IndexEntry {
    std::string_view key; // the index's headword
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

// Empty when the line is not of that form.
std::optional<IndexEntry> ParseIndexLine(std::string_view line);

// The database's own entries ("00-database-info", "00databaseinfo", ...).
bool IsMetadataKey(std::string_view key);

} // namespace quorvel::wordlist
