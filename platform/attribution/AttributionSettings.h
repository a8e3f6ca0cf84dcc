// Where the attribution stand-in reports to, the app's token and the app's event tokens.
#pragma once

#include <map>
#include <string>

#include "engine/settings/RuntimeSettings.h"

struct AttributionSettings {
    // "http://127.0.0.1:8765", no trailing slash; empty when there is no attribution service
    // (events then wait in the data folder).
    std::string servicesUrl;
    // The app's token with the attribution service.
    std::string appToken;
    // The app's event tokens by the name the game gives each event.
    std::map<std::string, std::string> eventTokens;
    double requestTimeoutSeconds = 10;
    // Unsent reports are tried again this often (seconds of real time).
    double retrySeconds = 10;

    // Under the content folder: {"servicesUrl", "appToken", "eventTokens": {name: token},
    // "requestTimeoutSeconds", "retrySeconds"}.
    static constexpr const char* kSettingsFile = "settings/attribution.json";
    // Set, even empty, it wins over everything else ("" = no attribution service).
    static constexpr const char* kUrlEnvironment = "LANE_BATTLE_ATTRIBUTION_URL";

    // The settings file, its address replaced by the attribution variable when set, else by
    // the run's services address (RuntimeSettings) when given.
    static AttributionSettings Load();
    // The token of `name`; empty when the settings have none.
    std::string EventToken(const std::string& name) const;
};
