/*
 * Redeems a typed gift code with one POST and hands back the text the backend answers with.
 * RedeemAsync builds the body and picks a route: with no signed-in user it sends at once,
 * otherwise it first waits for an ID token. Both routes end in the local Send, which completes the
 * task that RedeemAsync has already returned.
 */
#include "platform/cloud/CloudGiftCodes.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "platform/cloud/CloudAuth.h"
#include "platform/cloud/CloudHttp.h"
#include "platform/device/DeviceInfo.h"

namespace {
void Send(CloudTask<std::string> task, const std::string& body, const std::string& idToken) {
    std::vector<std::pair<std::string, std::string>> headers = {
        {"Content-Type", "application/json"}};
    if (!idToken.empty()) headers.emplace_back("Authorization", "Bearer " + idToken);
    CloudHttp::Send(
        "POST", "/giftcode/redeem", body, std::move(headers), CloudHttp::kTimeoutSeconds,
        [task](const HttpResponse& r) mutable {
            auto json = CloudHttp::JsonOf(r);
            // Indexing a non-const JSON object with a missing key inserts null, so an answer
            // without "giftCode" fails the string test instead of throwing. The object test must
            // come first, because indexing an array or a number by name throws.
            if (r.status != 200 || !json || !json->is_object() || !(*json)["giftCode"].is_string())
                return task.SetError(CloudHttp::ErrorOf(r, "gift code"));
            task.SetResult((*json)["giftCode"].get<std::string>());
        });
}
}  // namespace

CloudTask<std::string> CloudGiftCodes::RedeemAsync(const std::string& code) {
    CloudTask<std::string> task;
    const std::string body =
        nlohmann::json{{"code", code}, {"deviceId", DeviceInfo::DeviceUniqueIdentifier()}}.dump();
    CloudAuth& auth = CloudAuth::DefaultInstance();
    if (!auth.CurrentUser()) {
        // The empty token makes Send leave the Authorization header out altogether.
        Send(task, body, "");
        return task;
    }
    auth.GetIdTokenAsync().WhenDone([task, body](const CloudTask<std::string>& token) mutable {
        // A sign-in the backend no longer knows is the caller's to handle, not a guess.
        if (!token.IsCompletedSuccessfully())
            return task.SetError({token.ErrorCode(), token.ExceptionText()});
        Send(task, body, token.Result());
    });
    return task;
}
