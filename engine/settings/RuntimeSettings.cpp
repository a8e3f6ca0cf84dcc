/*
 * Decides which address the services are reached at and whether developer mode is on. `Configure`
 * fixes the address for the run under a mutex; until then `ServicesUrl` falls back to the
 * environment. Both ways pass the text through `NormalizeServicesUrl`, and `ServicesAddress` and
 * `ClientAddress` build on the result.
 */
#include "engine/settings/RuntimeSettings.h"

#include <cstdlib>
#include <mutex>

#include "engine/log/Log.h"

namespace {
constexpr const char* kVariable = RuntimeSettings::kServicesUrlEnvironment;
std::mutex settingsMutex;
// Outer empty: not configured, so the environment is read at each use; inner empty: configured
// without a services address.
std::optional<std::optional<std::string>> servicesUrl;

std::optional<std::string> FromEnvironment() {
    const char* value = std::getenv(RuntimeSettings::kServicesUrlEnvironment);
    // A variable set to an empty string counts as not set.
    if (!value || !*value) return std::nullopt;
    std::string error;
    auto url = RuntimeSettings::NormalizeServicesUrl(value, error);
    if (!url) Log::Warning("{}: {}; the content's addresses are used", kVariable, error);
    return url;
}
}  // namespace

std::optional<std::string> RuntimeSettings::NormalizeServicesUrl(const std::string& text,
                                                                 std::string& error) {
    std::string url = text;
    while (!url.empty() && url.back() == '/') url.pop_back();
    size_t hostStart = 0;
    if (url.rfind("http://", 0) == 0) {
        hostStart = 7;
    } else if (url.rfind("https://", 0) == 0) {
        hostStart = 8;
    }
    const size_t hostEnd = url.find_first_of(":/", hostStart);
    const bool hasHost = hostStart > 0 && url.size() > hostStart && hostEnd != hostStart;
    const bool plain = url.find_first_of(" \t\r\n?#@\\") == std::string::npos;
    if (!hasHost || !plain) {
        error = "'" + text + "' is not a services address (http://host:port)";
        return std::nullopt;
    }
    if (hostEnd != std::string::npos && url[hostEnd] == ':') {
        const size_t portEnd = url.find('/', hostEnd);
        // Without a path `portEnd` is npos, and the huge count simply takes the rest of the text.
        const std::string port = url.substr(hostEnd + 1, portEnd - hostEnd - 1);
        const bool digits = !port.empty() && port.size() <= 5 &&
                            port.find_first_not_of("0123456789") == std::string::npos;
        // `digits` is tested first: it limits the text to five digits, so std::stoi neither throws
        // nor overflows.
        if (!digits || std::stoi(port) < 1 || std::stoi(port) > 65535) {
            error = "'" + text + "' has no valid port";
            return std::nullopt;
        }
    }
    return url;
}

bool RuntimeSettings::Configure(const std::optional<std::string>& flag, std::string& error) {
    std::optional<std::string> chosen;
    // A flag that is given but empty is an error, while an empty environment variable is passed
    // over.
    if (flag) {
        chosen = NormalizeServicesUrl(*flag, error);
        if (!chosen) {
            error = "--services-url: " + error;
            return false;
        }
    } else if (const char* value = std::getenv(kServicesUrlEnvironment); value && *value) {
        chosen = NormalizeServicesUrl(value, error);
        if (!chosen) {
            error = std::string(kServicesUrlEnvironment) + ": " + error;
            return false;
        }
    }
    std::lock_guard lock(settingsMutex);
    servicesUrl = chosen;
    return true;
}

std::optional<std::string> RuntimeSettings::ServicesUrl() {
    {
        std::lock_guard lock(settingsMutex);
        // Once configured, the environment is not read again, even if no address was chosen.
        if (servicesUrl) return *servicesUrl;
    }
    return FromEnvironment();
}

std::string RuntimeSettings::ServicesAddress(const std::string& configured) {
    auto url = ServicesUrl();
    return url ? *url : configured;
}

std::string RuntimeSettings::ClientAddress(const char* ownEnvironment,
                                           const std::string& configured) {
    const char* own = std::getenv(ownEnvironment);
    // The client's own variable wins even when it is set to an empty string.
    std::string url = own ? std::string(own) : ServicesAddress(configured);
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

void RuntimeSettings::Reset() {
    std::lock_guard lock(settingsMutex);
    servicesUrl.reset();
}

namespace {
bool& DeveloperSwitch() {
    static bool on = false;
    return on;
}
}  // namespace

bool RuntimeSettings::DeveloperMode() {
    // Switching this off leaves the environment variable in force.
    if (DeveloperSwitch()) return true;
    const char* env = std::getenv(kDeveloperEnvironment);
    return env && std::string(env) == "1";
}

void RuntimeSettings::SetDeveloperMode(bool on) {
    DeveloperSwitch() = on;
}
