// The reads and writes of one conversion, run on a helper thread in exactly the
// order they are queued, while the calling thread works the cipher on other
// buffers. Keeping the order keeps every rule of in-place conversion (no byte
// written before the byte it replaces has been read) and every failure where
// it was.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace quorvel {

class TIoPipeline {
public:
    // Unthreaded, each operation runs at once on the caller's thread: for small
    // streams, where starting a thread costs more than it saves.
    explicit TIoPipeline(bool threaded);
    // Drops what is still queued and waits for the operation under way.
    ~TIoPipeline();
    TIoPipeline(const TIoPipeline&) = delete;
    TIoPipeline& operator=(const TIoPipeline&) = delete;

    // Queues an operation and returns its ticket (1, 2, ...).
    uint64_t Queue(std::function<void()> operation);
    // Waits until the operation with this ticket has run. Raises what an
    // operation raised; the operations queued after a failed one never run.
    void WaitFor(uint64_t ticket);
    // Waits until everything queued has run.
    void Drain() { WaitFor(FQueued); }

private:
    void Run();

    std::mutex FLock;
    std::condition_variable FChanged;
    std::deque<std::function<void()>> FWaiting;
    uint64_t FQueued = 0;
    uint64_t FDone = 0;
    std::exception_ptr FError;
    bool FStop = false;
    std::thread FThread;
};

} // namespace quorvel
