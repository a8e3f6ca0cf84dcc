// The game's analytics facade over the game-services SDK and the attribution service: it
// starts the SDK once remote configuration is known, turns the game's level, dungeon, currency
// and ad moments into the SDK's events (with the player's user type and current level), and
// sends the game's fixed attribution events (their tokens are settings of
// content/settings/attribution.json).
#pragma once

#include <cstdint>
#include <string>

#include "core/base/Singleton.h"
#include "sdk/AnalyticsRecords.h"

enum class ResourceType;
struct AdInfo;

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
    // "ads_log" of a rewarded ad or an interstitial at `adWhere`.
    void AdsLogReward(AdActionType adActionType, const std::string& adWhere);
    void AdsLogInterstitial(AdActionType adActionType, const std::string& adWhere);
    // A paid impression through the revenue fan-out, with CurrentLevel and UseType.
    void AdImpressionLog(const AdInfo* impressionData);
    // "iap_progress" with status -1 (started), 8 (completed) or the store's failure status.
    void LogStartIAP(const std::string& orderId, const std::string& productName);
    void LogCompleteIAP(const std::string& orderId, const std::string& productName);
    void LogFailIAP(const std::string& orderId, const std::string& productName, int status);
    // A cloud analytics user property, once the cloud service is ready.
    void SetProperty(const std::string& name, const std::string& property);

    // One attribution event; an empty token (a setting missing) sends nothing.
    void AdjustLog(const std::string& eventToken);
    // The once-per-install level events (flags "Start_Level_0_0", "Win_Level_0_1",
    // "Start_Level_0_6", "Start_Level_1_5"; each set before its event is sent).
    void AdjustLogStartLevel_0_0(int timeline, int battleId);
    void AdjustLogWinLevel_0_1(int timeline, int battleId);
    void AdjustLogStartLevel_0_6(int timeline, int battleId);
    void AdjustLogStartLevel_1_5(int timeline, int battleId);
    // The fifth and the tenth closed rewarded ad of the install.
    void AdjustLogNumberRewardedAdsShowed(int count);
    void AdjustLogFirstIAP();

    // The attribution events of the shop's purchases: the no-ads pack, the x2 speed pack, and
    // gem packs 2 and 3 (other packs send nothing).
    void AdjustLogPurchaseGemPack(int packId);
    void AdjustLogPurchaseNoAdsPack();
    void AdjustLogPurchaseX2SpeedPack();
    // "i" once the player has bought something, else "f".
    std::string UseType() const;
    // "<CurrentTimeline>_<CurrentAge>".
    std::string CurrentLevel() const;

    // Whether the SDK's login has been started through Init.
    bool SdkStarted() const { return sdkStarted_; }

private:
    // The token named `name` in the attribution settings.
    static std::string Token(const std::string& name);
    void AdjustLogOnce(int timeline, int battleId, int wantTimeline, int wantBattle,
                       const char* flag, const char* tokenName);
    void LogIAP(const std::string& orderId, const std::string& productName, int status);

    bool sdkStarted_ = false;
};
