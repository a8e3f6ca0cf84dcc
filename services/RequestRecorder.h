// Keeps every request the services received, so tests and people can see what was sent.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

class ServicesStore;

struct RecordedRequest {
    int64_t id = 0;
    // UTC, ISO 8601, the machine's clock (never the pinned one).
    std::string time;
    std::string method;
    std::string path;
    // The raw query text after "?", still escaped; empty when there is none.
    std::string query;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // The status answered; 0 when the connection was dropped without a reply.
    int status = 0;
    // "status", "delay", "drop" when an injected fault shaped the answer, else empty.
    std::string fault;

    std::optional<std::string> Header(std::string_view name) const;
};

// Stored in the services' database (table "recorded_requests"), oldest dropped past a limit.
class RequestRecorder {
public:
    RequestRecorder(ServicesStore& store, size_t limit);

    bool Prepare(std::string* error);
    void Record(RecordedRequest request);
    // In the order received; only paths that start with the prefix ("" for all).
    std::vector<RecordedRequest> List(std::string_view pathPrefix = "") const;
    size_t Clear();

    // id, time, method, path, query, headers (array of [name, value]), bodySize, bodyBase64,
    // bodyHex, bodyText (only for UTF-8 bodies), status, fault.
    static nlohmann::json ToJson(const RecordedRequest& request);

private:
    ServicesStore& store_;
    size_t limit_;
};
