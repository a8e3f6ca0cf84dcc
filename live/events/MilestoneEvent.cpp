/*
 * Carries a campaign's points from the battle to the score and measures how far the player has
 * come since it began. Init must run first: it settles the gate, clears the progress of an earlier
 * campaign, fixes the start position and caches the level. Kills then add to the stored match
 * points, using that cached level. UpdateEventProgressBar later has the bar process them, and
 * OnTimeUp takes the event's widgets off the screen.
 */
#include "live/events/MilestoneEvent.h"

#include <algorithm>
#include <cmath>

#include "battle/campaign/Timeline.h"
#include "battle/healthbar/HealthBar.h"
#include "battle/units/BaseUnit.h"
#include "battle/units/Enemy.h"
#include "core/data/DataController.h"
#include "core/data/StoredValues.h"
#include "core/ui/UIController.h"
#include "core/unlock/UnlockCondition.h"
#include "core/utilities/Utilities.h"
#include "engine/core/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "live/events/MilestoneEventProgressBar.h"
#include "progression/boosters/TimedBooster.h"
#include "progression/boosters/TimedBoosterButton.h"

const UnlockCondition* MilestoneEvent::Gate() const {
    return unlockCondition;
}

int64_t MilestoneEvent::SecondsLeft() const {
    if (!unlockCondition) return 0;
    return static_cast<int64_t>(unlockCondition->GetRemainingActivationTime().TotalSeconds());
}

int MilestoneEvent::StartTimeline() const {
    return KeyValueStore::GetInt(id + "_Start_Timeline", kUnsetPosition);
}
void MilestoneEvent::SetStartTimeline(int value) {
    KeyValueStore::SetInt(id + "_Start_Timeline", value);
}
int MilestoneEvent::StartAge() const {
    return KeyValueStore::GetInt(id + "_Start_Age", kUnsetPosition);
}
void MilestoneEvent::SetStartAge(int value) {
    KeyValueStore::SetInt(id + "_Start_Age", value);
}
int64_t MilestoneEvent::MatchEarnedPoints() const {
    return StoredValues::GetInt64(id + "_Match_Earned_Points", 0);
}
void MilestoneEvent::SetMatchEarnedPoints(int64_t value) {
    if (Unlocked()) StoredValues::SetInt64(id + "_Match_Earned_Points", value);
}
DateTime MilestoneEvent::LastStartTime() const {
    return StoredValues::GetDate(id + "_Last_Start_Time");
}
void MilestoneEvent::SetLastStartTime(const DateTime& value) {
    StoredValues::SetDate(id + "_Last_Start_Time", value);
}

void MilestoneEvent::Init() {
    // The window is opened before Unlocked is read, so a campaign that starts now shows its
    // widgets in this same call.
    if (unlockCondition) unlockCondition->TryActivateEvent();
    // Runs even for a closed event, and before EnsureStartBaseIfNeeded: the reset unsets the start
    // position, which is then fixed anew at the player's current place.
    CheckResetEventProgress();
    const bool unlocked = Unlocked();
    if (GameObject* button = eventButton.Get()) button->SetActive(unlocked);
    if (GameObject* bar = eventProgressBar.Get()) bar->SetActive(unlocked);
    if (MilestoneEventProgressBar* bar = milestoneEventProgressBar.Get())
        bar->GetGameObject()->SetActive(unlocked);
    // Stands before the early return so that the widget is also refreshed when the event is
    // closed.
    if (UIX2EventPoints* widget = x2EventPointsBoosterUI.Get()) widget->Init();
    if (!unlocked) return;
    StartCountDownTime();
    EnsureStartBaseIfNeeded();
    if (x2EventPointsBooster) x2EventPointsBooster->CheckInstantActivationItem();
    if (MilestoneEventProgressBar* bar = milestoneEventProgressBar.Get())
        bar->UpdateSliderForCurrent(false);
    // Later calls keep the first value, so the points per kill stay the same even if the player
    // advances while this scene lives.
    if (!isLoadedCurrentLevel) {
        currentLevel = GetCurrentLevel();
        isLoadedCurrentLevel = true;
    }
}

void MilestoneEvent::CheckResetEventProgress() {
    DateTime start;
    // A start date that can't be parsed leaves the stored progress as it is.
    if (!unlockCondition || !Utilities::TryParseDateTime(unlockCondition->timeStart, start)) return;
    const DateTime last = LastStartTime();
    const bool unset = last.Ticks() == DateTime::MinValue().Ticks();
    // Both dates are compared in UTC, and a move in either direction counts. A stored 10:00:00
    // against a start of 10:00:00.4 keeps the progress; against 10:00:01 or 09:59:00 it is reset.
    if (unset ||
        std::abs((last.ToUniversalTime() - start.ToUniversalTime()).TotalSeconds()) >= 1.0) {
        ResetEventProgress();
        SetLastStartTime(start);
    }
}

void MilestoneEvent::ResetEventProgress() {
    // Written straight to the store because SetEventScore and SetMatchEarnedPoints drop writes
    // while the event is closed, and a reset may come at such a time.
    StoredValues::SetInt64(id + "_Score", 0);
    StoredValues::SetInt64(id + "_Match_Earned_Points", 0);
    SetStartTimeline(kUnsetPosition);
    SetStartAge(kUnsetPosition);
    for (const MilestoneRewardData& step : milestoneDataList) step.SetCollected(false);
}

void MilestoneEvent::EnsureStartBaseIfNeeded() {
    // The two halves only make sense together, so if either is unset both are written again.
    if (StartTimeline() != kUnsetPosition && StartAge() != kUnsetPosition) return;
    DataController* data = DATA();
    SetStartTimeline(data ? data->CurrentTimeline() : 0);
    SetStartAge(data ? data->CurrentAge() : 0);
}

int MilestoneEvent::GetCurrentLevel() const {
    DataController* data = DATA();
    if (!data) return 0;
    const int timeline = data->CurrentTimeline(), age = data->CurrentAge();
    // Every step walks the current timeline's ages, whichever timeline the walk is in.
    int ages = 1;
    if (!data->timelines.empty()) {
        // An index below 0 reads the first timeline and one past the end the last.
        const size_t index = std::min<size_t>(static_cast<size_t>(std::max(0, data->TimelineId())),
                                              data->timelines.size() - 1);
        if (const Timeline* t = data->timelines[index])
            ages = std::max<int>(1, static_cast<int>(t->ages.size()));
    }
    // With 6 ages, a start at timeline 0, age 4 and a player at timeline 1, age 1, the walk goes
    // to (0,5), (1,0), (1,1) and returns 3.
    int64_t t = StartTimeline(), a = StartAge();
    int steps = 0;
    while (steps < kMaxLevel && !(t == timeline && a == age)) {
        if (a + 1 < ages) {
            ++a;
        } else {
            ++t;
            a = 0;
        }
        ++steps;
    }
    return steps;
}

int MilestoneEvent::GetCurrentMilestoneIndex() const {
    for (size_t i = 0; i < milestoneDataList.size(); ++i)
        if (!milestoneDataList[i].Collected()) return static_cast<int>(i);
    return -1;
}

int MilestoneEvent::GetBasePointForEnemy(const Enemy* enemy) const {
    return enemy ? enemy->id + 1 : 1;
}

void MilestoneEvent::AwardKill(Enemy* enemy) {
    if (!Unlocked() || !enemy) return;
    // At level 3 an enemy with id 4 gives 3 * 2 + 5 = 11 points; at level 0 an enemy with id 0
    // gives 1.
    const int64_t amount = currentLevel * 2 + GetBasePointForEnemy(enemy);
    AddMatchEarnedPoints(amount);
    HealthBar* bar = enemy->healthBar.Get();
    ShowFloatingText(bar ? bar->GetTransform() : enemy->GetTransform(), amount);
}

void MilestoneEvent::AwardKillBase(BaseEnemy* enemyBase) {
    if (!Unlocked()) return;
    // The bonus doesn't depend on the level, and it is paid even without a base object, which is
    // needed only to place the text.
    AddMatchEarnedPoints(kPointsForEnemyBase);
    if (!enemyBase) return;
    HealthBar* bar = enemyBase->healthBar.Get();
    ShowFloatingText(bar ? bar->GetTransform() : enemyBase->GetTransform(), kPointsForEnemyBase);
}

void MilestoneEvent::AddMatchEarnedPoints(int64_t amount) {
    SetMatchEarnedPoints(MatchEarnedPoints() + amount);
}

void MilestoneEvent::ShowFloatingText(Transform* position, int64_t amount) const {
    UIController* ui = UIC();
    if (!ui || !position || !milestoneEventFloatingTextTemplate) return;
    ui->ShowFloatingText(position, milestoneEventFloatingTextTemplate,
                         "+ " + Utilities::ConvertNumber(static_cast<double>(amount)));
}

void MilestoneEvent::UpdateEventProgressBar() {
    if (!Unlocked()) return;
    if (MilestoneEventProgressBar* bar = milestoneEventProgressBar.Get()) bar->StartProcessing();
}

void MilestoneEvent::OnTimeUp() {
    GameEvent::OnTimeUp();
    if (GameObject* bar = eventProgressBar.Get()) bar->SetActive(false);
    // The widget is initialised again so that it is refreshed now that the event's time has run
    // out.
    if (UIX2EventPoints* widget = x2EventPointsBoosterUI.Get()) widget->Init();
}
