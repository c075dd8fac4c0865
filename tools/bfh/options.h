// Command line of quorvel-bfh.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quorvel::bfh_tool {

enum class Command { Encrypt, Decrypt, Info, Help, Version };

struct Options {
    Command command = Command::Help;
    bool fast = false;
    bool randomName = false;
    std::optional<std::string> keywordFile;
    std::vector<std::string> files;
};

// Throws std::invalid_argument with a message for the user on a bad command line.
Options ParseOptions(const std::vector<std::string>& args);

inline constexpr size_t kMaxKeyword = 255;

// The keyword file's bytes with one trailing LF or CRLF dropped. Throws
// std::runtime_error when it cannot be read, is not a regular file, or holds
// nothing or more than kMaxKeyword bytes.
std::string ReadKeywordFile(const std::string& fileName);

extern const char* const kUsage;

} // namespace quorvel::bfh_tool
