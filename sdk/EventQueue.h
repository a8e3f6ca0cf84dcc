// The SDK's queue of analytics events waiting for upload: first in, first out, safe to use
// from any thread. Each event remembers the journal segment that holds its copy on disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>

#include "sdk/EventItem.h"

struct QueuedEvent {
    EventItem item;
    // The journal segment of its copy; 0 when it has none.
    uint64_t segment = 0;
};

class EventQueue {
public:
    void Enqueue(QueuedEvent event);
    bool TryDequeue(QueuedEvent& out);
    size_t Count() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::deque<QueuedEvent> events_;
};
