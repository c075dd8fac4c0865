// Whole-file reads and writes and folder listings, for setting files up and
// checking them byte for byte. Each throws std::runtime_error when it fails.
#pragma once

#include <string>
#include <vector>

namespace quorvel::test_kit {

std::string ReadWholeFile(const std::string& name);
// Replaces the file's contents, or makes it.
void WriteWholeFile(const std::string& name, const std::string& bytes);
// The names of the entries in a folder, sorted.
std::vector<std::string> SortedNames(const std::string& folder);
// Whether anything (a file, a folder, a link's target) is there under name.
bool Exists(const std::string& name);

} // namespace quorvel::test_kit
