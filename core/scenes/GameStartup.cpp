/*
 * Starts the game in dependency order, log filter, save, texts, content and then scenes, and stops
 * with false at the first step that reports failure.
 */
#include "core/scenes/GameStartup.h"

#include "core/base/ReleaseLogFilter.h"
#include "core/content/GameContent.h"
#include "core/scenes/GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"

bool GameStartup::Boot(const std::filesystem::path& dataFolder) {
    ReleaseLogFilter::Apply();
    if (dataFolder.empty()) {
        // Without a folder the save lives in memory and is gone after the run.
        KeyValueStore::OpenInMemory();
    } else if (!KeyValueStore::Open(dataFolder / "save.db")) {
        Log::Error("cannot open the save in {}", dataFolder.string());
        return false;
    }
    Localization::LoadAll();
    if (!GameContent::Load()) {
        Log::Error("the game content is unusable; see the errors above");
        return false;
    }
    GameScenes::Register();
    return SceneManager::LoadScene("Loading");
}

void GameStartup::Shutdown() {
    // The engine quits first, so anything that still writes while stopping finds the store open.
    Engine::Quit();
    KeyValueStore::Close();
}
