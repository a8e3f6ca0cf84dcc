// The login streak: a calendar of levels. Each new day's first opening commits the day (the
// level climbs one on consecutive days, stays on the same day, drops by the days missed), plays
// the banner, stars and hearts from the old level to the new one, then lets the new level's
// tile collect itself. After missed days a rewarded ad climbs back one level, once, that day.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/widgets/UIStatus.h"
#include "engine/animation/Skeleton.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "live/daily_reward/DailyRewardPopup.h"

class StreakInformation;
class StarProgressNode;
class CommunicationButton;
class DailyCheckinInforPopup;

class ConsecutiveDailyRewardPopup : public DailyRewardPopup {
public:
    static constexpr double kStepDelay = 0.25;

    Ref<GameObject> increaseOneLevelButton;
    Ref<StreakInformation> streakInformation;
    std::vector<Ref<UIScaleStatus>> dailyHearts;
    std::vector<Ref<StarProgressNode>> starProgressNodes;
    Ref<ScrollRect> dailyRewardsScrollRect;
    Ref<SkeletonGraphic> charactorSkeletonAnimation;
    std::vector<std::shared_ptr<const SkeletonData>> listCharactorSkin;
    Ref<CommunicationButton> communicationButton;
    bool isMissingDays = false;
    Ref<DailyCheckinInforPopup> dailyCheckinInforPopup;
    Ref<GameObject> day7RewardAbove;
    Ref<Text> streakText;

    bool TodayCollected() const override;
    bool CollectAllRewards() const override;
    void Init() override;

    // The stored streak (dates are days at 00:00; the minimum date is unset).
    DateTime LastLoginTime() const;
    void SetLastLoginTime(const DateTime& value);
    int CurrentLevel() const;
    void SetCurrentLevel(int value);
    int CurrentStreak() const;
    void SetCurrentStreak(int value);
    DateTime RecoverAffectionAvailableUntil() const;
    void SetRecoverAffectionAvailableUntil(const DateTime& value);
    DateTime RecoverAffectionUsedAt() const;
    void SetRecoverAffectionUsedAt(const DateTime& value);

    // Today, never earlier than the last login's day (a clock set back moves nothing back).
    DateTime GetTrustedToday(const DateTime& now) const;
    int CalculateDaysSinceLastLogin(const DateTime& today) const;
    bool HasMissedDays(const DateTime& today) const;
    bool HasCollectedCurrentLevel(const DateTime& today) const;
    bool CanCollectRewardToday(const DateTime& today) const {
        return !HasCollectedCurrentLevel(today);
    }
    bool IsAtMaxAndCanCollectToday(const DateTime& today) const;
    // (level reached today, whether days were missed).
    std::pair<int, bool> PreviewNextLevel(const DateTime& today) const;
    int PreviewNextStreak(const DateTime& today) const;
    int GetDerivedLastCollectedLevel(const DateTime& today) const;
    bool IsRecoverAffectionAvailable(const DateTime& today) const;
    bool IsRecoverAffectionUsedToday(const DateTime& today) const;
    void MarkRecoverAffectionAvailable(const DateTime& today);

    void SetupPreviousLevel(int level);
    void SetupRewards(int previousLevel, int currentLevel, const DateTime& today,
                      bool isMissingDays, bool useTween);
    void SetupRewardsForCurrentLevel(const DateTime& today);
    void SetupRewardForLevel(int level, bool isCollectable, std::function<void()> onCollect);
    void ResetRewardsAboveLevel(int level);
    void SetupUI(int currentLevel, bool isMissingDays, bool useTween);
    void UpdateDailyHearts(int level);
    void UpdateDailyStarProgress(int level);
    void SetCharactorSkin(int level);
    void FocusCurrentLevelNextFrame(int level, bool useTween);
    Routine AnimateProgressTransition(int fromLevel, int toLevel, int maxIndex,
                                      std::function<void(int, bool)> setActive, double stepDelay);
    Routine PopupInitIEnumerator(int previousLevel, int currentLevel, DateTime today,
                                 bool willMissDays);
    Routine IncreaseOneLevelIEnumerator();
    // The recovery button: a rewarded ad ("recover_affection"), then one level up.
    void RecoverAffection();
    void OnOpenDailyCheckinInforPopup();
    // Every index from 0 to `maxIndex` on or off at once (on up to the clamped target).
    void UpdateProgress(int targetLevel, int maxIndex, std::function<void(int, bool)> setActive);

    std::string Key(const char* suffix) const { return "Daily_Reward_" + id + suffix; }

protected:
    void OnDeactivated() override;
    void Tick() override;

private:
    int LastLevel() const { return static_cast<int>(dailyRewards.size()) - 1; }
    // The indexes a transition switches, in order, and to what.
    static std::vector<std::pair<int, bool>> TransitionSteps(int fromLevel, int toLevel,
                                                             int maxIndex);
    RoutineHandle sequence_;
    // The recovery holds the screen block; released on every exit, also when stopped.
    bool recovering_ = false;
};
