#pragma once
// Scratch folders, small file helpers and running the converter for the tests.
#include <filesystem>
#include <string>
#include <vector>

namespace quorvel::test {

// A fresh folder under the system's temporary folder, removed with the object.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& Path() const { return FPath; }
    std::filesystem::path operator/(const std::string& name) const { return FPath / name; }

private:
    std::filesystem::path FPath;
};

std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, const std::string& bytes);
std::vector<std::string> FileNames(const std::filesystem::path& dir);

struct RunResult {
    int exitCode = -1; // -1 when the program did not end normally
    std::string errorOutput;
};

// Runs `program` with `args` (no shell involved) and collects its stderr.
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args);

} // namespace quorvel::test
