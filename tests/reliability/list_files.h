// Word lists on disk for the reliability tests: a scratch folder, a made-up list,
// and the one question every test asks afterwards: is the list still there?
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quorvel::reliability {

// A new empty folder, in memory where the machine offers it (the faults here are
// injected or come from kills, so no real disk is needed and fsync stays cheap).
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // With a trailing "/".
    const std::string& Path() const { return FPath; }
    void Empty() const;

private:
    std::string FPath;
};

// Makes the folder the working folder for its lifetime (the load cycle uses bare names).
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& folder);
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    std::string FPrevious;
};

// About `bytes` bytes of "word<TAB>translation" lines ending in CR LF, ASCII only.
std::string MakeWordList(size_t bytes, uint32_t seed);

std::string ReadFile(const std::string& fileName);
void WriteFile(const std::string& fileName, const std::string& bytes);
// Entry names, sorted.
std::vector<std::string> Listing(const std::string& folder);
std::string Describe(const std::vector<std::string>& names);

// Decrypted in memory by the component (no file operation, so no injected fault
// reaches it): a container that restores to exactly these bytes and this size.
bool DecryptsTo(const std::string& container, const std::string& list);
// Some file in the folder holds the list, as plain bytes or as a container.
bool ListSurvives(const std::string& folder, const std::string& list);

} // namespace quorvel::reliability
