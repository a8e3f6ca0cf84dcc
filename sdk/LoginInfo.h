// The device's login record, sent to the single-sign-on service as a MessagePack array of 18 and
// kept as one JSON line when a login fails.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

inline constexpr const char* kTovraSdkVersion = "1.2.4.0";

struct LoginInfo {
    std::string appId;
    std::string deviceId;
    std::string version;
    // 1 Android and every other platform, 2 iOS, 3 web player.
    int32_t os = 1;
    std::string pkName;
    std::string sdkVersion = kTovraSdkVersion;
    std::string deviceName;
    std::string deviceModel;
    std::string deviceType;
    std::string operatingSystemFamily;
    std::string processorType;
    int32_t processorCount = 0;
    int32_t systemMemorySize = 0;
    std::string userClassify;
    // UTC ticks (100 ns since 0001-01-01) when the record was made.
    int64_t loginDate = 0;
    std::string countryCode;
    std::string installChannel;
    std::string utcOffset;

    // The plain record: empty texts, the SDK's version, the current UTC ticks and offset.
    LoginInfo();
    // The record for an app on this device, with the device facts read from the platform.
    static LoginInfo ForApp(const std::string& appId, int32_t os);

    bool IsValid() const { return !appId.empty() && !deviceId.empty() && !version.empty(); }

    // MessagePack: an array of 18 in member order, integers in their shortest form.
    std::string ToMessagePack() const;
    // Reads an array by position (extra items skipped, missing ones left at the plain
    // defaults); nothing, with `error` set, for bytes that are not such an array.
    static std::optional<LoginInfo> FromMessagePack(const std::string& bytes, std::string* error);

    // The JSON object with the members in record order (the saved-login line).
    nlohmann::ordered_json ToJson() const;
    void FromJson(const nlohmann::json& j);
};

// Trims spaces, tabs and line breaks at both ends.
std::string TrimText(const std::string& text);
