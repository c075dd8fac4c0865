// A private temporary folder for the file-level fuzz targets, and small file helpers.
#pragma once

#include <string>
#include <vector>

namespace quorvel::fuzzing {

class ScratchFolder {
public:
    ScratchFolder();  // a new folder under the system's temporary folder
    ~ScratchFolder(); // removes it with everything in it
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // With a trailing "/".
    const std::string& Path() const { return FPath; }
    // Removes everything inside, keeps the folder.
    void Empty() const;

private:
    std::string FPath;
};

// The names of the entries in a folder, sorted.
std::vector<std::string> FolderNames(const std::string& folder);
std::string ReadWholeFile(const std::string& fileName);
void WriteWholeFile(const std::string& fileName, const std::string& bytes);

// Prints the message and aborts: how a target reports a broken promise.
[[noreturn]] void Violation(const std::string& message);

} // namespace quorvel::fuzzing
