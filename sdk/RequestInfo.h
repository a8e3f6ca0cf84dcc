// One request of an SDK client: address, method, body and content type, and its conversion to
// the engine's HTTP request with the SDK's headers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/net/HttpMessage.h"

class RequestInfo {
public:
    static constexpr const char* kJson = "application/json";
    static constexpr const char* kMessagePack = "application/x-msgpack";

    RequestInfo(std::string url, std::string method,
                std::function<void(const std::string&)> callback = nullptr);

    std::string uri;
    std::string method;
    std::function<void(const std::string&)> callback;
    std::string bodyRaw;
    std::string contentType = kJson;
    int32_t timeout = 5;

    const std::string& GetApiUrl() const { return uri; }
    void SetBodyRaw(std::string bytes) { bodyRaw = std::move(bytes); }
    void SetContentType(std::string type) { contentType = std::move(type); }
    void SetMessagePackContentType() { contentType = kMessagePack; }
    void SetTimeout(int32_t seconds) { timeout = seconds; }
    // The body as text for JSON bodies only; "" otherwise, so binary bodies never reach a log.
    std::string GetDataString() const;

    // The engine request: method, address, time-out, raw body when there is one, then the
    // headers "Authorization" ("Bearer " + token, only with a token), "Content-Type" (always)
    // and "PackageName".
    HttpRequest ToWebRequest(const std::string& token) const;
    static void AddHeaderDefault(HttpRequest& request);
};
