// One HTTP exchange as the engine's client sees it: the request to send and the reply it got.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    // Sent in this order, exactly as given; a header with an empty value is sent empty.
    std::vector<std::pair<std::string, std::string>> headers;
    // Raw bytes; sent only when not empty (a POST always sends it, even when empty).
    std::string body;
    // The whole exchange, connecting included; 0 or less means no limit.
    double timeoutSeconds = 10;
    // The largest reply body accepted; a longer one aborts the exchange with an error (no
    // partial body is kept). 0 means no limit.
    size_t maxBodyBytes = 0;
};

struct HttpResponse {
    // The HTTP status as received (any three-digit code, 600 included); 0 when no reply came.
    long status = 0;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    // Empty when a reply arrived; otherwise why not (refused, dropped, timed out, bad address).
    std::string error;
    bool timedOut = false;
    // The reply was longer than the request's maxBodyBytes.
    bool tooLarge = false;

    // True when no HTTP reply arrived at all (as opposed to an error status).
    bool NetworkError() const;
    // The first header of that name, compared without regard to letter case.
    std::optional<std::string> Header(std::string_view name) const;
};
