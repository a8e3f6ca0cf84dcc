// An elastic pool: cheap while the services are quiet, never starved by a crowd of idle clients.
#include "services/ServicesThreadPool.h"

#include <algorithm>

#include "services/ServicesLog.h"

ServicesThreadPool::ServicesThreadPool(size_t warm, size_t most)
    : most_(std::max<size_t>(most, 1)) {
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < std::min(warm, most_); ++i) StartThreadLocked();
}

ServicesThreadPool::~ServicesThreadPool() {
    shutdown();
}

void ServicesThreadPool::enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        jobs_.push_back(std::move(job));
        if (idle_ < jobs_.size() && threads_.size() < most_) StartThreadLocked();
    }
    wake_.notify_one();
}

void ServicesThreadPool::shutdown() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        threads.swap(threads_);
    }
    wake_.notify_all();
    for (auto& thread : threads)
        if (thread.joinable()) thread.join();
}

size_t ServicesThreadPool::ThreadCount() {
    std::lock_guard lock(mutex_);
    return threads_.size();
}

void ServicesThreadPool::StartThreadLocked() {
    try {
        threads_.emplace_back([this] { Work(); });
        // Counted as idle from the start, so a burst of jobs does not make a thread each.
        ++idle_;
    } catch (const std::exception& e) {
        // The threads already running go on serving; the job waits for one of them.
        ServicesLog::Warning(std::string("no new worker thread: ") + e.what());
    }
}

void ServicesThreadPool::Work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        --idle_;
        if (jobs_.empty()) return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        lock.lock();
        ++idle_;
    }
}
