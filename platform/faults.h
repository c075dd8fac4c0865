// Test-only fault seam. Every file operation of the platform layer asks it first;
// an armed seam makes one chosen operation fail the way a full disk or a failing
// device would:
//   Open, Create        -> EFOpenError / EFCreateError as for a missing file
//   Read                -> EIO, EReadError "Stream read error"
//   Write               -> a short write (ENOSPC), so WriteBuffer raises "Stream write error"
//   SetSize             -> EWriteError "Stream write error"
//   Rename, Delete      -> false
//   SetDate             -> false
//   Flush               -> EStreamError "Cannot flush file %s"; FolderFlush -> false
// Disarmed, a check costs one relaxed atomic load, one relaxed add and a branch.
//
// A recorder, when set, is told of every operation that changed a file or made
// it durable, after it went through: what a power cut could undo, and what the
// flushes make sure of. Unset, telling it costs one relaxed atomic load.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

enum class FileOp { Open, Create, Read, Write, SetSize, Rename, Delete, SetDate, Flush, FolderFlush };

namespace faults {

// The n-th operation from now fails (1 = the very next one); once, unless sticky,
// in which case that one and every later operation (of the same kind) fail too.
void FailAt(uint64_t n, bool sticky = false);
// The n-th operation of the given kind from now fails.
void FailAt(uint64_t n, FileOp only, bool sticky = false);
// No more failures; also clears Failed() and restarts Count().
void Disarm();
// Operations seen since the last FailAt or Disarm, failed ones included; after
// FailAt(n, only) just those of that kind. FailAt(UINT64_MAX, kind) counts without failing.
uint64_t Count();
// The kind of the first operation made to fail since the last FailAt, if any.
std::optional<FileOp> Failed();
const char* Name(FileOp op);

// Asked by the platform layer before each operation: true means "fail this one".
bool Hit(FileOp op);

// One operation as the recorder sees it. Open and Create tie Handle to Name (an
// existing file that Create empties keeps its identity); Write puts Bytes at
// offset; SetSize cuts or extends to offset; Flush makes the handle's file
// durable; Rename moves Name to newName; Delete removes name; FolderFlush makes
// the entries of the folder Name ("" the working one) durable.
struct FileEvent {
    FileOp op = FileOp::Open;
    int handle = -1;
    std::string name;
    std::string newName;
    int64_t offset = 0;
    std::string bytes;
};
using Recorder = std::function<void(const FileEvent&)>;

// Sets the recorder (an empty one stops recording). It may be called from a
// conversion's helper thread; set it only while no conversion runs.
void Record(Recorder recorder);
// Told by the platform layer of each recorded operation that went through.
void Note(FileOp op, int handle, const std::string& name = {}, const std::string& newName = {},
          int64_t offset = 0, std::string_view bytes = {});

} // namespace faults
} // namespace quorvel
