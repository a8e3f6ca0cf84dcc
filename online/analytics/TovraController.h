// The game's analytics facade over the game-services SDK and the attribution service: it
// starts the SDK once remote configuration is known and turns the game's level, dungeon and
// currency moments into the SDK's events, with the player's user type and current level.
#pragma once

#include <cstdint>
#include <string>

#include "core/base/Singleton.h"
#include "sdk/AnalyticsRecords.h"

enum class ResourceType;

class TovraController : public SingletonPersistent<TovraController> {
public:
    // Asks the SDK for its configuration, then sets its environment and starts it.
    void Init();
    // currentLevel "<timeline>_<battleId>"; the SDK measures the level's duration.
    void LevelLog(int timeline, int battleId, LevelTrackingStatus status);
    // The "Dungeon" mini-game, level "<dungeonId>_<chapter>", main level CurrentLevel.
    void DungeonLevelLog(int dungeonId, int chapter, LevelTrackingStatus status);
    void LogResourcesEarned(ResourceType type, int64_t amount, const std::string& sourceDetail);
    void LogResourcesSpent(ResourceType type, int64_t amount, const std::string& sourceDetail);

    // "i" once the player has bought something, else "f".
    std::string UseType() const;
    // "<CurrentTimeline>_<CurrentAge>".
    std::string CurrentLevel() const;

    // Whether the SDK's login has been started through Init.
    bool SdkStarted() const { return sdkStarted_; }

private:
    bool sdkStarted_ = false;
};
