/*
 * Runs queued operations one at a time in queue order, on a helper thread or, without one, inside
 * Queue itself. FLock guards what both threads share, and FChanged wakes worker and waiting caller
 * alike.
 */
#include "bfh/io_pipeline.h"

namespace quorvel {

TIoPipeline::TIoPipeline(bool threaded) {
    if (threaded)
        FThread = std::thread([this] { Run(); });
}

TIoPipeline::~TIoPipeline() {
    if (!FThread.joinable())
        return;
    {
        std::lock_guard<std::mutex> hold(FLock);
        FStop = true;
        // Dropping the backlog leaves join at most one running operation to wait for.
        FWaiting.clear();
    }
    FChanged.notify_all();
    FThread.join();
}

uint64_t TIoPipeline::Queue(std::function<void()> operation) {
    if (!FThread.joinable()) {
        operation();
        return ++FQueued;
    }
    {
        std::lock_guard<std::mutex> hold(FLock);
        FWaiting.push_back(std::move(operation));
        ++FQueued;
    }
    FChanged.notify_all();
    return FQueued;
}

void TIoPipeline::WaitFor(uint64_t ticket) {
    if (!FThread.joinable())
        return;
    std::unique_lock<std::mutex> hold(FLock);
    // Operations finish in order, so a count serves as ticket: with FDone at 2, ticket 3 still
    // waits.
    FChanged.wait(hold, [&] { return FError || FDone >= ticket; });
    if (FError)
        std::rethrow_exception(FError);
}

void TIoPipeline::Run() {
    std::unique_lock<std::mutex> hold(FLock);
    for (;;) {
        FChanged.wait(hold, [&] { return FStop || !FWaiting.empty(); });
        if (FStop)
            return;
        std::function<void()> operation = std::move(FWaiting.front());
        FWaiting.pop_front();
        if (FError)
            continue; // after a failure nothing more runs
        // Released during the operation so that the caller can queue more meanwhile.
        hold.unlock();
        std::exception_ptr error;
        try {
            operation();
        } catch (...) {
            error = std::current_exception();
        }
        hold.lock();
        // A failed operation never raises FDone; its waiter wakes through FError instead.
        if (error)
            FError = error;
        else
            ++FDone;
        FChanged.notify_all();
    }
}

} // namespace quorvel
