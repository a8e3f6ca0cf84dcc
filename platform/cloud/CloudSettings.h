// Where the cloud backend is: the settings file's address, replaced by the run's own setting.
#pragma once

#include <optional>
#include <string>

#include "engine/settings/RuntimeSettings.h"

struct CloudSettings {
    // "http://127.0.0.1:8765", no trailing slash; empty when there is no backend.
    std::string backendUrl;
    // "gs://lane-battle.appspot.com": the root of the project's file storage.
    std::string storageBucket;
    double fetchTimeoutSeconds = 5;

    // Under the content folder: {"backendUrl", "storageBucket", "fetchTimeoutSeconds"}.
    static constexpr const char* kSettingsFile = "settings/cloud.json";
    // Set, even empty, it wins over everything else ("" = no backend).
    static constexpr const char* kUrlEnvironment = "LANE_BATTLE_CLOUD_URL";
    // The run's address of all the local services (also given by --services-url).
    static constexpr const char* kServicesUrlEnvironment = RuntimeSettings::kServicesUrlEnvironment;

    // The settings file with the address replaced, in this order of precedence: the cloud
    // variable, then the run's services address (RuntimeSettings: --services-url, the services
    // variable).
    static CloudSettings Load();
    // Sets the run's services address (RuntimeSettings); nothing goes back to the environment.
    static void SetServicesUrl(std::optional<std::string> url);

    // An http or https address with a host.
    static bool IsUsableUrl(const std::string& url);
    // The bucket's name: "gs://name" or "name" give "name".
    static std::string BucketName(const std::string& bucket);
};
