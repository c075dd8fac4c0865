#pragma once
// Small dictd dictionaries written by the tests themselves: an index and
// gzip data from a table of entries.
#include <filesystem>
#include <string>
#include <utility>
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

// The symbols of one side of an Apertium pair as lt-print writes them: one
// character (all bytes of a UTF-8 sequence), or a tag "<n>".
std::vector<std::string> ApertiumSymbols(const std::string& side);

// An Apertium transducer section as lt-print prints it, in which each pair
// ("girl<n>", "chico<n><f>") is a path of its own from state 0: its left
// symbols against ε, then ε against its right symbols.
std::string ApertiumSection(const std::vector<std::pair<std::string, std::string>>& pairs);

// Writes to `bin` a compiled Apertium analyser that reads each written form
// as its analysis ("kloa", "klo<n><f><sg><def>"), compiled by lttoolbox's
// lt-comp from a dictionary written beside it. Throws std::runtime_error
// when lt-comp fails.
void WriteAnalyser(const std::filesystem::path& bin,
                   const std::vector<std::pair<std::string, std::string>>& forms);

} // namespace quorvel::test_kit
