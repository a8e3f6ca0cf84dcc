// What the SDK's JSON clients (ranking, leaderboard, in-house ads) share: filling a path's
// placeholders with escaped values, the requests whose reply is a confirmation ("1") or a
// text the caller reads, and the checks that a reply is the JSON it should be.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/TovraUser.h"

class ClientRequest {
public:
    // Replaces "{0}", "{1}", ... with the values, each escaped for its place in the address.
    static std::string Fill(std::string url, const std::vector<std::string>& values);
    // The decimal text of a number with a point as the separator, whatever the locale.
    static std::string DecimalText(double value);
    // Sends with the token required; `onText` gets the reply's text. A throw inside it is a
    // bad reply, reported as 500 with its message. Without an SDK object nothing happens.
    static void SendText(const std::string& url, const std::string& method,
                         std::function<void(const std::string&)> onText,
                         TovraErrorCallback errorCallback, std::string body = "");
    // A reply of exactly "1" calls `onSuccess`; any other reply errorCallback(200, "").
    static void SendConfirmed(const std::string& url, const std::string& method,
                              std::function<void()> onSuccess, TovraErrorCallback errorCallback,
                              std::string body = "");
    // The reply as a JSON array (for JsonHelper); throws when it is not one.
    static void RequireJsonArray(const std::string& text);
    // The reply as a JSON object; throws when it is not one.
    static nlohmann::json RequireJsonObject(const std::string& text);
};
