// The server's workers: one thread per open connection, made on demand up to a cap, so that
// idle kept-alive connections cannot hold every worker while a new request waits.
#pragma once

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class ServicesThreadPool : public httplib::TaskQueue {
public:
    // `warm` threads start at once; more are made while every thread is busy, up to `most`.
    ServicesThreadPool(size_t warm, size_t most);
    ~ServicesThreadPool() override;

    void enqueue(std::function<void()> job) override;
    // Runs what is queued, then joins every thread.
    void shutdown() override;

    size_t ThreadCount();

private:
    void StartThreadLocked();
    void Work();

    size_t most_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    size_t idle_ = 0;
    bool stopping_ = false;
};
