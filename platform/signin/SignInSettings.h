// The sign-in settings: the cloud project's OAuth web client id, the accounts the stand-in
// account chooser offers, and whether this platform has Sign in with Apple.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct SignInSettings {
    // The project number, "-", 32 lower-case letters and digits, then the provider's suffix.
    std::string webClientId;
    std::vector<std::string> accounts;
    bool appleSignInSupported = false;

    // Under the content folder: {"webClientId", "accounts", "appleSignInSupported"}.
    static constexpr const char* kSettingsFile = "settings/online.json";
    // Names an account (an e-mail of the list or its index) that the chooser takes without
    // asking; tests and the two-install walk-through use it.
    static constexpr const char* kTestAccountEnvironment = "LANE_BATTLE_TEST_ACCOUNT";

    static SignInSettings Load();
    // Tests pin the settings; nothing restores the file's.
    static void SetOverrideForTests(std::optional<SignInSettings> settings);
    // The form of a web client id.
    static bool IsWebClientId(const std::string& id);
};
