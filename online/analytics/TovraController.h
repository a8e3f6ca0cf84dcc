// The game's analytics facade over the game-services SDK and the attribution service.
#pragma once

#include <cstdint>
#include <string>

#include "core/base/Singleton.h"

enum class ResourceType;
enum class LevelTrackingStatus { Start, Win, Lose };

class TovraController : public SingletonPersistent<TovraController> {
public:
    // Asks the SDK for its configuration, then sets its environment and starts it.
    void Init();
    void LevelLog(int timeline, int battleId, LevelTrackingStatus status);
    void DungeonLevelLog(int dungeonId, int chapter, LevelTrackingStatus status);
    void LogResourcesEarned(ResourceType type, int64_t amount, const std::string& sourceDetail);
    void LogResourcesSpent(ResourceType type, int64_t amount, const std::string& sourceDetail);

    // Whether the SDK's login has been started through Init.
    bool SdkStarted() const { return sdkStarted_; }

private:
    void Drop(const char* what) const;
    bool sdkStarted_ = false;
};
