// Handlers added to long-lived Actions by an object that may go first: each is removed when
// the object clears its list (or is destroyed), so no handler outlives what it captured.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/events/Action.h"

class ActionSubscriptions {
public:
    ActionSubscriptions() = default;
    ActionSubscriptions(const ActionSubscriptions&) = delete;
    ActionSubscriptions& operator=(const ActionSubscriptions&) = delete;
    ~ActionSubscriptions() { Clear(); }

    // `action` must outlive this list, or the list must be cleared first.
    template <class... Args, class Handler>
    void Add(Action<Args...>& action, Handler&& handler) {
        const uint64_t token = action.Add(std::forward<Handler>(handler));
        removers_.push_back([&action, token] { action.Remove(token); });
    }
    void Clear() {
        auto removers = std::move(removers_);
        removers_.clear();
        for (auto& remove : removers) remove();
    }
    bool Empty() const { return removers_.empty(); }

private:
    std::vector<std::function<void()>> removers_;
};
