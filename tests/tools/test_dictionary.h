#pragma once
// Small dictd dictionaries written by the tests themselves: an index and
// gzip data from a table of entries.
#include <filesystem>
#include <string>
#include <vector>

namespace quorvel::test_kit {

struct DictEntry {
    std::string key;  // the index's headword
    std::string text; // the entry as the data holds it, headword line first
};

struct DictFiles {
    std::string index;
    std::string data;
};

// Writes `name`.index and `name`.dict.dz into `dir`, the entries in table
// order in the data and sorted by key in the index.
DictFiles WriteDictionary(const std::filesystem::path& dir, const std::string& name,
                          const std::vector<DictEntry>& entries);

} // namespace quorvel::test_kit
