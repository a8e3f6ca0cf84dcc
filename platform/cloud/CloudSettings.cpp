/*
 * Builds the settings in layers: built-in values, then the content folder's JSON file, then the
 * address RuntimeSettings chooses. The file is optional, and a missing member keeps its built-in
 * value. The two static helpers check an address and reduce a bucket address to its name.
 */
#include "platform/cloud/CloudSettings.h"

#include "engine/content/Content.h"
#include "engine/log/Log.h"

namespace {
std::string WithoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}
}  // namespace

void CloudSettings::SetServicesUrl(std::optional<std::string> url) {
    std::string error;
    // No value clears the run's address, which differs from passing an empty text: that goes to
    // Configure.
    if (!url)
        RuntimeSettings::Reset();
    else if (!RuntimeSettings::Configure(url, error))
        Log::Warning("CloudSettings: {}", error);
}

CloudSettings CloudSettings::Load() {
    CloudSettings settings;
    settings.storageBucket = "gs://lane-battle.appspot.com";
    if (std::filesystem::exists(Content::Root() / kSettingsFile)) {
        if (auto json = Content::ReadJson(kSettingsFile); json && json->is_object()) {
            settings.backendUrl = json->value("backendUrl", std::string());
            settings.storageBucket = json->value("storageBucket", settings.storageBucket);
            settings.fetchTimeoutSeconds = json->value("fetchTimeoutSeconds", 5.0);
        }
    }
    // Comes after the file is read, because the file's address is handed over as the fallback.
    settings.backendUrl = RuntimeSettings::ClientAddress(kUrlEnvironment, settings.backendUrl);
    if (settings.fetchTimeoutSeconds <= 0) settings.fetchTimeoutSeconds = 5;
    return settings;
}

bool CloudSettings::IsUsableUrl(const std::string& url) {
    for (const char* scheme : {"http://", "https://"}) {
        std::string prefix = scheme;
        if (url.rfind(prefix, 0) == 0) {
            std::string rest = url.substr(prefix.size());
            return !rest.empty() && rest.front() != '/' && rest.find(' ') == std::string::npos;
        }
    }
    return false;
}

std::string CloudSettings::BucketName(const std::string& bucket) {
    std::string name = bucket.rfind("gs://", 0) == 0 ? bucket.substr(5) : bucket;
    return WithoutTrailingSlash(name);
}
