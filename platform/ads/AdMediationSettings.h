// Where the ad-mediation stand-in loads its ads from, and its own settings.
#pragma once

#include <string>

#include "engine/settings/RuntimeSettings.h"

struct AdMediationSettings {
    // "http://127.0.0.1:8765", no trailing slash; empty when there is no ad service (nothing
    // ever fills then).
    std::string servicesUrl;
    // The mediation account's key, sent with the start report.
    std::string sdkKey;
    // The rewarded unit of the app's earlier releases, used when remote configuration asks.
    std::string legacyRewardedAdUnitId;
    // A load the service has not answered by then fails.
    double loadTimeoutSeconds = 5;

    // Under the content folder: {"servicesUrl", "sdkKey", "legacyRewardedAdUnitId",
    // "loadTimeoutSeconds"}.
    static constexpr const char* kSettingsFile = "settings/ads.json";
    // Set, even empty, it wins over everything else ("" = no ad service).
    static constexpr const char* kUrlEnvironment = "LANE_BATTLE_ADS_URL";

    // The settings file, its address replaced by the ads variable when set, else by the run's
    // services address (RuntimeSettings: --services-url, LANE_BATTLE_SERVICES_URL) when given.
    static AdMediationSettings Load();
};
