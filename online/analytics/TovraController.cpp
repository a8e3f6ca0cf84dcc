#include "online/analytics/TovraController.h"

#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "sdk/TovraCore.h"
#include "sdk/TovraDuration.h"

namespace {
std::string LevelName(int first, int second) {
    return std::to_string(first) + "_" + std::to_string(second);
}
}  // namespace

void TovraController::Drop(const char* what) const {
    // The SDK's event queue and upload are not part of this build yet: the durations are
    // measured, the event itself goes nowhere.
    Log::Debug("analytics: {} not uploaded, the SDK's event queue is not in this build", what);
}

void TovraController::Init() {
    TovraCore* sdk = TovraCore::Instance();
    Ref<TovraCore> core(sdk);
    Ref<TovraController> self(this);
    // The configuration reply is not read here: the SDK applies it itself, and its default
    // answer (offline, or any failure) still lands in this callback, so the login always
    // starts.
    sdk->GetConfig([core, self](const ConfigResponse&) {
        TovraCore* live = core.Get();
        if (!live) return;
        // The test-device list comes with the remote configuration, which the save model does
        // not read yet; until it can tell, every device runs in production.
        live->SetEnvironment(Environment::Production);
        live->Init();
        if (TovraController* controller = self.Get()) controller->sdkStarted_ = true;
    });
}

void TovraController::LevelLog(int timeline, int battleId, LevelTrackingStatus status) {
    std::string level = LevelName(timeline, battleId);
    if (status == LevelTrackingStatus::Start) {
        TovraLevelDuration::StartLevel(level);
    } else {
        int seconds = TovraLevelDuration::EndLevel(level);
        Log::Debug("analytics: level {} took {} s", level, seconds);
    }
    Drop("level log");
}

void TovraController::DungeonLevelLog(int dungeonId, int chapter, LevelTrackingStatus status) {
    std::string level = LevelName(dungeonId, chapter);
    if (status == LevelTrackingStatus::Start) {
        TovraLevelMiniGameDuration::StartLevel("Dungeon", level);
    } else {
        int seconds = TovraLevelMiniGameDuration::EndLevel("Dungeon", level);
        Log::Debug("analytics: dungeon level {} took {} s", level, seconds);
    }
    Drop("dungeon level log");
}

void TovraController::LogResourcesEarned(ResourceType, int64_t, const std::string&) {
    Drop("resource earn log");
}
void TovraController::LogResourcesSpent(ResourceType, int64_t, const std::string&) {
    Drop("resource spend log");
}
