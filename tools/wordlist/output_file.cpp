/*
 * Writes a finished list through a temporary file and swaps it in by rename. The constructor
 * creates that file and publishes its path in pendingTemp for the signal handler. Write then fills
 * a stdio buffer, and one Commit ends the object's use. The destructor runs Discard, which does
 * nothing after a successful Commit.
 */
#include "tools/wordlist/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include "tools/wordlist/conversion_error.h"

namespace quorvel::wordlist {

namespace {

// The temporary file that a signal handler removes; one at a time is enough
// for this program.
std::atomic<const char*> pendingTemp{nullptr};

// Restoring the default action and raising the signal again lets the process end by that signal,
// so its parent sees the real cause.
extern "C" void RemovePendingAndDie(int sig) {
    if (const char* path = pendingTemp.load())
        ::unlink(path);
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void InstallSignalCleanup() {
    static const bool installed = [] {
        for (int sig : {SIGINT, SIGTERM, SIGHUP})
            std::signal(sig, RemovePendingAndDie);
        return true;
    }();
    (void)installed;
}

std::string ErrnoText() { return std::strerror(errno); }

} // namespace

AtomicOutputFile::AtomicOutputFile(std::string target) : FTarget(std::move(target)) {
    InstallSignalCleanup();
    // mkstemp overwrites the six X's in place, so it needs a writable buffer ending in a null
    // byte: "de.txt" may become "de.txt.tmp-a1B2c3".
    std::vector<char> name(FTarget.begin(), FTarget.end());
    const std::string suffix = ".tmp-XXXXXX";
    name.insert(name.end(), suffix.begin(), suffix.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        throw ConversionError(FTarget + ": cannot create a temporary file next to it: " + ErrnoText());
    FTemp = name.data();
    pendingTemp.store(FTemp.c_str());
    // mkstemp makes the file private; the list gets the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    FFile = ::fdopen(fd, "wb");
    if (!FFile) {
        // Saved before close and unlink can change errno. Discard is called here because no
        // destructor runs when a constructor throws.
        const std::string why = ErrnoText();
        ::close(fd);
        Discard();
        throw ConversionError(FTarget + ": cannot write: " + why);
    }
}

AtomicOutputFile::~AtomicOutputFile() { Discard(); }

void AtomicOutputFile::Write(std::string_view text) {
    if (std::fwrite(text.data(), 1, text.size(), FFile) != text.size())
        throw ConversionError(FTarget + ": cannot write: " + ErrnoText());
}

void AtomicOutputFile::Commit() {
    // fflush hands the buffer to the system and fsync puts it on disk, both before the rename
    // exposes the new content.
    const bool flushed = std::fflush(FFile) == 0 && ::fsync(::fileno(FFile)) == 0;
    const std::string why = ErrnoText();
    const bool closed = std::fclose(FFile) == 0;
    FFile = nullptr;
    if (!flushed || !closed)
        throw ConversionError(FTarget + ": cannot write: " + (flushed ? ErrnoText() : why));
    if (std::rename(FTemp.c_str(), FTarget.c_str()) != 0)
        throw ConversionError(FTarget + ": cannot rename the finished list into place: " + ErrnoText());
    pendingTemp.store(nullptr);
    FTemp.clear();
}

void AtomicOutputFile::Discard() noexcept {
    if (FFile)
        std::fclose(FFile);
    FFile = nullptr;
    if (!FTemp.empty()) {
        // Withdrawn before clear() changes the string that the handler's pointer refers to.
        pendingTemp.store(nullptr);
        ::unlink(FTemp.c_str());
        FTemp.clear();
    }
}

} // namespace quorvel::wordlist
