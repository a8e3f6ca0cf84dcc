/*
 * Reads the sign-in settings from JSON, or returns the settings a test has pinned. Load fills a
 * default object key by key, so a partly usable file still yields its good values. The form check
 * on the client id only leads to a warning; the id is returned either way.
 */
#include "platform/signin/SignInSettings.h"

#include <cctype>
#include <filesystem>

#include "engine/content/Content.h"
#include "engine/log/Log.h"

namespace {
std::optional<SignInSettings>& Override() {
    static std::optional<SignInSettings> settings;
    return settings;
}
constexpr const char* kClientIdSuffix = ".apps.googleusercontent.com";
}  // namespace

SignInSettings SignInSettings::Load() {
    if (Override()) return *Override();
    SignInSettings settings;
    // A missing file gives the defaults silently, while one that exists but does not parse to an
    // object is logged.
    if (!std::filesystem::exists(Content::Root() / kSettingsFile)) return settings;
    auto json = Content::ReadJson(kSettingsFile);
    if (!json || !json->is_object()) {
        Log::Warning("SignInSettings: {} does not read", kSettingsFile);
        return settings;
    }
    if (auto id = json->find("webClientId"); id != json->end() && id->is_string())
        settings.webClientId = id->get<std::string>();
    if (auto list = json->find("accounts"); list != json->end() && list->is_array())
        for (const auto& a : *list)
            if (a.is_string() && !a.get<std::string>().empty())
                settings.accounts.push_back(a.get<std::string>());
    if (auto apple = json->find("appleSignInSupported");
        apple != json->end() && apple->is_boolean())
        settings.appleSignInSupported = apple->get<bool>();
    if (!IsWebClientId(settings.webClientId))
        Log::Warning("SignInSettings: the web client id does not have the client-id form");
    return settings;
}

void SignInSettings::SetOverrideForTests(std::optional<SignInSettings> settings) {
    Override() = std::move(settings);
}

bool SignInSettings::IsWebClientId(const std::string& id) {
    const std::string suffix = kClientIdSuffix;
    // The length is settled first, so the fixed indices below stay in range: 12 digits, "-" at 12,
    // 32 characters from 13 to 44, the suffix from 45.
    if (id.size() != 12 + 1 + 32 + suffix.size()) return false;
    for (size_t i = 0; i < 12; ++i)
        if (!std::isdigit(static_cast<unsigned char>(id[i]))) return false;
    if (id[12] != '-') return false;
    for (size_t i = 13; i < 45; ++i) {
        const auto c = static_cast<unsigned char>(id[i]);
        if (!std::isdigit(c) && !(c >= 'a' && c <= 'z')) return false;
    }
    return id.compare(45, suffix.size(), suffix) == 0;
}
