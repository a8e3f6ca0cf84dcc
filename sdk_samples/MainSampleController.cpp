#include "sdk_samples/MainSampleController.h"

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/TovraAnalytics.h"
#include "sdk/TovraApp.h"
#include "sdk/TovraBehaviour.h"
#include "sdk/TovraUser.h"
#include "sdk_samples/MainGameUI.h"

namespace {
void Show(const Ref<Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}
}  // namespace

void MainSampleController::OnCreated() {
    // The play-time, session-time and first-session trackers start afresh on each visit.
    KeyValueStore::DeleteKey("TovraTotalTimePlay");
    KeyValueStore::DeleteKey("is_first_session_time");
    KeyValueStore::DeleteKey("TovraSessionTime");
    Ref<MainSampleController> self(this);
    loginListener_ = TovraBehaviour::OnLoginSuccess.Add([self] {
        if (self) self->OnLogin();
    });
    errorListener_ = TovraBehaviour::OnApiError.Add(
        [](const std::string& apiUrl, int64_t status, const std::string& message) {
            Log::Error("apiUrl: {} - {}", apiUrl, status);
            Log::Error("error: {}", message);
        });
}

void MainSampleController::OnDestroyed() {
    TovraBehaviour::OnLoginSuccess.Remove(loginListener_);
    TovraBehaviour::OnApiError.Remove(errorListener_);
}

void MainSampleController::OnStarted() {
    if (gameUI) {
        Ref<MainSampleController> self(this);
        if (gameUI->btnAdsInhouse)
            gameUI->btnAdsInhouse->onClick.Add([self] {
                if (self) self->BtnAdsInhouseClick();
            });
        if (gameUI->btnLeaderboard)
            gameUI->btnLeaderboard->onClick.Add([self] {
                if (self) self->BtnLeaderboardClick();
            });
        if (gameUI->btnNotification)
            gameUI->btnNotification->onClick.Add([self] {
                if (self) self->BtnTestNotificationClick();
            });
    }
    TovraBehaviour* sdk = TovraBehaviour::GetInstance();
    if (!sdk) {
        Log::Error("the SDK object is missing; the samples cannot start it");
        return;
    }
    sdk->SetFunctionGetAdjustId(std::function<std::string()>([] { return "tovraiduser"; }));
    Ref<MainSampleController> self(this);
    sdk->GetConfig([self](const ConfigResponse& config) {
        if (self) self->OnConfig(config);
    });
}

void MainSampleController::BtnAdsInhouseClick() {
    SceneManager::LoadScene("SampleAdsScene");
}
void MainSampleController::BtnLeaderboardClick() {
    SceneManager::LoadScene("LeaderBoardScene");
}
void MainSampleController::BtnTestNotificationClick() {
    SceneManager::LoadScene("TestNotification");
}

void MainSampleController::TovraCore_OnGetConfig(const ConfigResponse& config) {
    Log::Info("Environment: {}",
              config.environment == Environment::Development ? "Development" : "Production");
}

void MainSampleController::OnConfig(const ConfigResponse& config) {
    TovraBehaviour* sdk = TovraBehaviour::GetInstance();
    if (!sdk) return;
    sdk->SetEnvironment(config.environment);
    const LoginInfo& info = sdk->GetLoginInfo();
    if (gameUI) {
        Show(gameUI->txtDeviceId, "DeviceId: " + info.deviceId);
        Show(gameUI->txtOS, "OS: " + std::to_string(info.os));
        Show(gameUI->txtVersion, "Version: " + info.version);
        Show(gameUI->txtPackageName, "PackageName: " + info.pkName);
        Show(gameUI->txtSdkVersion, "SdkVersion: " + info.sdkVersion);
    }
    CheckUpdate();
}

void MainSampleController::CheckUpdate() {
    Ref<MainSampleController> self(this);
    TovraApp::GetUpdate(
        "en",
        [self](const UpdateInfo& update) {
            if (!self) return;
            if (self->gameUI && update.forceUpdate == 0)
                Show(self->gameUI->txtUpdateMessage, "Not Force: " + update.message);
            else if (self->gameUI && update.forceUpdate == 1)
                Show(self->gameUI->txtUpdateMessage, "Force: " + update.message);
            self->StartSdk();
        },
        [self] {
            if (!self) return;
            if (self->gameUI) Show(self->gameUI->txtUpdateMessage, "Nothing Update");
            self->StartSdk();
        },
        [self](int64_t, const std::string& message) {
            if (!self) return;
            Log::Error("{}", message);
            if (self->gameUI) Show(self->gameUI->txtUpdateMessage, "Get Update Error: " + message);
            self->StartSdk();
        });
}

void MainSampleController::StartSdk() {
    TovraBehaviour* sdk = TovraBehaviour::GetInstance();
    if (!sdk) return;
    sdk->SetUserClassify("userA");
    sdk->Init();
}

void MainSampleController::OnLogin() {
    if (gameUI) Show(gameUI->txtLoginStatus, "Tovra Logged");
    Ref<MainSampleController> self(this);
    TovraUser::GetProperties(
        [self](const UserProperties& properties) {
            if (!self || !self->gameUI) return;
            nlohmann::json data(properties.data);
            Show(self->gameUI->txtIAPRevenue,
                 data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        },
        [](int64_t, const std::string& message) {
            Log::Error("TovraUser.GetProperties error: {}", message);
        });
    nlohmann::ordered_json content = {{"house", 1}, {"leaf", 2}, {"stone", 10}};
    TovraAnalytics::LogUserData("map_1", content.dump());
}
