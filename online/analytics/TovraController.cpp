#include "online/analytics/TovraController.h"

#include "engine/log/Log.h"

void TovraController::Drop(const char* what) const {
    Log::Debug("analytics: {} dropped, the game-services SDK is not started", what);
}

void TovraController::Init() {
    // The SDK is not part of this build yet; nothing is started and nothing pretends to be.
    Log::Info("analytics: the game-services SDK is not available in this build");
}

void TovraController::LevelLog(int, int, LevelTrackingStatus) {
    Drop("level log");
}
void TovraController::DungeonLevelLog(int, int, LevelTrackingStatus) {
    Drop("dungeon level log");
}
void TovraController::LogResourcesEarned(ResourceType, int64_t, const std::string&) {
    Drop("resource earn log");
}
void TovraController::LogResourcesSpent(ResourceType, int64_t, const std::string&) {
    Drop("resource spend log");
}
