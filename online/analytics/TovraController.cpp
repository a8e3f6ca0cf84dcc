// The facade: the SDK start and the game's level, dungeon and currency events.
#include "online/analytics/TovraController.h"

#include "core/data/DataController.h"
#include "engine/core/Object.h"
#include "progression/items/Resource.h"
#include "sdk/TovraAnalytics.h"
#include "sdk/TovraCore.h"

namespace {
std::string LevelName(int first, int second) {
    return std::to_string(first) + "_" + std::to_string(second);
}
}  // namespace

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
        // A device on the remote test-device list runs in the SDK's test environment.
        DataController* data = DataController::Instance();
        live->SetEnvironment(data && data->IsTestUser() ? Environment::Development
                                                        : Environment::Production);
        live->Init();
        if (TovraController* controller = self.Get()) controller->sdkStarted_ = true;
    });
}

std::string TovraController::UseType() const {
    DataController* data = DataController::Instance();
    return data && data->NumberOfIAP() > 0 ? "i" : "f";
}

std::string TovraController::CurrentLevel() const {
    DataController* data = DataController::Instance();
    if (!data) return LevelName(0, 0);
    return LevelName(data->CurrentTimeline(), data->CurrentAge());
}

void TovraController::LevelLog(int timeline, int battleId, LevelTrackingStatus status) {
    TovraAnalytics::LevelLog(LevelName(timeline, battleId), status, "", UseType(), "");
}

void TovraController::DungeonLevelLog(int dungeonId, int chapter, LevelTrackingStatus status) {
    TovraAnalytics::LevelLogForMiniGame("Dungeon", LevelName(dungeonId, chapter), status, "",
                                        UseType(), "", CurrentLevel());
}

void TovraController::LogResourcesEarned(ResourceType type, int64_t amount,
                                         const std::string& sourceDetail) {
    TovraAnalytics::ResourceLog(CurrentLevel(), FlowType::earn, ResourceTypeName(type), "",
                                sourceDetail, amount, "", UseType(), "");
}

void TovraController::LogResourcesSpent(ResourceType type, int64_t amount,
                                        const std::string& sourceDetail) {
    TovraAnalytics::ResourceLog(CurrentLevel(), FlowType::spend, ResourceTypeName(type), "",
                                sourceDetail, amount, "", UseType(), "");
}
