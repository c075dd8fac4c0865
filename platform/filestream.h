// A byte stream over an operating-system file, with the open and share modes of
// the component library.
#pragma once

#include "platform/stream.h"

#include <cstdint>
#include <string>

namespace quorvel {

// Access: one of these ...
constexpr uint16_t fmCreate = 0xFF00; // create, or empty an existing file; read and write
constexpr uint16_t fmOpenRead = 0x0000;
constexpr uint16_t fmOpenWrite = 0x0001;
constexpr uint16_t fmOpenReadWrite = 0x0002;
// ... combined with one of these.
constexpr uint16_t fmShareCompat = 0x0000;    // no lock at all
constexpr uint16_t fmShareExclusive = 0x0010; // shared with nobody
constexpr uint16_t fmShareDenyNone = 0x0040;  // sharing reading and writing with everyone

// What a conversion remembers of an open file: which file it is, and enough to
// notice that someone changed it meanwhile.
struct FileState {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modified = 0;     // last write, nanoseconds since the epoch
    uint32_t permissions = 0; // rwx bits for owner, group and others
    uint64_t links = 0;       // names the file has

    bool SameFile(const FileState& other) const;
    // The same file, with the same size and last-write time.
    bool Unchanged(const FileState& other) const;
};

// Whether name itself (not what a link under it points to) is the file that
// state was taken from.
bool NameLeadsTo(const std::string& name, const FileState& state);

class TFileStream : public TStream {
public:
    // Raises EFOpenError "Cannot open file %s" or, with fmCreate, EFCreateError
    // "Cannot create file %s", with the file name as passed. Only regular files
    // are opened, and never through a link. fmCreate makes a new file 0600 and
    // refuses to empty a file under the name that has a second name.
    TFileStream(const std::string& fileName, uint16_t mode);
    ~TFileStream() override;

    int32_t Read(void* buffer, int32_t count) override;
    int32_t Write(const void* buffer, int32_t count) override;
    int32_t Seek(int32_t offset, SeekOrigin origin) override;
    int32_t Size() override;
    void SetSize(int32_t size) override;
    void StartWriteback(int64_t offset, int64_t length) override;

    int Handle() const { return FHandle; }
    const std::string& FileName() const { return FFileName; }
    FileState State() const;
    // Sets the rwx bits; raises EStreamError "Cannot set the mode of file %s".
    void SetPermissions(uint32_t permissions);
    // Makes the written bytes durable (fsync); raises EStreamError "Cannot flush file %s".
    void Flush();
    // The same for the bytes and the size alone, not the file's times (fdatasync):
    // for an overwrite in place it spares the file system a journal commit.
    void FlushData();

private:
    std::string FFileName;
    int FHandle = -1;
    int64_t FPosition = 0; // cached: each stream has its own open file description
};

} // namespace quorvel
