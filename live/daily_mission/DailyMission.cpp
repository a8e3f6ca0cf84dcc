/*
 * Keeps a mission's state for the day in the key-value store instead of in the object: getters
 * read it and setters write it at once, under keys built from `missionName`. Make turns a kind id
 * into the subclass that knows its own condition and target. On a new day the values are reset
 * first, then the condition is asked, and the target is drawn last, so a kind that sets no target
 * is left with 0.
 */
#include "live/daily_mission/DailyMission.h"

#include <algorithm>

#include "battle/campaign/Timeline.h"
#include "battle/units/Ally.h"
#include "core/data/DataController.h"
#include "core/data/StoredValues.h"
#include "core/utilities/Utilities.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "live/daily_mission/CoinLoot.h"
#include "online/ads/AdsController.h"

namespace {
// A draw from [min, max] inclusive, through the engine's range with an exclusive maximum.
int64_t DrawTarget(int min, int max) {
    // DrawTarget(16, 30) asks for the range 16 to 31 and so can return 30. `max` must stay below
    // the largest int, or adding 1 would overflow.
    return Random::Range(min, max + 1);
}

// Whether the ally of the player's age at roster index `index` has been opened.
bool AllyOpened(const Age* age, size_t index) {
    if (!age || index >= age->allies.size() || !age->allies[index]) {
        Log::Warning("daily missions: the player's age has no ally at index {}", index);
        return false;
    }
    // The roster index is only a position; opened allies are stored by id, so it is translated
    // before the search.
    const int allyId = age->allies[index]->id;
    // The callers get `age` from CurrentAge, which gives null without a DataController, so the
    // instance exists once this line is reached.
    const std::vector<int> opened = DataController::Instance()->AlliesOpenedId();
    return std::find(opened.begin(), opened.end(), allyId) != opened.end();
}

// Gives null for a negative or too large index and for an empty timeline slot. The age entry
// itself is not tested, so callers must check the result in either case.
const Age* AgeOfCurrentTimeline(int index) {
    const DataController* data = DataController::Instance();
    if (!data) return nullptr;
    const int t = data->TimelineId();
    if (t < 0 || static_cast<size_t>(t) >= data->timelines.size() || !data->timelines[t])
        return nullptr;
    const auto& ages = data->timelines[t]->ages;
    if (index < 0 || static_cast<size_t>(index) >= ages.size()) return nullptr;
    return ages[index];
}
}  // namespace

// Has to run before InitProgressRequired, since it would overwrite a target already drawn.
void DailyMission::ResetValues() {
    SetProgressRequired(0);
    SetProgress(0);
    SetMissionComplete(false);
}

void DailyMission::SetText(Text* rewardAmountText, Text* missionProgressText) const {
    if (rewardAmountText)
        rewardAmountText->SetText(
            Utilities::ConvertNumber(static_cast<double>(reward.amount.GetCalculatedValue())));
    if (missionProgressText) {
        // The title is set before its parameters, because "x" and "y" fill places inside that
        // title.
        Utilities::SetLocalizedText(missionProgressText, titleLocalizedString);
        Utilities::SetLocalizedParameterValue(missionProgressText, "x",
                                              Utilities::ConvertNumber(Progress()));
        Utilities::SetLocalizedParameterValue(missionProgressText, "y",
                                              Utilities::ConvertNumber(ProgressRequired()));
    }
}

int64_t DailyMission::Progress() const {
    return StoredValues::GetInt64(ProgressKey(), 0);
}
void DailyMission::SetProgress(int64_t value) {
    StoredValues::SetInt64(ProgressKey(), value);
}
int64_t DailyMission::ProgressRequired() const {
    return StoredValues::GetInt64(ProgressRequiredKey(), 0);
}
void DailyMission::SetProgressRequired(int64_t value) {
    StoredValues::SetInt64(ProgressRequiredKey(), value);
}
bool DailyMission::MissionComplete() const {
    // A key that was never written reads as 0, so a mission counts as not collected until a 1 is
    // stored.
    return KeyValueStore::GetInt(CompleteKey(), 0) == 1;
}
void DailyMission::SetMissionComplete(bool value) {
    KeyValueStore::SetInt(CompleteKey(), value ? 1 : 0);
}

const Age* DailyMission::CurrentAge() {
    const DataController* data = DataController::Instance();
    return data ? AgeOfCurrentTimeline(data->CurrentAge()) : nullptr;
}

const Age* DailyMission::CurrentBattleAge() {
    const DataController* data = DataController::Instance();
    return data ? AgeOfCurrentTimeline(data->CurrentBattleIndex()) : nullptr;
}

// Only `id` is set on the result. The caller must fill in `missionName` before touching progress,
// target or completion, or unnamed missions would share the same keys.
std::unique_ptr<DailyMission> DailyMission::Make(int32_t kindId) {
    std::unique_ptr<DailyMission> m;
    switch (kindId) {
        case CollectCoin:
            m = std::make_unique<DailyMissionCollectCoin>();
            break;
        case DefeatEnemy:
            m = std::make_unique<DailyMissionDefeatEnemy>();
            break;
        case SpawnUnit:
            m = std::make_unique<DailyMissionSpawnUnit>();
            break;
        case SpawnUnit0:
            m = std::make_unique<DailyMissionSpawnUnit0>();
            break;
        case SpawnUnit1:
            m = std::make_unique<DailyMissionSpawnUnit1>();
            break;
        case SpawnUnit2:
            m = std::make_unique<DailyMissionSpawnUnit2>();
            break;
        case WatchAds:
            m = std::make_unique<DailyMissionWatchAds>();
            break;
        default:
            return nullptr;
    }
    m->id = kindId;
    return m;
}

void DailyMissionCollectCoin::InitProgressRequired() {
    const Age* age = CurrentBattleAge();
    const Enemy* first = age && !age->enemies.empty() ? age->enemies.front() : nullptr;
    if (!first) {
        // Thin content: the target stays 0 from the reset, so the mission can be collected.
        Log::Warning("daily missions: the chosen battle has no enemy; the coin target is 0");
        return;
    }
    const std::optional<float> coins = CoinLoot::AmountOf(*first);
    // With no coin loot nothing is stored, which also leaves the target at 0.
    if (!coins) return;
    // Rounds before multiplying: 2.6 coins become 3 and the target 60, not 52. The cast comes
    // before the product so that it is computed in 64 bits.
    SetProgressRequired(static_cast<int64_t>(Utilities::RoundToInt(*coins)) * 20);
}

void DailyMissionDefeatEnemy::InitProgressRequired() {
    SetProgressRequired(DrawTarget(16, 30));
}

void DailyMissionSpawnUnit::InitProgressRequired() {
    SetProgressRequired(DrawTarget(16, 30));
}

void DailyMissionSpawnUnit0::InitProgressRequired() {
    SetProgressRequired(DrawTarget(6, 20));
}

// Roster slot 0 has no such check: its kind keeps the base condition, which is true.
bool DailyMissionSpawnUnit1::InitCondition() const {
    return AllyOpened(CurrentAge(), 1);
}
void DailyMissionSpawnUnit1::InitProgressRequired() {
    SetProgressRequired(DrawTarget(2, 16));
}

bool DailyMissionSpawnUnit2::InitCondition() const {
    return AllyOpened(CurrentAge(), 2);
}
void DailyMissionSpawnUnit2::InitProgressRequired() {
    SetProgressRequired(DrawTarget(2, 16));
}

// Without an ads controller the kind is not offered at all.
bool DailyMissionWatchAds::InitCondition() const {
    const AdsController* ads = AdsController::Instance();
    return ads && ads->ShowAds();
}
void DailyMissionWatchAds::InitProgressRequired() {
    SetProgressRequired(kAdsRequired);
}
