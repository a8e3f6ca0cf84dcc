// The plain records the SDK gathers and sends as JSON: the mediation and attribution details
// of the test-device report, the versions report, the update question and answer, and the
// replies of the user and notification-data services.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/TovraSettings.h"

struct AdjustInfo {
    std::string appTokenKey, environment, sdkVersion;
    AdjustInfo() = default;
    // The token and the version are trimmed; the environment is kept as given.
    AdjustInfo(const std::string& appTokenKey, std::string environment,
               const std::string& sdkVersion);
    nlohmann::ordered_json ToJson() const;
};

struct IronSourceInfo {
    std::string appKey, sdkVersion;
    nlohmann::ordered_json ToJson() const;
};

struct FacebookInfo {
    std::string appId, clientToken;
    nlohmann::ordered_json ToJson() const;
};

// The app's mediation and attribution settings, for the test-device report.
struct AppInfo {
    std::optional<AdjustInfo> adjustInfo;
    std::optional<IronSourceInfo> ironSourceInfo;
    std::optional<MAXInfo> maxInfo;
    std::optional<AdmobInfo> admobInfo;
    std::optional<FacebookInfo> facebookInfo;
    std::string packageName;
    nlohmann::ordered_json ToJson() const;
};

struct SDKVersion {
    std::string tovraSdk, adjustSdk, ironSourceSdk, maxSdk, admobSdk, firebaseSdk, facebookSdk,
        engineVersion;
    bool operator==(const SDKVersion&) const = default;
    nlohmann::ordered_json ToJson() const;
};

struct GetUpdateAppRequest {
    std::string appId;
    int32_t os = 1;
    std::string version, lang, sdkVersion;
    nlohmann::ordered_json ToJson() const;
};

struct UpdateInfo {
    int32_t forceUpdate = 0;
    std::string version, message, link;
    void FromJson(const nlohmann::json& j);
};

struct UserProperties {
    std::map<std::string, nlohmann::json> data;
    double iapRevenue = 0;
    int32_t iapCount = 0;
    double maxIAP = 0;
    double avgIAP = 0;
    void FromJson(const nlohmann::json& j);
};

// A claimed notification-data item; the service's members are not kept.
struct NotificationDataItem {
    void FromJson(const nlohmann::json&) {}
};

// The body the services send with an error status.
struct ErrorMessage {
    std::string Message;
    void FromJson(const nlohmann::json& j);
};
