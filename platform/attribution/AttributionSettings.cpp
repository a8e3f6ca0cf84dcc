/*
 * Builds the settings in layers: built-in defaults, then the JSON file if present, then the
 * address override, and last a check of the two durations. A missing file is normal and gives no
 * error.
 */
#include "platform/attribution/AttributionSettings.h"

#include <filesystem>

#include "engine/content/Content.h"

AttributionSettings AttributionSettings::Load() {
    AttributionSettings settings;
    if (std::filesystem::exists(Content::Root() / kSettingsFile)) {
        if (auto json = Content::ReadJson(kSettingsFile); json && json->is_object()) {
            ContentSource source(kSettingsFile);
            ReadField(*json, "servicesUrl", settings.servicesUrl);
            ReadField(*json, "appToken", settings.appToken);
            ReadField(*json, "eventTokens", settings.eventTokens);
            ReadField(*json, "requestTimeoutSeconds", settings.requestTimeoutSeconds);
            ReadField(*json, "retrySeconds", settings.retrySeconds);
        }
    }
    settings.servicesUrl = RuntimeSettings::ClientAddress(kUrlEnvironment, settings.servicesUrl);
    // Zero or a negative number falls back to 10 seconds; a zero retry time would make the timer
    // due every frame.
    if (!(settings.requestTimeoutSeconds > 0)) settings.requestTimeoutSeconds = 10;
    if (!(settings.retrySeconds > 0)) settings.retrySeconds = 10;
    return settings;
}

std::string AttributionSettings::EventToken(const std::string& name) const {
    // An unknown name gives an empty token, which the caller has to check for.
    auto it = eventTokens.find(name);
    return it == eventTokens.end() ? std::string() : it->second;
}
