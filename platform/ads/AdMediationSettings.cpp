#include "platform/ads/AdMediationSettings.h"

#include <cstdlib>
#include <filesystem>

#include "engine/content/Content.h"

AdMediationSettings AdMediationSettings::Load() {
    AdMediationSettings settings;
    if (std::filesystem::exists(Content::Root() / kSettingsFile)) {
        if (auto json = Content::ReadJson(kSettingsFile); json && json->is_object()) {
            ContentSource source(kSettingsFile);
            ReadField(*json, "servicesUrl", settings.servicesUrl);
            ReadField(*json, "sdkKey", settings.sdkKey);
            ReadField(*json, "legacyRewardedAdUnitId", settings.legacyRewardedAdUnitId);
            ReadField(*json, "loadTimeoutSeconds", settings.loadTimeoutSeconds);
        }
    }
    if (const char* url = std::getenv(kUrlEnvironment))
        settings.servicesUrl = url;
    else if (auto services = RuntimeSettings::ServicesUrl())
        settings.servicesUrl = *services;
    while (!settings.servicesUrl.empty() && settings.servicesUrl.back() == '/')
        settings.servicesUrl.pop_back();
    if (!(settings.loadTimeoutSeconds > 0)) settings.loadTimeoutSeconds = 5;
    return settings;
}
