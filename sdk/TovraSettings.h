// The SDK settings asset (content/sdk/TovraSettings.json): app id, time-outs, intervals,
// logging, automatic start, versions, ad units, and the service addresses of this build.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/EventUploadSettings.h"

// AppLovin MAX details: the ad-unit records of the settings and the record the SDK reports.
struct MAXInfo {
    enum class MAXAdFormat {
        Banner = 1,
        Interstitial = 2,
        MREC = 3,
        Native = 4,
        Rewarded = 5,
        CollapsibleBanner = 6,
        AppOpen = 7,
    };
    struct MAXAdUnit {
        std::string adName;
        std::string adUnitId;
        MAXAdFormat adFormat = MAXAdFormat::Banner;
        void FromJson(const nlohmann::json& j);
    };

    std::string sdkKey, sdkVersion;
    std::vector<MAXAdUnit> adUnits;
    MAXInfo() = default;
    // Key and version are trimmed; the list is kept as given.
    MAXInfo(const std::string& sdkKey, const std::string& sdkVersion,
            std::vector<MAXAdUnit> adUnits);
    nlohmann::ordered_json ToJson() const;
};

struct AdmobInfo {
    enum class AdmobAdFormat {
        AppOpen = 1,
        Banner = 2,
        Interstitial = 3,
        NativeAd = 4,
        Rewarded = 5,
        RewardedIntersitial = 6,
        CollapsibleBanner = 7,
        Banner300x250 = 8,
    };
    struct AdmobAdUnit {
        std::string adName;
        std::string adUnitId;
        AdmobAdFormat adFormat = AdmobAdFormat::Banner;
        void FromJson(const nlohmann::json& j);
    };

    std::string admobAppId;
    std::vector<AdmobAdUnit> adUnits;
    nlohmann::ordered_json ToJson() const;
};

// Where this build finds the SDK's services; each defaults to the local services process.
struct TovraServiceAddresses {
    static constexpr const char* kLocalServices = "http://127.0.0.1:8765";
    std::string sso = kLocalServices;
    std::string tovraProd = kLocalServices;
    std::string tovraDev = kLocalServices;
    std::string game = kLocalServices;
    std::string ads = kLocalServices;
    std::string tovraAnalytic = kLocalServices;
    std::string tovraSessionTime = kLocalServices;
    std::string tovraConfig = kLocalServices;
    // The public IP-geolocation service ("/json" answers {"country": "..."}).
    std::string geoLocation = kLocalServices;
    void FromJson(const nlohmann::json& j);
    // Every address becomes `base` (the services' address given for this run).
    void ReplaceAll(const std::string& base);
};

class TovraSettings {
public:
    static constexpr const char* TOVRA_SETTING_RESOURCE = "TovraSettings";
    // Where the asset lives under the content folder.
    static constexpr const char* PATH = "sdk/TovraSettings.json";

    bool autoInit = true;
    std::string appId;
    bool logRuntime = false;
    int32_t requestTimeOut = 2;
    int32_t backgroundInterval = 5000;
    int32_t backgroundIntervalMax = 10000;
    bool isMaxEnable = false;
    std::string maxSdkKey;
    std::vector<MAXInfo::MAXAdUnit> androidMAXUnitIds;
    std::vector<MAXInfo::MAXAdUnit> iosMAXUnitIds;
    std::map<std::string, MAXInfo::MAXAdUnit> dictAndroidMaxUnitIds;
    std::map<std::string, MAXInfo::MAXAdUnit> dictIOSMaxUnitIds;
    bool isAdmobEnable = false;
    std::string admobSDKVersion;
    std::string AdMobAndroidAppId;
    std::vector<AdmobInfo::AdmobAdUnit> androidAdmobUnitIds;
    std::map<std::string, AdmobInfo::AdmobAdUnit> dictAndroidAdmobUnitIds;
    std::string AdMobIosAppId;
    std::vector<AdmobInfo::AdmobAdUnit> iosAdmobUnitIds;
    std::map<std::string, AdmobInfo::AdmobAdUnit> dictIOSAdmobUnitIds;
    std::string firebaseSDKVersion;
    TovraServiceAddresses addresses;
    EventUploadSettings eventUpload;

    // The asset from the content folder, its maps built; nothing when it is missing or broken.
    static std::optional<TovraSettings> LoadSettings();
    // The same from a JSON text (tests, tools); nothing when it is not a JSON object.
    static std::optional<TovraSettings> FromText(const std::string& text);
    // Rebuilds the four maps from the lists; a later unit with the same name wins.
    void LoadDict();
    // Looked up in the Android maps on every platform; a miss is logged and gives nothing.
    std::optional<MAXInfo::MAXAdUnit> GetMAXAdUnit(const std::string& name) const;
    std::optional<AdmobInfo::AdmobAdUnit> GetAdmobAdUnit(const std::string& name) const;

    void FromJson(const nlohmann::json& j);
};
