// Claiming notification data, with authentication forced.
#include "sdk/TovraNotificationData.h"

#include <nlohmann/json.hpp>

#include "sdk/DomainHelper.h"
#include "sdk/TovraBehaviour.h"
#include "sdk/Utils.h"

// Claims notification items over HTTP, one by a GET with the id in the path, or many by a POST
// with a JSON array of ids. Both calls ask for the reply as plain text and decode it in their own
// callback. Errors found here are reported with status 200, so the message, not the status, tells
// them apart.
std::string TovraNotificationData::ClaimNotificationDataUrl() {
    return DomainHelper::FormatUrl(DomainHelper::domainTovra, "/api/user/notification/claim/{0}");
}

std::string TovraNotificationData::ClaimManyNotificationDataUrl() {
    return DomainHelper::FormatUrl(DomainHelper::domainTovra, "/api/user/notification/claims");
}

void TovraNotificationData::ClaimNotificationData(
    const std::string& notificationId,
    std::function<void(const std::optional<NotificationDataItem>&)> onSuccess,
    TovraErrorCallback errorCallBack) {
    TovraBehaviour* sdk = TovraBehaviour::GetInstance();
    if (!sdk) {
        if (errorCallBack) errorCallBack(200, "Tovra is not Init");
        return;
    }
    std::string url = ClaimNotificationDataUrl();
    // The 3 is the length of "{0}". The placeholder must still be in the URL, because a failed
    // find would make replace throw std::out_of_range.
    url.replace(url.find("{0}"), 3, Utils::EscapeUrl(notificationId));
    // Asking for text rather than for the record lets the callback see an empty body first; the
    // JSON reader would turn that into the error "the reply is empty".
    sdk->StartRequest<std::string>(
        RequestInfo(url, "GET"),
        [onSuccess, errorCallBack](const std::string& text) {
            if (text.empty()) {
                if (onSuccess) onSuccess(std::nullopt);
                return;
            }
            NotificationDataItem item;
            std::string message;
            if (!TovraSerializer::Deserialize<NotificationDataItem>(text, item, message)) {
                if (errorCallBack) errorCallBack(200, message);
                return;
            }
            if (onSuccess) onSuccess(item);
        },
        errorCallBack, true);
}

void TovraNotificationData::ClaimNotificationDatas(
    const std::vector<std::string>& notificationIds,
    std::function<void(const std::optional<std::vector<NotificationDataItem>>&)> onSuccess,
    TovraErrorCallback errorCallBack) {
    TovraBehaviour* sdk = TovraBehaviour::GetInstance();
    if (!sdk) {
        if (errorCallBack) errorCallBack(200, "Tovra is not Init");
        return;
    }
    std::string body;
    try {
        // Ids "a" and "b" give the body ["a","b"]. dump throws on text that is not UTF-8, so it
        // runs before any request is built.
        body = nlohmann::json(notificationIds).dump();
    } catch (const nlohmann::json::exception&) {
        // SDK calls report through the error callback; nothing is sent.
        if (errorCallBack) errorCallBack(200, "A notification id is not UTF-8 text");
        return;
    }
    RequestInfo request(ClaimManyNotificationDataUrl(), "POST");
    request.SetBodyRaw(body);
    sdk->StartRequest<std::string>(
        std::move(request),
        [onSuccess, errorCallBack](const std::string& text) {
            if (text.empty()) {
                if (onSuccess) onSuccess(std::nullopt);
                return;
            }
            // With exceptions turned off, bad JSON comes back as a discarded value, which has to
            // be tested before the value is used.
            nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
            if (j.is_discarded() || !j.is_array()) {
                if (errorCallBack) errorCallBack(200, "the reply is not a JSON array");
                return;
            }
            std::vector<NotificationDataItem> items;
            for (const auto& entry : j) {
                // One entry that is not an object refuses the whole reply, so onSuccess never
                // receives a partial list.
                if (!entry.is_object()) {
                    if (errorCallBack) errorCallBack(200, "an item of the reply is not an object");
                    return;
                }
                items.emplace_back();
            }
            if (onSuccess) onSuccess(items);
        },
        errorCallBack, true);
}
