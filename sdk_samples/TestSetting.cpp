/*
 * Listens to two static SDK events from creation to destruction. Subscribing in OnCreated puts the
 * listeners in place before OnStarted loads the settings.
 */
#include "sdk_samples/TestSetting.h"

#include "engine/log/Log.h"
#include "sdk/TovraBehaviour.h"
#include "sdk/TovraSettings.h"

void TestSetting::OnCreated() {
    Log::Info("TestSetting: logs the SDK's configuration and login");
    config_ = TovraBehaviour::OnGetConfig.Add([](const ConfigResponse& config) {
        Log::Info("Environment: {}",
                  config.environment == Environment::Development ? "Development" : "Production");
    });
    login_ = TovraBehaviour::OnLoginSuccess.Add([] { Log::Info("Login Tovra Success"); });
}

void TestSetting::OnStarted() {
    Log::Info("TestSetting Start");
    TovraSettings::LoadSettings();
}

// The events are static and outlive the component, so its listeners must be removed by their
// stored ids.
void TestSetting::OnDestroyed() {
    TovraBehaviour::OnGetConfig.Remove(config_);
    TovraBehaviour::OnLoginSuccess.Remove(login_);
}
