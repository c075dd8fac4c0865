#include "platform/filestream.h"

#include "platform/exceptions.h"
#include "platform/faults.h"
#include "platform/format.h"
#include "platform/stream_messages.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel {
namespace {

constexpr uint16_t kAccessMask = 0x0003;
constexpr uint16_t kShareMask = 0x00F0;

// Share modes are advisory flock locks. flock belongs to the open file
// description, so a second open of the same file in this very process conflicts
// just as another process would: "shared with nobody" takes LOCK_EX, "sharing
// reading and writing with everyone" LOCK_SH, both without waiting.
bool TakeShareLock(int fd, uint16_t share) {
    int operation = 0;
    if (share == fmShareExclusive)
        operation = LOCK_EX;
    else if (share == fmShareDenyNone)
        operation = LOCK_SH;
    else
        return true;
    int rc;
    do
        rc = ::flock(fd, operation | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    return rc == 0;
}

// O_NONBLOCK keeps a FIFO under the name from stalling the open; only regular
// files are streams here, never a folder or a device. O_NOFOLLOW: a name that is
// a link is refused, so nothing is ever read, written or wiped outside the folder
// the name points into. A created file starts private (0600).
int OpenRegular(const std::string& name, int flags) {
    const int fd = ::open(name.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0600);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A file left under the name (an old work file) may be readable by others or be
// a second name of another file; emptying that would destroy someone's data.
bool MakePrivateAndSingle(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_nlink > 1)
        return false;
    return (st.st_mode & 07777) == 0600 || ::fchmod(fd, 0600) == 0;
}

} // namespace

bool FileState::SameFile(const FileState& other) const {
    return device == other.device && inode == other.inode;
}

bool FileState::Unchanged(const FileState& other) const {
    return SameFile(other) && size == other.size && modified == other.modified;
}

bool NameLeadsTo(const std::string& name, const FileState& state) {
    struct stat st {};
    return ::lstat(name.c_str(), &st) == 0 && st.st_dev == state.device && st.st_ino == state.inode;
}

TFileStream::TFileStream(const std::string& fileName, uint16_t mode) : FFileName(fileName) {
    const uint16_t share = mode & kShareMask;
    if ((mode & fmCreate) == fmCreate) {
        const auto fail = [&] {
            if (FHandle >= 0)
                ::close(FHandle);
            throw EFCreateError(FormatMessage(SFCreateError, fileName));
        };
        if (faults::Hit(FileOp::Create))
            fail();
        // No O_TRUNC: the lock comes first, so a create refused by someone else's
        // lock leaves their file as it was.
        FHandle = OpenRegular(fileName, O_RDWR | O_CREAT);
        if (FHandle < 0 || !TakeShareLock(FHandle, share) || !MakePrivateAndSingle(FHandle) ||
            ::ftruncate(FHandle, 0) != 0)
            fail();
        faults::Note(FileOp::Create, FHandle, fileName);
        return;
    }
    const auto fail = [&] {
        if (FHandle >= 0)
            ::close(FHandle);
        throw EFOpenError(FormatMessage(SFOpenError, fileName));
    };
    if (faults::Hit(FileOp::Open))
        fail();
    int flags = O_RDONLY;
    if ((mode & kAccessMask) == fmOpenWrite)
        flags = O_WRONLY;
    else if ((mode & kAccessMask) == fmOpenReadWrite)
        flags = O_RDWR;
    FHandle = OpenRegular(fileName, flags);
    if (FHandle < 0 || !TakeShareLock(FHandle, share))
        fail();
    faults::Note(FileOp::Open, FHandle, fileName);
}

TFileStream::~TFileStream() {
    if (FHandle >= 0)
        ::close(FHandle);
}

int32_t TFileStream::Read(void* buffer, int32_t count) {
    count = static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX - FPosition));
    if (count <= 0)
        return 0;
    if (faults::Hit(FileOp::Read))
        throw EReadError(SReadError); // as read() failing with EIO
    auto* p = static_cast<char*>(buffer);
    int32_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(FHandle, p + done, static_cast<size_t>(count - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            FPosition = ::lseek(FHandle, 0, SEEK_CUR);
            throw EReadError(SReadError);
        }
        if (n == 0)
            break;
        done += static_cast<int32_t>(n);
    }
    FPosition += done;
    return done;
}

int32_t TFileStream::Write(const void* buffer, int32_t count) {
    // A file never grows past the 32-bit positions; the write comes up short instead.
    count = static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX - FPosition));
    if (count <= 0)
        return 0;
    if (faults::Hit(FileOp::Write))
        count /= 2; // the disk fills up half-way, as write() ending with ENOSPC
    const auto* p = static_cast<const char*>(buffer);
    int32_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(FHandle, p + done, static_cast<size_t>(count - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<int32_t>(n);
    }
    if (done > 0)
        faults::Note(FileOp::Write, FHandle, {}, {}, FPosition,
                     std::string_view(p, static_cast<size_t>(done)));
    FPosition += done;
    return done;
}

int32_t TFileStream::Seek(int32_t offset, SeekOrigin origin) {
    if (origin == soCurrent && offset == 0)
        return static_cast<int32_t>(FPosition);
    int whence = SEEK_SET;
    if (origin == soCurrent)
        whence = SEEK_CUR;
    else if (origin == soEnd)
        whence = SEEK_END;
    const off_t target = ::lseek(FHandle, offset, whence);
    if (target < 0 || target > INT32_MAX) {
        if (target >= 0)
            ::lseek(FHandle, FPosition, SEEK_SET);
        throw EStreamError(SSeekError);
    }
    FPosition = target;
    return static_cast<int32_t>(target);
}

int32_t TFileStream::Size() {
    struct stat st {};
    if (::fstat(FHandle, &st) != 0)
        throw EReadError(SReadError);
    // Larger files lie outside 32-bit streams; refusing them beats silently
    // working on a cut-off part.
    if (st.st_size > INT32_MAX)
        throw EStreamError(FormatMessage(SFileTooLarge, FFileName));
    return static_cast<int32_t>(st.st_size);
}

void TFileStream::SetSize(int32_t size) {
    if (size < 0 || faults::Hit(FileOp::SetSize) || ::ftruncate(FHandle, size) != 0)
        throw EWriteError(SWriteError);
    faults::Note(FileOp::SetSize, FHandle, {}, {}, size);
    if (FPosition > size)
        Seek(size, soBeginning);
}

FileState TFileStream::State() const {
    struct stat st {};
    if (::fstat(FHandle, &st) != 0)
        throw EReadError(SReadError);
    FileState state;
    state.device = st.st_dev;
    state.inode = st.st_ino;
    state.size = st.st_size;
    state.modified = int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
    state.permissions = st.st_mode & 0777;
    state.links = st.st_nlink;
    return state;
}

void TFileStream::SetPermissions(uint32_t permissions) {
    if (::fchmod(FHandle, permissions & 0777) != 0)
        throw EStreamError(FormatMessage(SModeError, FFileName));
}

void TFileStream::StartWriteback(int64_t offset, int64_t length) {
    // Only a hint: a failure here shows again, and counts, at the flush.
    (void)::sync_file_range(FHandle, offset, length, SYNC_FILE_RANGE_WRITE);
}

void TFileStream::Flush() {
    if (faults::Hit(FileOp::Flush) || ::fsync(FHandle) != 0)
        throw EStreamError(FormatMessage(SFlushError, FFileName));
    faults::Note(FileOp::Flush, FHandle);
}

void TFileStream::FlushData() {
    if (faults::Hit(FileOp::Flush) || ::fdatasync(FHandle) != 0)
        throw EStreamError(FormatMessage(SFlushError, FFileName));
    faults::Note(FileOp::Flush, FHandle);
}

} // namespace quorvel
