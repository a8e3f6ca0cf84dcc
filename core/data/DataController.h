// The player's progress as properties backed by the key-value store, and the registry of the
// game's content lists. Nothing is cached: every read goes to the store, so the store is
// always the current save.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Singleton.h"
#include "core/data/SerializedPrefs.h"
#include "core/remote/MailboxData.h"
#include "core/remote/RemoteConfigRecords.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/DateTime.h"

class Item;
class Timeline;
class PreBattleUpgrade;
class PlayProgressUnlockCondition;
class UnlockCondition;
class MasteryNode;
class MasteryUnlockCondition;
class Dungeon;

class DataController : public SingletonPersistent<DataController> {
public:
    // Set by the designers (the loading scene's builder fills them from content).
    int limitedTimeline = 0;
    Item* coin = nullptr;
    Item* gem = nullptr;
    Item* enhancementPotion = nullptr;
    Item* purpleTicket = nullptr;
    std::string noInternetLocalizedString;
    std::string signInSuccessfullyLocalizedString;
    std::string signOutSuccessfullyLocalizedString;
    std::string saveDataSuccessfullyLocalizedString;
    std::string dayLocalizedString;
    std::string hourLocalizedString;
    std::string minuteLocalizedString;
    std::string secondLocalizedString;
    Ref<GameObject> loadingStatusCanvas;
    std::vector<Item*> items;
    std::vector<Timeline*> timelines;
    std::vector<PreBattleUpgrade*> preBattleUpgrades;
    // Feature gates remote configuration may move, and the conditions whose unlocking shows a
    // feature panel, in order.
    std::vector<PlayProgressUnlockCondition*> playProgressUnlockConditions;
    std::vector<UnlockCondition*> unlockConditionsShowPanel;
    // The mastery tree's nodes and the feature conditions its nodes unlock (the cloud snapshot
    // copies their keys).
    std::vector<MasteryNode*> masteryNodes;
    std::vector<MasteryUnlockCondition*> masteryUnlockConditions;
    // The dungeons; a dungeon's id is its index here.
    std::vector<Dungeon*> dungeons;

    // Stored progress. The timeline, the age and the battle read clamped into the campaign
    // (the timeline to [0, limitedTimeline], the age and the battle to the current timeline's
    // ages), with a warning when the store holds a value outside it.
    int CurrentTimeline() const;
    // Clears the chests of the timeline left, clamps to [0, limitedTimeline], unlocks the
    // timeline reached and resets the age, the battle and everything that lasts one age.
    void SetCurrentTimeline(int value);
    int CurrentAge() const;
    void SetCurrentAge(int value);
    int CurrentBattleIndex() const;
    void SetCurrentBattleIndex(int value);
    bool CanGoToNextTimeline() const;
    void SetCanGoToNextTimeline(bool value);
    std::string AlliesOpenedIdString() const;
    void SetAlliesOpenedIdString(const std::string& value);
    int NumberOfTimePlayBattle() const;
    void SetNumberOfTimePlayBattle(int value);
    int X2SpeedTime() const;
    void SetX2SpeedTime(int value);
    int NumberRewardedAdsViewed() const;
    void SetNumberRewardedAdsViewed(int value);
    int NumberOfIAP() const;
    void SetNumberOfIAP(int value);
    bool Music() const;
    void SetMusic(bool value);
    bool Sound() const;
    void SetSound(bool value);
    bool TempBattleChestRewardsCollected() const;
    void SetTempBattleChestRewardsCollected(bool value);
    std::string NickName() const;
    void SetNickName(const std::string& value);

    // Derived.
    // The content index of the current timeline: the campaign repeats after the last one.
    int TimelineId() const;
    // Timed fast speed left, or unlimited fast speed switched on.
    bool HaveX2Speed() const;
    std::vector<int> AlliesOpenedId() const;

    // The cloud save (the rows and their order are SaveSnapshot's).
    SerializedPrefs Prefs() const;
    // The snapshot as indented JSON; nothing (logged) outside the main scene, whose lists
    // the snapshot reads.
    std::optional<std::string> DataToJson() const;
    // Restores a document: checked whole first, then written in one transaction with
    // `extra`; false (logged) when refused, and the store is untouched.
    bool LoadDataFromJson(const std::string& json, const std::vector<KeyValueEntry>& extra = {});
    // Empties the store but for the sign-in count, the first purchase and the device id.
    bool ResetData(const std::vector<KeyValueEntry>& extra = {});

    void AddNewAllyOpenedId(int id);
    void ResetDataWhenChangeTimeline();
    void ResetDataWhenChangeAge();
    bool TimelineAndAgeCondition(int timeline, int age) const;

    // Remote-configured; empty until the first load.
    MailboxData mailboxData;
    std::optional<DeviceIdData> deviceIdData;

    // The listener of the remote-configuration load, in order: the mailbox, the test devices,
    // the play-progress gates, the campaign's and the dungeons' enemy waves, the update check, then
    // the start of the game-services SDK. Each step is guarded: one that fails is logged and the
    // next steps still run.
    void LoadRemoteConfig();
    void LoadMailboxData();
    void LoadDeviceIdData();
    // Each condition takes the first entry with its id; the others keep their values.
    void LoadPlayProgressUnlockConditionsData();
    // Every chapter's waves: the remote text of "dungeon_" + d + "_chapter_" + c +
    // "_enemy_wave_data", else the built-in text of that key.
    void LoadDungeonEnemyWaves();
    // This device's unique id is on the loaded test-device list.
    bool IsTestUser() const;

    std::string FormatTimeSecond(int64_t seconds) const;
    std::string FormatTimeSecondSingleUnit(int64_t seconds) const;

    // The daily refill rule: due when never set, or from the first midnight after the refill.
    static bool IsDailyResetDue(const DateTime& reset);
    // The same rule with "today" given.
    static bool IsDailyResetDue(const DateTime& reset, const DateTime& today);
    // What a refill stores as its next reset: today + 1 day.
    static DateTime NextDailyReset();

protected:
    void OnStarted() override;

private:
    // How many ages (and battles) the current timeline has; 0 without campaign content.
    int AgesOfCurrentTimeline() const;
    // The stored integer clamped to [lo, hi], warned about when it lies outside.
    int ReadInRange(const char* key, int lo, int hi) const;
    // The out-of-range value last warned about, by key.
    mutable std::mutex outOfRangeMutex_;
    mutable std::map<std::string, int> outOfRangeWarned_;
};
