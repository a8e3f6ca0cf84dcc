#include "platform/cloud/CloudApp.h"

#include <optional>

#include "platform/cloud/CloudAnalytics.h"
#include "platform/cloud/CloudAuth.h"
#include "platform/cloud/CloudDatabase.h"
#include "platform/cloud/CloudRemoteConfig.h"

namespace {
std::optional<CloudSettings>& LoadedSettings() {
    static std::optional<CloudSettings> settings;
    return settings;
}
std::optional<CloudSettings>& PinnedSettings() {
    static std::optional<CloudSettings> settings;
    return settings;
}
}  // namespace

const CloudSettings& CloudApp::Settings() {
    if (PinnedSettings()) return *PinnedSettings();
    if (!LoadedSettings()) LoadedSettings() = CloudSettings::Load();
    return *LoadedSettings();
}

CloudTask<DependencyStatus> CloudApp::CheckAndFixDependenciesAsync() {
    return CloudTask<DependencyStatus>::FromResult(CloudSettings::IsUsableUrl(Settings().backendUrl)
                                                       ? DependencyStatus::Available
                                                       : DependencyStatus::UnavailableOther);
}

std::string CloudApp::StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

void CloudApp::Reset() {
    CloudRemoteConfig::ResetDefaultInstance();
    CloudAuth::ResetDefaultInstance();
    CloudDatabase::ResetDefaultInstance();
    CloudAnalytics::ResetDefaultInstance();
    LoadedSettings().reset();
}

void CloudApp::SetSettingsForTests(std::optional<CloudSettings> settings) {
    PinnedSettings() = std::move(settings);
}
