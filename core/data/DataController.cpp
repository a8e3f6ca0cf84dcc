/*
 * Keeps the player's progress, switches and counters in the key-value store, and loads the
 * remotely configured data. Getters read the store on each call, so a written value is seen at
 * once. The campaign position is layered: the timeline decides how many ages there are, and that
 * count bounds the age and battle index. Changing the timeline or age therefore also resets what
 * depends on it. Remote loading runs as separate guarded steps, and saving or restoring a whole
 * game is passed to SaveSnapshot.
 */
#include "core/data/DataController.h"

#include <algorithm>

#include "battle/campaign/Timeline.h"
#include "battle/chests/BattleChest.h"
#include "battle/upgrades/PreBattleUpgrade.h"
#include "core/data/SaveSnapshot.h"
#include "core/data/StoredValues.h"
#include "core/remote/InAppUpdateController.h"
#include "core/remote/RemoteText.h"
#include "core/time/TimeController.h"
#include "core/unlock/UnlockCondition.h"
#include "core/utilities/Utilities.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "online/analytics/TovraController.h"
#include "online/firebase/FirebaseServiceController.h"
#include "platform/device/DeviceInfo.h"
#include "progression/dungeons/DungeonContent.h"
#include "progression/items/Item.h"

namespace {
int GetInt(const char* key, int def = 0) {
    return KeyValueStore::GetInt(key, def);
}
void SetInt(const char* key, int value) {
    KeyValueStore::SetInt(key, value);
}
}  // namespace

void DataController::OnStarted() {
    Application::SetVSyncCount(0);
    Application::SetTargetFrameRate(60);
    Application::SetNeverSleep(true);
    // AudioController::OnAppPaused asks for this setting and mutes the players on a pause just
    // when it is false.
    Application::SetRunInBackground(false);
}

// A progress value outside the campaign (an edited or damaged save) reads as the nearest value
// the campaign has, so that the screens and the start-up grant only ever see real content. The
// store keeps what it holds until the game itself next writes the key. These keys are read every
// frame, so a stored value is warned about once, and again only after the key has read in range.
int DataController::ReadInRange(const char* key, int lo, int hi) const {
    const int stored = GetInt(key);
    const int value = std::clamp(stored, lo, hi);
    // The lock covers the record of warnings, which this const method changes. The store is read
    // before it is taken.
    std::lock_guard lock(outOfRangeMutex_);
    if (value == stored) {
        outOfRangeWarned_.erase(key);
        return value;
    }
    // An existing record is left as it was, so the old value can be compared. In a range of 0..5,
    // a stored 12 is logged once and read as 5; if it becomes 14, that is logged too.
    auto [it, fresh] = outOfRangeWarned_.try_emplace(key, stored);
    if (fresh || it->second != stored) {
        it->second = stored;
        Log::Warning("save: \"{}\" holds {}, outside {}..{}; read as {}", key, stored, lo, hi,
                     value);
    }
    return value;
}

int DataController::CurrentTimeline() const {
    // The upper bound is kept at zero or more because std::clamp needs a low bound no greater than
    // the high one.
    return ReadInRange("Current_Timeline", 0, std::max(0, limitedTimeline));
}

void DataController::SetCurrentTimeline(int value) {
    // The chests of the timeline being left can be earned again when its content comes back.
    if (!timelines.empty())
        for (Age* age : timelines[TimelineId()]->ages)
            for (BattleChest* chest : age->battleChests) {
                // This has to come before the new value is stored, because TimelineId() still has
                // to name the timeline being left.
                chest->SetCanCollect(false);
                chest->SetCollected(false);
            }
    value = std::clamp(value, 0, std::max(0, limitedTimeline));
    SetInt("Current_Timeline", value);
    // The limit may lie beyond the loaded timelines. Such a value is stored, but there is no
    // timeline of that number to unlock.
    if (value < static_cast<int>(timelines.size())) timelines[value]->SetUnlocked(true);
    ResetDataWhenChangeTimeline();
}

// The ages of the current timeline are also its battles; without content there is no range to
// read against and the stored value is given as it is.
int DataController::CurrentAge() const {
    const int ages = AgesOfCurrentTimeline();
    // With six ages, a stored 9 reads as 5.
    return ages > 0 ? ReadInRange("Current_Age", 0, ages - 1) : GetInt("Current_Age");
}

void DataController::SetCurrentAge(int value) {
    // The value is stored as given; CurrentAge() brings it into range when it is read.
    SetInt("Current_Age", value);
    ResetDataWhenChangeAge();
}

int DataController::CurrentBattleIndex() const {
    const int ages = AgesOfCurrentTimeline();
    return ages > 0 ? ReadInRange("Current_Battle_Index", 0, ages - 1)
                    : GetInt("Current_Battle_Index");
}

int DataController::AgesOfCurrentTimeline() const {
    // Returning here also avoids the error that TimelineId() logs when the campaign is empty.
    if (timelines.empty()) return 0;
    const Timeline* timeline = timelines[TimelineId()];
    return timeline ? static_cast<int>(timeline->ages.size()) : 0;
}
void DataController::SetCurrentBattleIndex(int value) {
    SetInt("Current_Battle_Index", value);
}

bool DataController::CanGoToNextTimeline() const {
    return StoredValues::GetIntBool("Can_Go_To_Next_Timeline", false);
}
void DataController::SetCanGoToNextTimeline(bool value) {
    StoredValues::SetIntBool("Can_Go_To_Next_Timeline", value);
}

std::string DataController::AlliesOpenedIdString() const {
    // An unset key reads as the same "0" that ResetDataWhenChangeAge writes, so a new save and a
    // new age start with the same allies.
    return KeyValueStore::GetString("Allies_Opened_Id", "0");
}
void DataController::SetAlliesOpenedIdString(const std::string& value) {
    KeyValueStore::SetString("Allies_Opened_Id", value);
}

int DataController::NumberOfTimePlayBattle() const {
    return GetInt("Number_Of_Time_Play_Battle");
}
void DataController::SetNumberOfTimePlayBattle(int value) {
    SetInt("Number_Of_Time_Play_Battle", value);
}

int DataController::X2SpeedTime() const {
    return GetInt("X2_Speed_Time");
}
void DataController::SetX2SpeedTime(int value) {
    SetInt("X2_Speed_Time", value);
}

int DataController::NumberRewardedAdsViewed() const {
    return GetInt("Number_Rewarded_Ads_Viewed");
}
void DataController::SetNumberRewardedAdsViewed(int value) {
    SetInt("Number_Rewarded_Ads_Viewed", value);
}

int DataController::NumberOfIAP() const {
    return GetInt("Number_Of_IAP");
}
void DataController::SetNumberOfIAP(int value) {
    SetInt("Number_Of_IAP", value);
}

bool DataController::Music() const {
    // Music and sound are on until the player has stored a choice.
    return StoredValues::GetIntBool("Music", true);
}
void DataController::SetMusic(bool value) {
    StoredValues::SetIntBool("Music", value);
}

bool DataController::Sound() const {
    return StoredValues::GetIntBool("Sound", true);
}
void DataController::SetSound(bool value) {
    StoredValues::SetIntBool("Sound", value);
}

bool DataController::TempBattleChestRewardsCollected() const {
    // This flag is kept as text, while the other switches here are kept as integers. Its getter
    // and setter must go on using the same form.
    return StoredValues::GetTextBool("Temp_Battle_Chest_Rewards_Collected", false);
}
void DataController::SetTempBattleChestRewardsCollected(bool value) {
    StoredValues::SetTextBool("Temp_Battle_Chest_Rewards_Collected", value);
}

std::string DataController::NickName() const {
    return KeyValueStore::GetString("Nick_Name", "User");
}
void DataController::SetNickName(const std::string& value) {
    KeyValueStore::SetString("Nick_Name", value);
}

int DataController::TimelineId() const {
    if (timelines.empty()) {
        Log::Error("the campaign has no timelines");
        return 0;
    }
    int count = static_cast<int>(timelines.size());
    // Timelines beyond the loaded ones wrap round: with five loaded, a current timeline of 6 uses
    // index 1. The result is thus a valid index as long as the list is not empty.
    int id = CurrentTimeline() % count;
    return id < 0 ? id + count : id;
}

bool DataController::HaveX2Speed() const {
    int t = X2SpeedTime();
    // Both 0 and -1 mean no double speed; another value, such as 3, counts as having it.
    return t != 0 && t != -1;
}

std::vector<int> DataController::AlliesOpenedId() const {
    return StoredValues::ParseIdList(AlliesOpenedIdString());
}

void DataController::AddNewAllyOpenedId(int id) {
    // The stored list is read, extended and written back whole. An id that is already in it is
    // added a second time.
    std::vector<int> ids = AlliesOpenedId();
    ids.push_back(id);
    SetAlliesOpenedIdString(StoredValues::JoinIdList(ids));
}

// The new timeline must be stored before this is called, because the ranges for age and battle
// index are taken from it.
void DataController::ResetDataWhenChangeTimeline() {
    SetCurrentAge(0);
    SetCurrentBattleIndex(0);
    ResetDataWhenChangeAge();
}

void DataController::ResetDataWhenChangeAge() {
    SetCanGoToNextTimeline(false);
    // Upgrade levels, opened allies and coins belong to one age, so they start afresh together.
    for (PreBattleUpgrade* upgrade : preBattleUpgrades) upgrade->ResetLevel();
    KeyValueStore::SetString("Allies_Opened_Id", "0");
    // Coins do not carry over from one age to the next.
    if (coin) coin->ResetQuantity();
}

// Tells whether the player has reached a point of the campaign. At timeline 2, age 3, the points
// (1, 5) and (2, 3) are reached, while (2, 4) and (3, 0) are not. A timeline above the limit does
// not count as reached.
bool DataController::TimelineAndAgeCondition(int timeline, int age) const {
    int current = CurrentTimeline();
    if (timeline > limitedTimeline || timeline > current) return false;
    if (timeline < current) return true;
    return CurrentAge() >= age;
}

namespace {
// Runs one step of the remote-configuration load; a failure is logged, never passed on.
template <class Step>
void Guarded(const char* name, Step step) {
    // Catching here lets the following steps run when one fails, so a bad mailbox text does not
    // stop the enemy waves from loading.
    try {
        step();
    } catch (const std::exception& e) {
        Log::Error("remote configuration: {} failed: {}", name, e.what());
    }
}
std::string RemoteTextOf(const FirebaseServiceController* firebase,
                         std::string (FirebaseServiceController::*getter)() const,
                         const char* key) {
    // The getter is passed as a member pointer so that the loaders share this choice between the
    // service's text and the built-in one.
    return firebase ? (firebase->*getter)() : RemoteText::BuiltIn(key);
}
}  // namespace

void DataController::LoadRemoteConfig() {
    Guarded("the mailbox", [this] { LoadMailboxData(); });
    Guarded("the test devices", [this] { LoadDeviceIdData(); });
    Guarded("the play-progress gates", [this] { LoadPlayProgressUnlockConditionsData(); });
    Guarded("the enemy waves", [this] { LoadCampaignEnemyWaves(timelines, FIREBASE_SERVICE()); });
    Guarded("the dungeon waves", [this] { LoadDungeonEnemyWaves(); });
    Guarded("the update check", [this] {
        if (InAppUpdateController* update = IN_APP_UPDATE()) update->CheckForUpdate();
    });
    // This comes last, after the guarded steps have been tried, whether or not they succeeded.
    if (TovraController* tovra = TOVRA_CONTROLLER()) tovra->Init();
}

void DataController::LoadMailboxData() {
    const char* key = "mail_box_and_gift_code_data";
    auto text = RemoteTextOf(FIREBASE_SERVICE(), &FirebaseServiceController::GetMailboxData, key);
    // When no record comes back, the mailbox data already held is kept.
    if (auto record = RemoteText::Load<MailboxData>(key, text)) mailboxData = std::move(*record);
}

void DataController::LoadDeviceIdData() {
    const char* key = "deviceid_data";
    auto text = RemoteTextOf(FIREBASE_SERVICE(), &FirebaseServiceController::GetDeviceId, key);
    if (auto record = RemoteText::Load<DeviceIdData>(key, text)) deviceIdData = std::move(*record);
}

void DataController::LoadPlayProgressUnlockConditionsData() {
    const char* key = "play_progress_unlock_condition_data";
    auto text = RemoteTextOf(FIREBASE_SERVICE(),
                             &FirebaseServiceController::GetPlayProgressUnlockConditionData, key);
    auto record = RemoteText::Load<PlayProgressUnlockConditionDatas>(key, text);
    // Without usable data the conditions keep their present values.
    if (!record || !record->hasData) return;
    for (PlayProgressUnlockCondition* condition : playProgressUnlockConditions) {
        if (!condition) continue;
        for (const auto& entry : record->data) {
            if (entry.id != condition->id) continue;
            condition->LoadRemoteConfig(entry.timelineId, entry.ageId, entry.battlePlayCount);
            // The first entry with a matching id wins, and a condition that no entry names is left
            // unchanged.
            break;
        }
    }
}

void DataController::LoadDungeonEnemyWaves() {
    const FirebaseServiceController* firebase = FIREBASE_SERVICE();
    ::LoadDungeonEnemyWaves(dungeons, [firebase](int d, int c) {
        // The dungeon loader asks for one text per pair of numbers; without the service it gets an
        // empty one.
        return firebase ? firebase->GetDungeonEnemyWaveData(d, c) : std::string();
    });
}

bool DataController::IsTestUser() const {
    // Until the device list has been loaded, nobody counts as a test user.
    return deviceIdData && deviceIdData->CheckDeviceId(DeviceInfo::DeviceUniqueIdentifier());
}

std::string DataController::FormatTimeSecond(int64_t seconds) const {
    return Utilities::FormatTimeSecond(seconds, dayLocalizedString, hourLocalizedString,
                                       minuteLocalizedString, secondLocalizedString);
}

std::string DataController::FormatTimeSecondSingleUnit(int64_t seconds) const {
    return Utilities::FormatTimeSecondSingleUnit(seconds, dayLocalizedString, hourLocalizedString,
                                                 minuteLocalizedString, secondLocalizedString);
}

namespace {
DateTime Today() {
    // The game's own clock comes first; DateTime::Today() stands in while there is no
    // TimeController.
    if (auto* clock = TimeController::Instance()) return clock->GetDateTimeToday();
    return DateTime::Today();
}
}  // namespace

bool DataController::IsDailyResetDue(const DateTime& reset) {
    return IsDailyResetDue(reset, Today());
}

bool DataController::IsDailyResetDue(const DateTime& reset, const DateTime& today) {
    // A reset time that was never set counts as due.
    if (reset == DateTime::MinValue()) return true;
    // This is true once today has reached the stored reset time. If the reset is today, the
    // difference is 86400 seconds and it is due; if it is tomorrow, the difference is 0 and it is
    // not.
    return (today.AddDays(1) - reset).TotalSeconds() >= 86400.0;
}

DateTime DataController::NextDailyReset() {
    // Storing this value after a reset makes IsDailyResetDue false for the rest of the day and
    // true from the next.
    return Today().AddDays(1);
}

SerializedPrefs DataController::Prefs() const {
    return SaveSnapshot::Prefs();
}

std::optional<std::string> DataController::DataToJson() const {
    Scene* scene = SceneManager::ActiveScene();
    // Outside the "Game" scene the caller gets no value rather than an empty document, so it can
    // tell that there is nothing to upload. Prefs() makes no such check.
    if (!scene || scene->Name() != "Game") {
        Log::Error("DataController: the save is read only in the main scene; no document made");
        return std::nullopt;
    }
    return SaveSnapshot::Prefs().ToJson();
}

bool DataController::LoadDataFromJson(const std::string& json,
                                      const std::vector<KeyValueEntry>& extra) {
    SaveSnapshot::RestoreResult result = SaveSnapshot::Restore(json, extra);
    // A refused document is reported with its reason and ends the call.
    if (!result.ok) {
        Log::Error("DataController: the cloud save was not restored ({}); nothing was changed",
                   result.why);
        return false;
    }
    // Entries with unknown keys do not make the restore fail; they are counted in a warning and
    // the result is still true.
    if (result.skipped > 0)
        Log::Warning(
            "DataController: {} entries of the cloud save name no key of the save; "
            "left out",
            result.skipped);
    return true;
}

bool DataController::ResetData(const std::vector<KeyValueEntry>& extra) {
    return SaveSnapshot::Reset(extra);
}
