// The SDK's start-up: before the first scene, the settings asset and the persistent SDK object;
// after it, the automatic configuration request and login when the settings ask for them.
#pragma once

#include <optional>

#include "sdk/TovraSettings.h"

class TovraInitialization {
public:
    // Before the first scene: reads the settings, creates "TovraObject" with a TovraCore and
    // copies the settings into it. Logs and stops on a missing asset or an empty app id.
    static void LoadSettings();
    // After the first scene has loaded.
    static void OnRuntimeInitialized();
    static void GetTovraConfig();

    // The asset, loaded on first use and kept (nothing when it is missing or broken).
    static const std::optional<TovraSettings>& GetTovraSettings();
    // Uses these settings instead of the asset (tests, tools).
    static void SetSettings(std::optional<TovraSettings> settings);
    static bool Initialized() { return _initialized; }
    static bool AutoInit() { return autoInit; }
    static void ResetForTests();

private:
    static inline bool _initialized = false;
    static inline bool autoInit = false;
    static inline bool _loaded = false;
    static inline std::optional<TovraSettings> _tovraSettings;
};
