// Internal to the cipher library: a few helper threads, one for each core beyond
// the caller's, that run one job at a time alongside the calling thread.
//
// The threads are started on first use and kept for the life of the process;
// between jobs they wait on a condition variable and never run anything else.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace quorvel::cipher_detail {

class HelperJob {
public:
    // Called once on every helper and once on the calling thread, all at the same
    // time; the job shares its work out itself.
    virtual void Run() noexcept = 0;

protected:
    ~HelperJob() = default;
};

class HelperPool {
public:
    // The process's pool; nullptr where helpers would not help (one usable core)
    // or cannot be had (no thread could be started, or this is a forked child,
    // which has none of its parent's threads).
    static HelperPool* ForThisProcess();

    int HelperCount() const { return FHelperCount; }

    // Runs `job` on every helper and on the calling thread and returns once all
    // of them are done with it. Returns false at once, running nothing, while
    // another thread has the pool; that caller then does its work alone.
    bool TryRun(HelperJob& job);

private:
    explicit HelperPool(int helpers);
    void HelperLoop();

    std::mutex FCaller;  // held by the one thread whose job is running
    std::mutex FLock;    // guards the fields below
    std::condition_variable FWake;
    std::condition_variable FDone;
    HelperJob* FJob = nullptr;
    uint64_t FGeneration = 0;  // one more for every job handed out
    int FBusy = 0;             // helpers not yet done with the current job
    int FHelperCount = 0;
    int FOwnerPid = 0;
};

}  // namespace quorvel::cipher_detail
