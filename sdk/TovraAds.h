// The in-house ads service: its configuration, a campaign per slot type, the show and click
// reports, and which side (in-house or an outside source) a show should try first.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/AnalyticsRecords.h"
#include "sdk/TovraUser.h"

enum class TovraAdsType {
    Icon = 1,
    Banner = 2,
    Square = 3,
    AdFullPortrait = 4,
    AdFullLandscape = 5,
    VideoAdPortrait = 6,
    VideoAdLandscape = 7,
};
// The member name ("VideoAdPortrait"), or the number for a value that is no member.
std::string TovraAdsTypeName(TovraAdsType type);
bool IsVideoType(TovraAdsType type);

// Any other value the service answers is passed on as it is.
enum class AdSourceType : int32_t { InHouse = 0, OutHouse = 1 };

// One creative of a campaign: the slot it fills, where to fetch it, the name to cache it
// under, and where a click leads.
struct AdsItem {
    int32_t type = 0;
    std::string url, name, installLink;
    void FromJson(const nlohmann::json& j);
    nlohmann::ordered_json ToJson() const;
};

struct Campaign {
    std::string id;
    std::vector<AdsItem> ads;
    void FromJson(const nlohmann::json& j);
};

class TovraAds {
public:
    struct AdsConfig {
        int32_t fileLimitCount = 60;
        bool enableFirstRequestAds = true;
        void FromJson(const nlohmann::json& j);
    };

    // Always answers: the service's configuration, or the defaults on any failure (and again
    // with the defaults when the callback throws on the service's answer).
    static void GetConfig(std::function<void(const AdsConfig&)> callBack);
    // The campaign of that type; nothing when the service has none (an empty reply).
    static void LoadAds(TovraAdsType type,
                        std::function<void(const std::optional<Campaign>&)> onComplete,
                        TovraErrorCallback errorCallback);
    // A show or click report, sent once.
    static void ActionAds(ActionAdsData::AdsActionType act, TovraAdsType type,
                          const std::string& campId, std::function<void()> onComplete = nullptr,
                          TovraErrorCallback errorCallback = nullptr);
    // Always answers: the service's decimal reply, OutHouse when it fails, does not parse, or
    // there is no SDK object to ask through.
    static void GetAdSource(TovraAdsType type, std::function<void(AdSourceType)> onComplete);
    // "0" InHouse, "1" OutHouse, any other integer as it is; anything else OutHouse.
    static AdSourceType ParseAdSource(const std::string& text);

    static std::string GetConfigUrl();
    static std::string LoadAdsUrl();
    static std::string ActionAdsUrl();
    static std::string GetAdSourceUrl();
};
