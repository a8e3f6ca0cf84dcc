// A multicast callback list: subscribers run in the order they were added.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

template <class... Args>
class Action {
public:
    using Callback = std::function<void(Args...)>;

    uint64_t Add(Callback callback) {
        uint64_t token = ++nextToken_;
        entries_.push_back({token, std::move(callback)});
        return token;
    }
    void Remove(uint64_t token) {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                      [token](auto& e) { return e.token == token; }),
                       entries_.end());
    }
    // Whether the subscriber of this token is still in the list.
    bool Contains(uint64_t token) const {
        return std::any_of(entries_.begin(), entries_.end(),
                           [token](auto& e) { return e.token == token; });
    }
    void Clear() { entries_.clear(); }
    bool Empty() const { return entries_.empty(); }
    size_t Count() const { return entries_.size(); }

    // A subscriber removed while the list runs is not called afterwards.
    void Invoke(Args... args) {
        std::vector<uint64_t> tokens;
        for (auto& e : entries_) tokens.push_back(e.token);
        for (uint64_t t : tokens) {
            auto it = std::find_if(entries_.begin(), entries_.end(),
                                   [t](auto& e) { return e.token == t; });
            if (it == entries_.end()) continue;
            Callback call = it->callback;
            call(args...);
        }
    }

    // The same, but a subscriber that throws is passed over and the others still run (for
    // class-wide events whose listeners the raiser does not know).
    void InvokeCatching(Args... args) {
        std::vector<uint64_t> tokens;
        for (auto& e : entries_) tokens.push_back(e.token);
        for (uint64_t t : tokens) {
            auto it = std::find_if(entries_.begin(), entries_.end(),
                                   [t](auto& e) { return e.token == t; });
            if (it == entries_.end()) continue;
            Callback call = it->callback;
            try {
                call(args...);
            } catch (...) {
            }
        }
    }

private:
    struct Entry {
        uint64_t token;
        Callback callback;
    };
    std::vector<Entry> entries_;
    uint64_t nextToken_ = 0;
};
