/*
 * Gives a fuzz target its own folder on disk: the constructor makes it, Empty clears it and the
 * destructor takes it away, while the free functions list, read and write files by path. A failed
 * creation, open or write ends in Violation, which aborts, so callers have no error code to test.
 */
#include "fuzz/scratch_folder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace quorvel::fuzzing {

ScratchFolder::ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "quorvel-fuzz-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so pattern holds the real name only after
    // this call.
    if (!::mkdtemp(pattern.data()))
        Violation("cannot create a scratch folder");
    FPath = pattern + "/";
}

ScratchFolder::~ScratchFolder() {
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    std::error_code ignored;
    fs::remove_all(FPath, ignored);
}

void ScratchFolder::Empty() const {
    for (const auto& entry : fs::directory_iterator(FPath))
        fs::remove_all(entry.path());
}

std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadWholeFile(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        Violation("cannot read " + fileName);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteWholeFile(const std::string& fileName, const std::string& bytes) {
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        Violation("cannot write " + fileName);
}

void Violation(const std::string& message) {
    std::fprintf(stderr, "\n*** %s\n", message.c_str());
    std::fflush(stderr);
    std::abort();
}

} // namespace quorvel::fuzzing
