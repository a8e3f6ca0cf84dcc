// How the cloud client's services reach the backend: one JSON exchange on the engine's HTTP
// client, its answer read on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/net/HttpMessage.h"
#include "platform/cloud/CloudTask.h"

namespace CloudHttp {
// A path segment or query value escaped for its place in the address ("/" too).
std::string Escape(std::string_view text);
// Sends `method` to the backend's `path` (escaped, from "/"); `onDone` runs on the main thread.
// Without a usable backend address `onDone` gets a reply with no status at once.
uint64_t Send(const std::string& method, const std::string& path, std::string body,
              std::vector<std::pair<std::string, std::string>> headers, double timeoutSeconds,
              std::function<void(const HttpResponse&)> onDone);
void Cancel(uint64_t id);
// The reply's error: the HTTP status as the code (0 without a reply) and the backend's
// {"Message"} or the transport's reason.
CloudError ErrorOf(const HttpResponse& response, std::string_view what);
// The reply's body as JSON; nothing when it is not.
std::optional<nlohmann::json> JsonOf(const HttpResponse& response);
// The default time-out of one call, in seconds.
constexpr double kTimeoutSeconds = 10;
}  // namespace CloudHttp
