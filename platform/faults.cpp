/*
 * Counts file operations, decides which of them fail and hands completed ones to a recorder. Arm
 * sets the plan, Hit advances the counters and compares the position with the target, and Count
 * and Failed report the outcome. The plan sits in plain variables, published to Hit through the
 * atomic armed flag.
 */
#include "platform/faults.h"

#include <atomic>

namespace quorvel::faults {
namespace {

std::atomic<bool> armed{false};
std::atomic<uint64_t> seen{0};
// Read only while armed; written only by FailAt/Disarm (test thread).
uint64_t target = 0; // position in the counted sequence that fails
bool filtered = false;
FileOp kind = FileOp::Open;
bool persistent = false;
uint64_t matching = 0; // operations of the chosen kind seen since arming
std::optional<FileOp> failed;

std::atomic<bool> recording{false};
Recorder recorder;

void Arm(uint64_t n, bool filter, FileOp only, bool sticky) {
    armed.store(false, std::memory_order_relaxed);
    target = n;
    filtered = filter;
    kind = only;
    persistent = sticky;
    matching = 0;
    failed.reset();
    seen.store(0, std::memory_order_relaxed);
    // Raised last, with release order, so a Hit that sees the flag up also sees the whole new
    // plan. With n 0 it stays down.
    armed.store(n != 0, std::memory_order_release);
}

} // namespace

void FailAt(uint64_t n, bool sticky) { Arm(n, false, FileOp::Open, sticky); }
void FailAt(uint64_t n, FileOp only, bool sticky) { Arm(n, true, only, sticky); }

void Disarm() {
    armed.store(false, std::memory_order_relaxed);
    failed.reset();
    seen.store(0, std::memory_order_relaxed);
}

uint64_t Count() {
    // Disarm leaves filtered as it was, so armed is tested too; otherwise the old matching count
    // would still be returned.
    if (armed.load(std::memory_order_acquire) && filtered)
        return matching;
    return seen.load(std::memory_order_relaxed);
}
std::optional<FileOp> Failed() { return failed; }

const char* Name(FileOp op) {
    switch (op) {
    case FileOp::Open:
        return "open";
    case FileOp::Create:
        return "create";
    case FileOp::Read:
        return "read";
    case FileOp::Write:
        return "write";
    case FileOp::SetSize:
        return "set size";
    case FileOp::Rename:
        return "rename";
    case FileOp::Delete:
        return "delete";
    case FileOp::SetDate:
        return "set date";
    case FileOp::Flush:
        return "flush";
    case FileOp::FolderFlush:
        return "folder flush";
    }
    return "?";
}

bool Hit(FileOp op) {
    const uint64_t n = seen.fetch_add(1, std::memory_order_relaxed) + 1;
    if (!armed.load(std::memory_order_acquire))
        return false;
    uint64_t position = n;
    if (filtered) {
        if (op != kind)
            return false;
        position = ++matching;
    }
    // With target 3, positions 1 and 2 pass and 3 fails; 4 and later fail only when persistent.
    const bool fail = persistent ? position >= target : position == target;
    if (fail && !failed)
        failed = op;
    return fail;
}

void Record(Recorder r) {
    recording.store(false, std::memory_order_relaxed);
    recorder = std::move(r);
    // An empty recorder leaves the flag down, so Note does not call an empty std::function, which
    // would throw.
    recording.store(static_cast<bool>(recorder), std::memory_order_release);
}

void Note(FileOp op, int handle, const std::string& name, const std::string& newName, int64_t offset,
          std::string_view bytes) {
    if (recording.load(std::memory_order_acquire))
        recorder(FileEvent{op, handle, name, newName, offset, std::string(bytes)});
}

} // namespace quorvel::faults
