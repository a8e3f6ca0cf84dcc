/*
 * Delivers string-named events to the listeners registered under that name. Tokens come from one
 * counter shared by all names, and Emit collects them first, then finds each listener again just
 * before calling it. Listeners may therefore add, remove or clear during delivery. The shared map
 * has no lock, so callers must keep their calls from overlapping across threads.
 */
#include "engine/events/EventBus.h"

#include <algorithm>

namespace {
uint64_t nextToken = 1;
}

std::map<std::string, std::vector<EventBus::Entry>>& EventBus::Listeners() {
    static std::map<std::string, std::vector<Entry>> listeners;
    return listeners;
}

uint64_t EventBus::StartListening(const std::string& eventName, EventListener listener) {
    uint64_t token = nextToken++;
    Listeners()[eventName].push_back({token, std::move(listener)});
    return token;
}

// The wrapper drops the payload, so both kinds of listener share one list and one order.
uint64_t EventBus::StartListening(const std::string& eventName, std::function<void()> listener) {
    return StartListening(eventName, [l = std::move(listener)](const std::any&) { l(); });
}

void EventBus::StopListening(const std::string& eventName, uint64_t token) {
    auto it = Listeners().find(eventName);
    if (it == Listeners().end()) return;
    auto& list = it->second;
    // An unknown token changes nothing, and an emptied list stays in the map with a count of 0.
    list.erase(
        std::remove_if(list.begin(), list.end(), [token](auto& e) { return e.token == token; }),
        list.end());
}

void EventBus::Emit(const std::string& eventName, const std::any& payload) {
    auto it = Listeners().find(eventName);
    if (it == Listeners().end()) return;
    // Tokens stay usable when a listener's StartListening makes the vector reallocate; iterators
    // would not.
    std::vector<uint64_t> tokens;
    for (auto& e : it->second) tokens.push_back(e.token);
    for (uint64_t token : tokens) {
        // Look the listener up again: an earlier one may have removed it (or emptied the map).
        auto found = Listeners().find(eventName);
        if (found == Listeners().end()) return;
        auto& list = found->second;
        auto e =
            std::find_if(list.begin(), list.end(), [token](auto& x) { return x.token == token; });
        if (e == list.end()) continue;
        EventListener call = e->listener;  // the listener may remove itself while running
        call(payload);
    }
}

size_t EventBus::ListenerCount(const std::string& eventName) {
    auto it = Listeners().find(eventName);
    return it == Listeners().end() ? 0 : it->second.size();
}

void EventBus::Clear() {
    Listeners().clear();
}
