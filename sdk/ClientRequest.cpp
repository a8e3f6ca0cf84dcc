/*
 * Builds request addresses, sends requests through the TovraBehaviour object and checks the
 * replies. SendConfirmed is a layer over SendText that turns the reply's text into success or
 * failure, and SendText hands the work to the SDK object's StartRequest. The two Require functions
 * throw on a wrong reply, so they suit an onText callback, where a throw becomes a reported error.
 */
#include "sdk/ClientRequest.h"

#include <charconv>
#include <stdexcept>

#include "sdk/TovraBehaviour.h"
#include "sdk/Utils.h"

std::string ClientRequest::Fill(std::string url, const std::vector<std::string>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        // Replaces the first occurrence of each mark only; a value whose mark is absent is
        // dropped, so "/a/{0}" with two values ignores the second.
        size_t at = url.find(mark);
        if (at != std::string::npos) url.replace(at, mark.size(), Utils::EscapeUrl(values[i]));
    }
    return url;
}

std::string ClientRequest::DecimalText(double value) {
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double:
    // 0.1 gives "0.1", not a long tail of digits.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return error == std::errc() ? std::string(buffer, end) : "0";
}

void ClientRequest::SendText(const std::string& url, const std::string& method,
                             std::function<void(const std::string&)> onText,
                             TovraErrorCallback errorCallback, std::string body) {
    TovraBehaviour* sdk = TovraBehaviour::GetInstance();
    if (!sdk) return;
    RequestInfo request(url, method);
    if (!body.empty()) request.SetBodyRaw(std::move(body));
    sdk->StartRequest<std::string>(std::move(request), std::move(onText), std::move(errorCallback),
                                   true);
}

void ClientRequest::SendConfirmed(const std::string& url, const std::string& method,
                                  std::function<void()> onSuccess, TovraErrorCallback errorCallback,
                                  std::string body) {
    SendText(
        url, method,
        [onSuccess, errorCallback](const std::string& text) {
            // The match is exact, so "true" or "1" with a newline counts as a refusal although the
            // request itself succeeded.
            if (text == "1") {
                if (onSuccess) onSuccess();
            } else if (errorCallback) {
                errorCallback(200, "");
            }
        },
        errorCallback, std::move(body));
}

void ClientRequest::RequireJsonArray(const std::string& text) {
    // With exceptions turned off, malformed text yields a discarded value, so it meets the same
    // throw as valid JSON of another kind.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_array())
        throw std::invalid_argument("the reply is not a JSON array");
}

nlohmann::json ClientRequest::RequireJsonObject(const std::string& text) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        throw std::invalid_argument("the reply is not a JSON object");
    return j;
}
