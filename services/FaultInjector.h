// Faults the services inject on purpose, per path prefix: an error status, a slow reply, or a
// connection dropped without any reply, for a number of requests or until cleared.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

struct Fault {
    int64_t id = 0;
    // Requests whose path starts with this are affected ("/" for all but the admin ones).
    std::string path;
    // 0: answer normally (after the delay); otherwise answer this status with `body`.
    int status = 0;
    std::string body;
    std::string contentType;
    int delayMs = 0;
    // Close the connection without a reply (after the delay).
    bool drop = false;
    // Handle the request first (its effects are kept), then answer with the fault: the client
    // cannot tell that its request was taken.
    bool afterHandling = false;
    // Requests left to affect; nothing means until cleared.
    std::optional<int> remaining;

    nlohmann::json ToJson() const;
    // From the admin endpoint's JSON: {"path", "status", "body", "contentType", "delayMs",
    // "drop", "afterHandling", "count"}; nothing, with `error` set, when the description does not
    // make sense.
    static std::optional<Fault> FromJson(const nlohmann::json& json, std::string* error);
};

class FaultInjector {
public:
    // Returns the id given to the fault.
    int64_t Add(Fault fault);
    // Every fault, or those of exactly this prefix; returns how many went.
    size_t Clear(std::optional<std::string> path = std::nullopt);
    std::vector<Fault> List() const;
    // The fault that applies to a request on this path, counted as used: the longest matching
    // prefix wins, the earliest added among equals. A fault whose count runs out goes away.
    std::optional<Fault> Take(std::string_view path);

private:
    mutable std::mutex mutex_;
    std::vector<Fault> faults_;
    int64_t nextId_ = 1;
};
