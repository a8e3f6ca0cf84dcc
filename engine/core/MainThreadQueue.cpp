/*
 * Collects work in a mutex-guarded list and runs it in batches, swapping the list out first so the
 * lock is not held while the work runs.
 */
#include "engine/core/MainThreadQueue.h"

#include <mutex>
#include <vector>

#include "engine/log/Log.h"

namespace {
struct QueueState {
    std::mutex mutex;
    std::vector<std::function<void()>> work;
};
QueueState& Q() {
    static QueueState state;
    return state;
}
}  // namespace

void MainThreadQueue::Post(std::function<void()> work) {
    // Calling an empty std::function would throw.
    if (!work) return;
    std::lock_guard lock(Q().mutex);
    Q().work.push_back(std::move(work));
}

void MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(Q().mutex);
        batch.swap(Q().work);
    }
    for (auto& work : batch) {
        // One failing piece of work must not keep the others from running.
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error("main-thread work failed: {}", e.what());
        }
    }
}

size_t MainThreadQueue::Pending() {
    std::lock_guard lock(Q().mutex);
    return Q().work.size();
}

void MainThreadQueue::Clear() {
    // Declared outside the lock, so the dropped work is destroyed after the unlock; a captured
    // object's destructor may then call Post without deadlocking.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(Q().mutex);
        dropped.swap(Q().work);
    }
}
