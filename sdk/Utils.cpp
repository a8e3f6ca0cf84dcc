// Package name, ad-type names, UTC offset and URL escaping.
#include "sdk/Utils.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <map>

#include "platform/device/DeviceInfo.h"

std::string Utils::GetPackageName() {
    try {
        return DeviceInfo::PackageName();
    } catch (const std::exception&) {
        return "";
    }
}

std::optional<AdType> Utils::GetAdType(const std::string& text) {
    if (text.empty()) return std::nullopt;
    static const std::map<std::string, AdType> names = {
        {"rewarded_video", AdType::videoReward},
        {"reward", AdType::videoReward},
        {"rewarded", AdType::videoReward},
        {"interstitial", AdType::interstitial},
        {"inter", AdType::interstitial},
        {"banner", AdType::banner},
        {"leader", AdType::banner},
        {"banner300x250", AdType::banner300x250},
        {"interstitialreward", AdType::interstitialReward},
        {"rewardinterstitial", AdType::interstitialReward},
        {"interstitial_reward", AdType::interstitialReward},
        {"app_open", AdType::appOpenAd},
        {"appopenad", AdType::appOpenAd},
        {"native", AdType::native},
        {"native_ad", AdType::native},
        {"mrec", AdType::MREC},
        {"offerwall", AdType::offerWall},
        {"collapsiblebanner", AdType::collapsibleBanner},
        {"collapsible_banner", AdType::collapsibleBanner},
    };
    std::string lower(text.size(), '\0');
    std::transform(text.begin(), text.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto it = names.find(lower);
    if (it == names.end()) return std::nullopt;
    return it->second;
}

TimeSpan Utils::GetUtcOffsetNow() {
    DateTime utc = DateTime::UtcNow();
    return utc.ToLocalTime() - utc;
}

std::string Utils::FormatUtcOffset(TimeSpan offset) {
    return std::to_string(offset.Ticks() / TimeSpan::TicksPerHour);
}

std::string Utils::GetUtcOffsetString() {
    return FormatUtcOffset(GetUtcOffsetNow());
}

std::string Utils::EscapeUrl(const std::string& value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}
