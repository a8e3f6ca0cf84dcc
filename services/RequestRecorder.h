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
    // As received, except that credentials are fingerprinted (see RecordRedaction.h).
    std::vector<std::pair<std::string, std::string>> headers;
    // At most the recorder's body limit, secret JSON members hidden.
    std::string body;
    // The size of the body as received, and whether the record keeps less of it.
    size_t bodySize = 0;
    bool bodyTruncated = false;
    // The status answered; 0 when the connection was dropped without a reply.
    int status = 0;
    // "status", "delay", "drop" when an injected fault shaped the answer, else empty.
    std::string fault;

    std::optional<std::string> Header(std::string_view name) const;
};

// Stored in the services' database (table "recorded_requests"), oldest dropped past a limit of
// rows, each body cut to a limit of bytes, and no secret kept: whatever a client posts, the
// record stays small and harmless to show.
class RequestRecorder {
public:
    RequestRecorder(ServicesStore& store, size_t limit, size_t bodyLimit);

    bool Prepare(std::string* error);
    // Keeps the request with `body` cut and redacted, its credential headers fingerprinted.
    // Returns its id (0 when it could not be stored).
    int64_t Record(RecordedRequest request, std::string_view body);
    // The status answered, for a request recorded before it was handled.
    void SetStatus(int64_t id, int status);
    // In the order received; only paths that start with the prefix ("" for all), only ids
    // after `afterId`, at most `count` of them (0: all).
    std::vector<RecordedRequest> List(std::string_view pathPrefix = "", int64_t afterId = 0,
                                      size_t count = 0) const;
    size_t Clear();

    // id, time, method, path, query, headers (array of [name, value]), bodySize (as received),
    // bodyTruncated, bodyBase64, bodyHex, bodyText (only for UTF-8 bodies), status, fault.
    static nlohmann::json ToJson(const RecordedRequest& request);

private:
    ServicesStore& store_;
    size_t limit_;
    size_t bodyLimit_;
};
