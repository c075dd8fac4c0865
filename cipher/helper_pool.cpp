// The helper threads: start-up, the wait for work, and handing one job to all.

#include "cipher/helper_pool.h"

#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>
#include <thread>

namespace quorvel::cipher_detail {

namespace {

constexpr int kMaxHelpers = 15;

// Cores this process may run on, which a CPU mask (taskset, a container) can
// make fewer than the machine has.
int UsableCores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return CPU_COUNT(&set);
    return static_cast<int>(std::thread::hardware_concurrency());
}

} // namespace

HelperPool* HelperPool::ForThisProcess() {
    // Never deleted: a helper may still be waiting on the pool's condition
    // variable while static objects are destroyed at exit.
    static HelperPool* const pool = []() -> HelperPool* {
        const int helpers = std::min(UsableCores() - 1, kMaxHelpers);
        if (helpers <= 0)
            return nullptr;
        auto* created = new HelperPool(helpers);
        return created->FHelperCount > 0 ? created : nullptr;
    }();
    if (pool == nullptr || pool->FOwnerPid != getpid())
        return nullptr;
    return pool;
}

HelperPool::HelperPool(int helpers) : FOwnerPid(getpid()) {
    // Helpers inherit the signal mask of the thread that starts them; with every
    // signal blocked there, signals keep going to the program's own threads.
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    try {
        for (int i = 0; i < helpers; ++i) {
            std::thread(&HelperPool::HelperLoop, this).detach();
            ++FHelperCount;
        }
    } catch (const std::system_error&) {
        // Fewer threads than cores still help; none means the caller works alone.
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

void HelperPool::HelperLoop() {
    uint64_t seen = 0;
    std::unique_lock lock(FLock);
    for (;;) {
        FWake.wait(lock, [&] { return FGeneration != seen; });
        seen = FGeneration;
        HelperJob* job = FJob;
        if (job == nullptr)
            continue; // woke too late: the caller has finished that job and taken it back
        ++FActive;
        lock.unlock();
        job->Run();
        lock.lock();
        if (--FActive == 0)
            FDone.notify_one();
    }
}

bool HelperPool::TryRun(HelperJob& job) {
    std::unique_lock caller(FCaller, std::try_to_lock);
    if (!caller.owns_lock())
        return false;
    {
        std::lock_guard lock(FLock);
        FJob = &job;
        ++FGeneration;
    }
    FWake.notify_all();
    job.Run();
    // The job lives in the caller's frame. Helpers that have not picked it up yet
    // never will (on a busy machine one may not get a core for a while), and
    // those that have are waited for.
    std::unique_lock lock(FLock);
    FJob = nullptr;
    FDone.wait(lock, [this] { return FActive == 0; });
    return true;
}

} // namespace quorvel::cipher_detail
