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
    // Called once on the calling thread and once on each helper that is free in
    // time, all at once; the job shares its work out itself, and whoever comes
    // takes what is left.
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

    // Runs `job` on the calling thread and offers it to every helper; returns once
    // the caller and every helper that took it up are done with it. The job must
    // therefore be complete whenever the caller's own Run() returns, however many
    // helpers joined in. Returns false at once, running nothing, while another
    // thread has the pool; that caller then does its work alone.
    bool TryRun(HelperJob& job);

private:
    explicit HelperPool(int helpers);
    void HelperLoop();

    std::mutex FCaller; // held by the one thread whose job is running
    std::mutex FLock;   // guards the fields below
    std::condition_variable FWake;
    std::condition_variable FDone;
    HelperJob* FJob = nullptr; // the job on offer; nullptr once its caller is done
    uint64_t FGeneration = 0;  // one more for every job handed out
    int FActive = 0;           // helpers inside the current job
    int FHelperCount = 0;
    int FOwnerPid = 0;
};

} // namespace quorvel::cipher_detail
