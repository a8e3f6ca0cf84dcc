// A locked deque: events are few per frame, so a mutex costs nothing worth saving.
#include "sdk/EventQueue.h"

void EventQueue::Enqueue(QueuedEvent event) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
}

bool EventQueue::TryDequeue(QueuedEvent& out) {
    std::lock_guard lock(mutex_);
    if (events_.empty()) return false;
    out = std::move(events_.front());
    events_.pop_front();
    return true;
}

size_t EventQueue::Count() const {
    std::lock_guard lock(mutex_);
    return events_.size();
}

void EventQueue::Clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
}
