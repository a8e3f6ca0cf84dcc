#include "game/GameStartup.h"

#include "battle/laser/LaserLabScene.h"
#include "battle/session/BattleTestScene.h"
#include "core/base/ReleaseLogFilter.h"
#include "core/content/GameContent.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/store/KeyValueStore.h"
#include "game/content/GameContentLoader.h"
#include "game/scenes/GameScenes.h"
#include "live/notifications/ReminderBanner.h"
#include "online/max/TovraMaxInfo.h"
#include "online/max/TovraMaxInitialization.h"
#include "online/max/TovraMaxTracking.h"
#include "online/settings/LanguageButton.h"
#include "platform/notifications/DesktopNotifications.h"
#include "sdk/TovraCore.h"
#include "sdk/TovraInitialization.h"

bool GameStartup::Boot(const std::filesystem::path& dataFolder, const std::string& firstScene,
                       const std::function<bool()>& beforeServices) {
    ReleaseLogFilter::Apply();
    if (dataFolder.empty()) {
        KeyValueStore::OpenInMemory();
    } else if (!KeyValueStore::Open(dataFolder / "save.db")) {
        Log::Error("cannot open the save in {}", dataFolder.string());
        return false;
    }
    Localization::LoadAll();
    // The language the player chose in an earlier run (kept beside the save).
    LanguageButton::RestoreSavedLanguage();
    if (!GameContentLoader::Load()) {
        Log::Error("the game content is unusable; see the errors above");
        return false;
    }
    if (beforeServices && !beforeServices()) return false;
    // The SDK's hooks before the first scene: its formats and its persistent object, made from
    // the settings asset (after the store opens: the device id and the SDK's keys live there).
    TovraCore::Initialize();
    TovraInitialization::LoadSettings();
    // The mediation SDK's start and the mirror of its callbacks into the SDK's events.
    TovraMaxInitialization::InitMaxSDK();
    TovraMaxTracking::Initialize();
    // Reminders that fall due while the game runs show in its window.
    DesktopNotifications::SetBannerSink(
        [](const ScheduledNotification& n) { ReminderBanner::Show(n.title, n.text); });
    RegisterScenes();
    if (!SceneManager::HasScene(firstScene)) {
        Log::Error("no scene named '{}'", firstScene);
        return false;
    }
    if (!SceneManager::LoadScene(firstScene)) return false;
    // After the first scene: the SDK's own configuration and login when its settings ask.
    TovraInitialization::OnRuntimeInitialized();
    // The mediation settings, reported to the SDK.
    TovraMaxInfo::SetMaxInfo();
    return true;
}

void GameStartup::RegisterScenes() {
    GameScenes::Register();
    BattleTestScene::Register();
    LaserLabScene::Register();
}

void GameStartup::Shutdown() {
    Engine::Quit();
    // The quit-time session report gets a moment to reach the services.
    HttpClient::Shutdown(1.0);
    // The scenes go first, so that destroy hooks that save still find the store open.
    Engine::Reset();
    KeyValueStore::Close();
}
