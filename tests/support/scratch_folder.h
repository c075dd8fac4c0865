// A private folder for one test or one fuzz run, removed with everything in it.
#pragma once

#include <string>
#include <vector>

namespace quorvel::test_kit {

struct ScratchOptions {
    // The folder to make it in; empty: the system's temporary folder ($TMPDIR or /tmp).
    std::string where;
    // Makes it the working folder while the object lives (for code that uses bare
    // names); the previous working folder comes back afterwards.
    bool enter = false;
};

class ScratchFolder {
public:
    ScratchFolder();
    explicit ScratchFolder(const ScratchOptions& options);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // With a trailing "/", so Path() + name is a file in it.
    const std::string& Path() const { return FPath; }
    std::string operator/(const std::string& name) const { return FPath + name; }
    // The entries' names, sorted.
    std::vector<std::string> Names() const;
    // Removes everything inside and keeps the folder.
    void Empty() const;

private:
    std::string FPath;
    std::string FPrevious; // the working folder to go back to; empty when not entered
};

} // namespace quorvel::test_kit
