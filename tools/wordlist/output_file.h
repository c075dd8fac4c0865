#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace quorvel::wordlist {

// A file that appears under its name only when complete: the text goes to a
// temporary file in the target's folder, which commit() flushes to disk and
// renames into place. Without commit() (an error, an exception, SIGINT or
// SIGTERM) the temporary file is removed and an older target stays as it was.
class AtomicOutputFile {
 public:
  explicit AtomicOutputFile(std::string target);
  ~AtomicOutputFile();
  AtomicOutputFile(const AtomicOutputFile&) = delete;
  AtomicOutputFile& operator=(const AtomicOutputFile&) = delete;

  void write(std::string_view text);
  void commit();

 private:
  void discard() noexcept;

  std::string target_;
  std::string temp_;
  std::FILE* file_ = nullptr;
};

}  // namespace quorvel::wordlist
