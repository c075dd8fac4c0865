// Command line of quorvel-lookup.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quorvel::lookup_tool {

enum class Command { Lookup, Help, Version };

struct Options {
    Command command = Command::Lookup;
    // The pair as given to --pair or --language: a file stem or a language name.
    std::optional<std::string> pair;
    bool all = false;
    bool firstOnly = false;
    // The term's lines only, without those of its dictionary forms.
    bool exact = false;
    // Lines per pair at most.
    std::optional<std::size_t> max;
    std::optional<std::string> dataFolder;
    // The TERM words joined by one blank, as if typed into the search box.
    std::u16string term;
};

// Throws std::invalid_argument with a message for the user on a bad command line.
Options ParseOptions(const std::vector<std::string>& args);

extern const char* const kUsage;

// UTF-8 to UTF-16, appended to out; false when bytes are not well-formed UTF-8.
bool DecodeUtf8(const std::string& bytes, std::u16string& out);

} // namespace quorvel::lookup_tool
