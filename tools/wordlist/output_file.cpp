#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include "conversion_error.h"

namespace quorvel::wordlist {

namespace {

// The temporary file that a signal handler removes; one at a time is enough
// for this program.
std::atomic<const char*> pendingTemp{nullptr};

extern "C" void removePendingAndDie(int sig) {
  if (const char* path = pendingTemp.load()) ::unlink(path);
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void installSignalCleanup() {
  static const bool installed = [] {
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) std::signal(sig, removePendingAndDie);
    return true;
  }();
  (void)installed;
}

std::string errnoText() { return std::strerror(errno); }

}  // namespace

AtomicOutputFile::AtomicOutputFile(std::string target) : target_(std::move(target)) {
  installSignalCleanup();
  std::vector<char> name(target_.begin(), target_.end());
  const std::string suffix = ".tmp-XXXXXX";
  name.insert(name.end(), suffix.begin(), suffix.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) throw ConversionError(target_ + ": cannot create a temporary file next to it: " + errnoText());
  temp_ = name.data();
  pendingTemp.store(temp_.c_str());
  // mkstemp makes the file private; the list gets the usual permissions.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  file_ = ::fdopen(fd, "wb");
  if (!file_) {
    const std::string why = errnoText();
    ::close(fd);
    discard();
    throw ConversionError(target_ + ": cannot write: " + why);
  }
}

AtomicOutputFile::~AtomicOutputFile() { discard(); }

void AtomicOutputFile::write(std::string_view text) {
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size())
    throw ConversionError(target_ + ": cannot write: " + errnoText());
}

void AtomicOutputFile::commit() {
  const bool flushed = std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
  const std::string why = errnoText();
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!flushed || !closed) throw ConversionError(target_ + ": cannot write: " + (flushed ? errnoText() : why));
  if (std::rename(temp_.c_str(), target_.c_str()) != 0)
    throw ConversionError(target_ + ": cannot rename the finished list into place: " + errnoText());
  pendingTemp.store(nullptr);
  temp_.clear();
}

void AtomicOutputFile::discard() noexcept {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (!temp_.empty()) {
    pendingTemp.store(nullptr);
    ::unlink(temp_.c_str());
    temp_.clear();
  }
}

}  // namespace quorvel::wordlist
