// A string-keyed event bus: listen, stop listening, emit by name with an optional payload.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

using EventListener = std::function<void(const std::any& payload)>;

class EventBus {
public:
    // Returns a token for StopListening. Listeners run in the order they were added.
    static uint64_t StartListening(const std::string& eventName, EventListener listener);
    static uint64_t StartListening(const std::string& eventName, std::function<void()> listener);
    static void StopListening(const std::string& eventName, uint64_t token);
    // A listener removed during an emit is not called afterwards; one added during an emit
    // waits for the next one.
    static void Emit(const std::string& eventName, const std::any& payload = {});
    static size_t ListenerCount(const std::string& eventName);
    static void Clear();

private:
    struct Entry {
        uint64_t token;
        EventListener listener;
    };
    static std::map<std::string, std::vector<Entry>>& Listeners();
};
