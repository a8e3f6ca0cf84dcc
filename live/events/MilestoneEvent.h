// A milestone event: a campaign the remote configuration opens for a while. Once the player's
// activation window runs, every enemy killed in an ordinary battle earns points (more the
// further the player has come since the campaign began) and the enemy base a bonus; after the
// battle the points fly into the score, which pays a ladder of rewards in order.
#pragma once

#include <climits>
#include <cstdint>
#include <vector>

#include "engine/time/DateTime.h"
#include "live/events/GameEvent.h"
#include "live/events/MilestoneEventProgressBar.h"
#include "live/events/MilestoneRewardData.h"
#include "progression/boosters/TimedBoosterButton.h"

class BaseEnemy;
class Enemy;
class FloatingText;
class MilestoneEventUnlockCondition;
class TimedBooster;
class Transform;

class MilestoneEvent : public GameEvent {
public:
    static constexpr int kUnsetPosition = INT_MIN;
    // The furthest a level is counted; also the level of a start after the current position.
    static constexpr int kMaxLevel = 10000;
    static constexpr int64_t kPointsForEnemyBase = 10;

    MilestoneEventUnlockCondition* unlockCondition = nullptr;
    // The ladder, in order.
    std::vector<MilestoneRewardData> milestoneDataList;
    // Doubles a battle's points while it runs.
    TimedBooster* x2EventPointsBooster = nullptr;
    const GameEventPopup* eventPopup = nullptr;
    Ref<MilestoneEventProgressBar> milestoneEventProgressBar;
    Ref<UIX2EventPoints> x2EventPointsBoosterUI;
    // The bar's container: shown only while the event runs.
    Ref<GameObject> eventProgressBar;
    const FloatingText* milestoneEventFloatingTextTemplate = nullptr;
    // Steps from the campaign's start position to the player's; computed once per scene.
    int64_t currentLevel = 0;
    bool isLoadedCurrentLevel = false;

    const UnlockCondition* Gate() const override;
    int64_t SecondsLeft() const override;

    // Stored: id + "_Start_Timeline", "_Start_Age" (unset: INT_MIN), "_Match_Earned_Points"
    // (decimal text, written only while the event runs) and "_Last_Start_Time" (round-trip
    // text, the minimum date when unset).
    int StartTimeline() const;
    void SetStartTimeline(int value);
    int StartAge() const;
    void SetStartAge(int value);
    int64_t MatchEarnedPoints() const;
    void SetMatchEarnedPoints(int64_t value);
    DateTime LastStartTime() const;
    void SetLastStartTime(const DateTime& value);

    // Opens the player's window for a new campaign, resets a new campaign's progress, shows
    // or hides the button and the bar and, while the event runs, restarts the countdown, fixes
    // the start position, folds in x2 booster items and computes the level once.
    void Init() override;
    // A new start date (1 s or more from the stored one) starts the progress afresh.
    void CheckResetEventProgress();
    // Score and match points to 0 (past the gate), start position unset, every step uncollected.
    void ResetEventProgress();
    void EnsureStartBaseIfNeeded();
    // Steps from the start position to the current one through the current timeline's ages,
    // at most kMaxLevel.
    int GetCurrentLevel() const;
    // The first uncollected step, -1 when every step is collected or there is none.
    int GetCurrentMilestoneIndex() const;
    int GetBasePointForEnemy(const Enemy* enemy) const;
    void AwardKill(Enemy* enemy);
    void AwardKillBase(BaseEnemy* enemyBase);
    void AddMatchEarnedPoints(int64_t amount);
    void ShowFloatingText(Transform* position, int64_t amount) const;
    // While the event runs, the bar transfers the battle's points and pays the steps.
    void UpdateEventProgressBar();

protected:
    const GameEventPopup* PopupTemplate() const override { return eventPopup; }
    void OnTimeUp() override;
};
