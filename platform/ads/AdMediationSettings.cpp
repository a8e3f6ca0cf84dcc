/*
 * Reads the ad settings from their JSON file, lets RuntimeSettings replace the service address,
 * and keeps the defaults for whatever is not given.
 */
#include "platform/ads/AdMediationSettings.h"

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
    settings.servicesUrl = RuntimeSettings::ClientAddress(kUrlEnvironment, settings.servicesUrl);
    // Written as a negation so that zero, negatives and NaN all become 5 seconds.
    if (!(settings.loadTimeoutSeconds > 0)) settings.loadTimeoutSeconds = 5;
    return settings;
}
