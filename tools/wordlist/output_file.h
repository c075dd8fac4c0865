#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace quorvel::wordlist {

// A file that appears under its name only when complete: the text goes to a
// temporary file in the target's folder, which Commit() flushes to disk and
// renames into place. Without Commit() (an error, an exception, SIGINT or
// SIGTERM) the temporary file is removed and an older target stays as it was.
class AtomicOutputFile {
public:
    explicit AtomicOutputFile(std::string target);
    ~AtomicOutputFile();
    AtomicOutputFile(const AtomicOutputFile&) = delete;
    AtomicOutputFile& operator=(const AtomicOutputFile&) = delete;

    void Write(std::string_view text);
    void Commit();

private:
    void Discard() noexcept;

    std::string FTarget;
    std::string FTemp;
    std::FILE* FFile = nullptr;
};

} // namespace quorvel::wordlist
