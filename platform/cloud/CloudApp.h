// The cloud client as a whole: its settings, the dependency check that says whether it can be
// used, and the one instance of each of its services.
#pragma once

#include <optional>
#include <string>

#include "platform/cloud/CloudSettings.h"
#include "platform/cloud/CloudTask.h"

// What the dependency check answers; only `Available` lets the backend be used.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdateRequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};

class CloudApp {
public:
    // Loaded on first use.
    static const CloudSettings& Settings();
    // `Available` for a usable http(s) backend address, else `UnavailableOther`. It sends no
    // request: with a usable address it answers `Available` even while the backend is down.
    static CloudTask<DependencyStatus> CheckAndFixDependenciesAsync();
    static std::string StatusName(DependencyStatus status);
    // Drops every service instance (their requests cancelled) and the settings, so that the
    // next use starts afresh; for tests and for a change of settings.
    static void Reset();
    // Tests pin the settings (a short fetch time-out, say); nothing goes back to the loaded
    // ones. Reset keeps the pin.
    static void SetSettingsForTests(std::optional<CloudSettings> settings);
};
