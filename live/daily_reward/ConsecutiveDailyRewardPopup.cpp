/*
 * Works out from the stored last login which level and streak today brings, plays the change from
 * the old level, then stores it and sets up the tiles. Init only previews; PopupInitIEnumerator
 * commits, after which the collectable tile's callback stores the next collect date. Recovery
 * after a rewarded ad is a second routine that raises the level by one and holds the screen block
 * while it runs. Days are compared as whole dates, and MinValue stands for "not set".
 */
#include "live/daily_reward/ConsecutiveDailyRewardPopup.h"

#include <algorithm>
#include <cmath>

#include "core/data/StoredValues.h"
#include "core/time/TimeController.h"
#include "core/ui/UIController.h"
#include "core/utilities/Utilities.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"
#include "live/daily_reward/CommunicationButton.h"
#include "live/daily_reward/DailyCheckinInforPopup.h"
#include "live/daily_reward/StarProgressNode.h"
#include "live/daily_reward/StreakInformation.h"
#include "online/ads/AdsController.h"

namespace {
DateTime GameToday() {
    const TimeController* clock = TimeController::Instance();
    return clock ? clock->GetDateTimeToday() : DateTime::Today();
}
bool IsSet(const DateTime& d) {
    return d != DateTime::MinValue();
}
int WholeDays(const DateTime& from, const DateTime& to) {
    // The times are cut off first, so 23:50 to 00:10 the next night counts as one day.
    return static_cast<int>(std::trunc((to.Date() - from.Date()).TotalDays()));
}
}  // namespace

// ---- stored state ----

DateTime ConsecutiveDailyRewardPopup::LastLoginTime() const {
    return StoredValues::GetDate(Key("_Last_Login_Time"));
}
void ConsecutiveDailyRewardPopup::SetLastLoginTime(const DateTime& value) {
    StoredValues::SetDate(Key("_Last_Login_Time"), value);
}
int ConsecutiveDailyRewardPopup::CurrentLevel() const {
    return KeyValueStore::GetInt(Key("_Current_Level"), 0);
}
void ConsecutiveDailyRewardPopup::SetCurrentLevel(int value) {
    KeyValueStore::SetInt(Key("_Current_Level"), value);
}
int ConsecutiveDailyRewardPopup::CurrentStreak() const {
    return KeyValueStore::GetInt(Key("_Current_Streak"), 0);
}
void ConsecutiveDailyRewardPopup::SetCurrentStreak(int value) {
    KeyValueStore::SetInt(Key("_Current_Streak"), std::max(0, value));
}
DateTime ConsecutiveDailyRewardPopup::RecoverAffectionAvailableUntil() const {
    return StoredValues::GetDate(Key("_Recover_Affection_Available_Until"));
}
void ConsecutiveDailyRewardPopup::SetRecoverAffectionAvailableUntil(const DateTime& value) {
    StoredValues::SetDate(Key("_Recover_Affection_Available_Until"), value);
}
DateTime ConsecutiveDailyRewardPopup::RecoverAffectionUsedAt() const {
    return StoredValues::GetDate(Key("_Recover_Affection_Used_At"));
}
void ConsecutiveDailyRewardPopup::SetRecoverAffectionUsedAt(const DateTime& value) {
    StoredValues::SetDate(Key("_Recover_Affection_Used_At"), value);
}

// ---- date terms ----

DateTime ConsecutiveDailyRewardPopup::GetTrustedToday(const DateTime& now) const {
    const DateTime today = now.Date();
    const DateTime last = LastLoginTime();
    // A clock set back does not move the day before the last login: with a login on the 10th and
    // the clock at the 8th, today stays the 10th. The day difference is then 0 instead of
    // negative, and the level is left alone.
    if (IsSet(last) && today < last.Date()) return last.Date();
    return today;
}

// Without a stored login this counts from MinValue, so HasMissedDays and the two previews test
// IsSet first.
int ConsecutiveDailyRewardPopup::CalculateDaysSinceLastLogin(const DateTime& today) const {
    return WholeDays(LastLoginTime(), today);
}

bool ConsecutiveDailyRewardPopup::HasMissedDays(const DateTime& today) const {
    // A difference of 1 is the normal next day; 2 means one day was skipped.
    return IsSet(LastLoginTime()) && CalculateDaysSinceLastLogin(today) > 1;
}

// Collecting stores the following day as the next collect date, so this holds until that day
// begins.
bool ConsecutiveDailyRewardPopup::HasCollectedCurrentLevel(const DateTime& today) const {
    const DateTime next = LastTimeCanCollectReward();
    return IsSet(next) && today < next;
}

// There is no level above the last one, so its tile can be collected again on a later day. The
// result is true while today's reward is still open, or when the last login was exactly yesterday.
bool ConsecutiveDailyRewardPopup::IsAtMaxAndCanCollectToday(const DateTime& today) const {
    if (dailyRewards.empty() || CurrentLevel() != LastLevel()) return false;
    return !HasCollectedCurrentLevel(today) ||
           (IsSet(LastLoginTime()) && CalculateDaysSinceLastLogin(today) == 1);
}

// Returns the level and whether days were missed, without storing anything. From level 4, the next
// day gives 5, the same day 4, and a return after three days 4 - (3 - 1) = 2 with the flag set.
// The last level stays where it is on the next day, and a first login starts at 0.
std::pair<int, bool> ConsecutiveDailyRewardPopup::PreviewNextLevel(const DateTime& today) const {
    if (!IsSet(LastLoginTime())) return {0, false};
    const int d = CalculateDaysSinceLastLogin(today);
    const int level = CurrentLevel();
    if (d == 1) return {std::min(level + 1, std::max(0, LastLevel())), false};
    if (d == 0) return {level, false};
    return {std::max(0, level - (d - 1)), true};
}

// A gap resets the streak to 1, while the level only drops by one for each missed day. A stored
// value below 2 counts as 1, so 0 becomes 2 on the next day. On the day of the last login the
// streak does not grow, so calling this again after the commit does not count the day twice.
int ConsecutiveDailyRewardPopup::PreviewNextStreak(const DateTime& today) const {
    if (!IsSet(LastLoginTime())) return 1;
    const int d = CalculateDaysSinceLastLogin(today);
    const int streak = CurrentStreak();
    if (d == 1) return streak < 2 ? 2 : streak + 1;
    if (d == 0) return streak < 2 ? 1 : streak;
    return 1;
}

// Gives the level of the tile collected last, or -1 when it can't be told. At level 3 with today's
// reward collected it is 3; a day after the last login with today's still open it is 2. The caller
// replaces -1 with the current level.
int ConsecutiveDailyRewardPopup::GetDerivedLastCollectedLevel(const DateTime& today) const {
    const int level = CurrentLevel();
    if (HasCollectedCurrentLevel(today)) return level;
    if (level == LastLevel() || CalculateDaysSinceLastLogin(today) != 1) return -1;
    return std::max(0, level - 1);
}

bool ConsecutiveDailyRewardPopup::IsRecoverAffectionAvailable(const DateTime& today) const {
    const DateTime until = RecoverAffectionAvailableUntil();
    return IsSet(until) && today < until;
}

bool ConsecutiveDailyRewardPopup::IsRecoverAffectionUsedToday(const DateTime& today) const {
    const DateTime used = RecoverAffectionUsedAt();
    return IsSet(used) && used.Date() == today.Date();
}

void ConsecutiveDailyRewardPopup::MarkRecoverAffectionAvailable(const DateTime& today) {
    // Marked on the 5th, this stores the 6th, so the offer holds for the rest of the 5th only.
    // Deleting the earlier use below makes the offer start unused.
    SetRecoverAffectionAvailableUntil(today.Date().AddDays(1));
    KeyValueStore::DeleteKey(Key("_Recover_Affection_Used_At"));
}

// ---- overrides ----

bool ConsecutiveDailyRewardPopup::TodayCollected() const {
    const DateTime today = GetTrustedToday(GameToday());
    // After missed days the drop in level still has to be committed, so the day counts as open and
    // Init plays the transition. The commit stores today as the last login, which ends this case.
    if (LastLoginTime() != today && PreviewNextLevel(today).second) return false;
    if (IsAtMaxAndCanCollectToday(today)) return false;
    return CollectedTodayByDate(today) || CollectAllRewards();
}

bool ConsecutiveDailyRewardPopup::CollectAllRewards() const {
    const DateTime today = GetTrustedToday(GameToday());
    // A full set of collected tiles does not finish the streak: missed days will lower the level,
    // and the last tile can be collected again. Both cases must answer before the base class looks
    // at the tiles.
    if (HasMissedDays(today) || IsAtMaxAndCanCollectToday(today)) return false;
    return DailyRewardPopup::CollectAllRewards();
}

void ConsecutiveDailyRewardPopup::Init() {
    if (!IsUnlocked()) return;
    const DateTime today = GetTrustedToday(GameToday());
    const int previousLevel = CurrentLevel();
    const auto [nextLevel, willMissDays] = PreviewNextLevel(today);
    // Today's level is already stored, so the tiles and texts are set at once, without a
    // transition or a commit.
    if (TodayCollected()) {
        SetupRewards(previousLevel, CurrentLevel(), today, willMissDays, false);
        return;
    }
    // Shows the old level first, so that the transition has something to start from.
    SetupPreviousLevel(previousLevel);
    // Opening again during a transition must not leave two routines that would both commit the
    // day.
    StopRoutine(sequence_);
    sequence_ = StartRoutine(PopupInitIEnumerator(previousLevel, nextLevel, today, willMissDays));
}

// ---- sequences ----

std::vector<std::pair<int, bool>> ConsecutiveDailyRewardPopup::TransitionSteps(int fromLevel,
                                                                               int toLevel,
                                                                               int maxIndex) {
    std::vector<std::pair<int, bool>> steps;
    if (maxIndex < 0) return steps;
    const int from = std::clamp(fromLevel, 0, maxIndex);
    const int to = std::clamp(toLevel, 0, maxIndex);
    // At most one of the two loops runs: 2 to 4 gives 3 on, 4 on, while 4 to 2 gives 4 off, 3 off.
    // Equal levels give no steps, and clamping lets a list shorter than the number of levels stop
    // at its own end.
    for (int i = from + 1; i <= to; ++i) steps.emplace_back(i, true);
    for (int i = from; i >= to + 1; --i) steps.emplace_back(i, false);
    return steps;
}

// The banner, then the stars and the hearts, one step each 0.25 s. Written out in each
// sequence, not awaited as a child routine: a popup destroyed while a parent routine waits on a
// child must not leave the child's frame behind.
#define LANE_PLAY_LEVEL_TRANSITION(previousLevel, nextLevel)                                    \
    co_await WaitForSecondsRealtime(0.25);                                                      \
    if (StreakInformation* banner = streakInformation.Get())                                    \
        banner->Show(previousLevel, nextLevel);                                                 \
    co_await WaitForSecondsRealtime(1);                                                         \
    if (StreakInformation* banner = streakInformation.Get()) banner->Hide();                    \
    co_await WaitForSecondsRealtime(0.5);                                                       \
    for (auto [i, on] : TransitionSteps(previousLevel, nextLevel,                               \
                                        static_cast<int>(starProgressNodes.size()) - 1)) {      \
        if (StarProgressNode* node = starProgressNodes[i].Get()) node->ScaleUI(on);             \
        co_await WaitForSecondsRealtime(kStepDelay);                                            \
    }                                                                                           \
    co_await WaitForSecondsRealtime(0.3);                                                       \
    for (auto [i, on] :                                                                         \
         TransitionSteps(previousLevel, nextLevel, static_cast<int>(dailyHearts.size()) - 1)) { \
        if (UIScaleStatus* heart = dailyHearts[i].Get()) heart->ScaleUI(on);                    \
        co_await WaitForSecondsRealtime(kStepDelay);                                            \
    }

Routine ConsecutiveDailyRewardPopup::PopupInitIEnumerator(int previousLevel, int nextLevel,
                                                          DateTime today, bool willMissDays) {
    // The fixed waits add up to 2.05 s; going from 2 to 4 adds two star steps and two heart steps
    // of 0.25 s, about 3 s in all.
    LANE_PLAY_LEVEL_TRANSITION(previousLevel, nextLevel)
    // Nothing is stored before this point: a popup closed earlier leaves the day to commit.
    SetCurrentLevel(nextLevel);
    isMissingDays = willMissDays;
    // Must come before SetLastLoginTime: the preview compares today with the stored login, and
    // once that is today the difference is 0 and the streak would not grow.
    SetCurrentStreak(PreviewNextStreak(today));
    if (willMissDays) MarkRecoverAffectionAvailable(today);
    SetLastLoginTime(today);
    // The last tile may still be marked from an earlier day, and a tile marked collected returns
    // from its routine before granting anything. Clearing the mark lets it pay out again.
    if (!dailyRewards.empty() && LastLevel() == nextLevel)
        if (DailyReward* last = dailyRewards.back().Get()) last->SetCollected(false);
    // Runs after the stores above, because the set-up reads the level and the last login back from
    // storage.
    SetupRewards(previousLevel, nextLevel, today, willMissDays, true);
}

Routine ConsecutiveDailyRewardPopup::AnimateProgressTransition(
    int fromLevel, int toLevel, int maxIndex, std::function<void(int, bool)> setActive,
    double stepDelay) {
    if (!setActive) co_return;
    for (auto [i, on] : TransitionSteps(fromLevel, toLevel, maxIndex)) {
        setActive(i, on);
        co_await WaitForSecondsRealtime(stepDelay);
    }
}

void ConsecutiveDailyRewardPopup::UpdateProgress(int targetLevel, int maxIndex,
                                                 std::function<void(int, bool)> setActive) {
    // Sets each index at once instead of stepping: target 2 of 6 turns 0 to 2 on and 3 to 6 off. A
    // negative target is clamped to 0, so index 0 stays on.
    if (maxIndex < 0 || !setActive) return;
    const int target = std::clamp(targetLevel, 0, maxIndex);
    for (int i = 0; i <= maxIndex; ++i) setActive(i, i <= target);
}

// ---- set-up ----

void ConsecutiveDailyRewardPopup::SetupPreviousLevel(int level) {
    UpdateDailyHearts(level);
    UpdateDailyStarProgress(level);
    SetCharactorSkin(level);
    // No tile is collectable during the transition, so nothing is granted before the day is
    // committed.
    SetupRewardForLevel(level, false, {});
    FocusCurrentLevelNextFrame(level, false);
}

void ConsecutiveDailyRewardPopup::SetupRewards(int previousLevel, int currentLevel,
                                               const DateTime& today, bool missing, bool useTween) {
    // The reset comes first because the next call may make the current tile collectable, and
    // resetting afterwards would undo that.
    if (currentLevel < previousLevel || missing) ResetRewardsAboveLevel(currentLevel);
    SetupRewardsForCurrentLevel(today);
    SetupUI(currentLevel, missing, useTween);
}

void ConsecutiveDailyRewardPopup::SetupRewardsForCurrentLevel(const DateTime& today) {
    if (CanCollectRewardToday(today)) {
        Ref<ConsecutiveDailyRewardPopup> self(this);
        // The tile's routine calls this once its rewards are granted, possibly after the popup is
        // gone, hence the Ref. Storing tomorrow is what makes HasCollectedCurrentLevel true for
        // the rest of today.
        SetupRewardForLevel(CurrentLevel(), true, [self, today] {
            if (auto* live = self.Get()) live->SetLastTimeCanCollectReward(today.AddDays(1));
        });
        return;
    }
    int level = GetDerivedLastCollectedLevel(today);
    if (level < 0) level = CurrentLevel();
    SetupRewardForLevel(level, false, {});
}

void ConsecutiveDailyRewardPopup::SetupRewardForLevel(int level, bool isCollectable,
                                                      std::function<void()> onCollect) {
    if (dailyRewards.empty()) return;
    // A level past the end means the last tile: 9 with seven tiles picks index 6. Only the chosen
    // tile can be collectable or receive the callback; when isCollectable is false, the tiles are
    // all initialised alike.
    const int chosen = std::clamp(level, 0, LastLevel());
    for (int i = 0; i <= LastLevel(); ++i)
        if (DailyReward* tile = dailyRewards[i].Get()) {
            if (i == chosen)
                tile->Init(isCollectable, onCollect);
            else
                tile->Init(false, {});
        }
}

void ConsecutiveDailyRewardPopup::ResetRewardsAboveLevel(int level) {
    // The tile at the level itself is cleared too, so after a drop from 5 to 3 tiles 0 to 2 keep
    // their marks and tile 3 can be collected again. The mark goes before Init because the tile's
    // look depends on it.
    for (int i = std::max(0, level); i <= LastLevel(); ++i)
        if (DailyReward* tile = dailyRewards[i].Get()) {
            tile->SetCollected(false);
            tile->Init(false, {});
        }
}

void ConsecutiveDailyRewardPopup::SetupUI(int currentLevel, bool missing, bool useTween) {
    UpdateDailyHearts(currentLevel);
    UpdateDailyStarProgress(currentLevel);
    SetCharactorSkin(currentLevel);
    if (CommunicationButton* bubble = communicationButton.Get())
        bubble->ShowFarewell(currentLevel + 1, missing);
    const DateTime today = GetTrustedToday(GameToday());
    // After a commit the last login is today, so the preview returns the stored streak. Either way
    // the number shown is at least 1.
    const int streak = !IsSet(LastLoginTime()) ? (CurrentStreak() < 2 ? 1 : CurrentStreak())
                                               : PreviewNextStreak(today);
    if (Text* text = streakText.Get()) {
        Utilities::SetLocalizedText(text, "UI_Consecutive_Login");
        Utilities::SetLocalizedParameterValue(text, "x", std::to_string(streak));
    }
    // The recovery button appears only on the day of a return after missed days, and only until
    // the recovery is recorded as used.
    if (GameObject* button = increaseOneLevelButton.Get())
        button->SetActive(IsRecoverAffectionAvailable(today) &&
                          !IsRecoverAffectionUsedToday(today));
    FocusCurrentLevelNextFrame(currentLevel, useTween);
}

void ConsecutiveDailyRewardPopup::UpdateDailyHearts(int level) {
    // Levels count from 0, so level 2 lights three hearts; the stars below follow the same rule.
    for (size_t i = 0; i < dailyHearts.size(); ++i)
        if (UIScaleStatus* heart = dailyHearts[i].Get()) heart->Init(static_cast<int>(i) <= level);
}

void ConsecutiveDailyRewardPopup::UpdateDailyStarProgress(int level) {
    for (size_t i = 0; i < starProgressNodes.size(); ++i)
        if (StarProgressNode* node = starProgressNodes[i].Get())
            node->Init(static_cast<int>(i) <= level);
}

void ConsecutiveDailyRewardPopup::SetCharactorSkin(int level) {
    SkeletonGraphic* character = charactorSkeletonAnimation.Get();
    if (!character) return;
    if (level < 0 || static_cast<size_t>(level) >= listCharactorSkin.size()) {
        // Thin content: the character keeps its look.
        return;
    }
    character->skeletonData = listCharactorSkin[level];
    // Rebuilds the skeleton from the new data; assigning the data alone would leave the one
    // already built on display.
    character->Initialize(true);
}

void ConsecutiveDailyRewardPopup::FocusCurrentLevelNextFrame(int level, bool useTween) {
    if (level < 0 || static_cast<size_t>(level) >= dailyRewards.size()) return;
    Ref<ConsecutiveDailyRewardPopup> self(this);
    // The lambda captures nothing and takes its values as parameters, which are copied into the
    // routine's frame. Captures would live in the temporary lambda object, which is gone by the
    // time the routine resumes.
    StartRoutine([](Ref<ConsecutiveDailyRewardPopup> self, int level, bool useTween) -> Routine {
        co_await NextFrame();
        auto* live = self.Get();
        ScrollRect* scroll = live ? live->dailyRewardsScrollRect.Get() : nullptr;
        DailyReward* tile = live ? live->dailyRewards[level].Get() : nullptr;
        if (!scroll || !tile) co_return;
        // Brings the layout up to date so that the tile's position is current before the scroll
        // offset is worked out from it.
        Canvas::UpdateCanvases();
        // Leftover scroll momentum would carry the list away from the tile.
        scroll->StopMovement();
        auto* rect = tile->GetGameObject()->GetComponent<RectTransform>();
        // Without a tween any level is focused at once. With one, only levels 0 to 4 scroll; from
        // 5 up the list stays where it is.
        if (!useTween)
            Utilities::FocusOnItemInScrollRect(scroll, rect, 0, -200);
        else if (level <= 4)
            Utilities::TweenFocusOnItemInScrollRect(scroll, rect, 0.3f, 0, -200);
    }(self, level, useTween));
}

// ---- the recovery ----

void ConsecutiveDailyRewardPopup::RecoverAffection() {
    AdsController* ads = AdsController::Instance();
    if (!ads) return;
    Ref<ConsecutiveDailyRewardPopup> self(this);
    ads->ShowRewardedAd(
        {},
        [self] {
            ConsecutiveDailyRewardPopup* live = self.Get();
            // Checked before blocking the screen, since the routine that lifts the block would not
            // be started.
            if (!live || live->dailyRewards.empty()) return;
            UIController::SetScreenBlocked(true);
            // Ends an opening transition still in progress, so that it cannot store its own level
            // over the recovered one.
            live->StopAllRoutines();
            live->recovering_ = true;
            live->sequence_ = live->StartRoutine(live->IncreaseOneLevelIEnumerator());
        },
        "recover_affection");
}

Routine ConsecutiveDailyRewardPopup::IncreaseOneLevelIEnumerator() {
    const DateTime today = GetTrustedToday(GameToday());
    const int previousLevel = CurrentLevel();
    // Tested again here because the day may have changed while the ad was playing. This exit has
    // to lift the block set by the ad callback.
    if (!IsRecoverAffectionAvailable(today) || IsRecoverAffectionUsedToday(today) ||
        previousLevel >= LastLevel()) {
        recovering_ = false;
        UIController::SetScreenBlocked(false);
        co_return;
    }
    // Recovery gives back one level however many days were missed: after a drop from 5 to 3 it
    // leads to 4. The streak and the last login are not changed here.
    const int nextLevel = previousLevel + 1;
    LANE_PLAY_LEVEL_TRANSITION(previousLevel, nextLevel)
    SetCurrentLevel(nextLevel);
    isMissingDays = false;
    SetupUI(nextLevel, false, true);
    // No callback is passed, so this collect does not store a next collect date as the daily one
    // does.
    SetupRewardForLevel(nextLevel, true, {});
    // The wait below also ends if the tile is destroyed, so the screen block is still released.
    Ref<DailyReward> tile = dailyRewards[nextLevel];
    while (tile && !tile->Collected()) co_await NextFrame();
    SetRecoverAffectionUsedAt(today);
    recovering_ = false;
    UIController::SetScreenBlocked(false);
}

void ConsecutiveDailyRewardPopup::OnOpenDailyCheckinInforPopup() {
    if (DailyCheckinInforPopup* bubble = dailyCheckinInforPopup.Get()) bubble->Open();
}

void ConsecutiveDailyRewardPopup::OnDeactivated() {
    // A recovery stopped with its popup must not leave the whole screen blocked.
    if (recovering_) {
        // The flag limits this to a recovery: a tile granting its daily reward also blocks the
        // screen before hiding the popup, and that block has to last until the popup returns.
        recovering_ = false;
        UIController::SetScreenBlocked(false);
    }
    DailyRewardPopup::OnDeactivated();
}

void ConsecutiveDailyRewardPopup::Tick() {
    GameObject* header = day7RewardAbove.Get();
    ScrollRect* scroll = dailyRewardsScrollRect.Get();
    if (!header || !scroll || !scroll->content) return;
    // The header is shown while the content's y is above -1100 and folded away at or below it.
    const float target = scroll->content->AnchoredPosition().y > -1100 ? 1.0f : 0.0f;
    Transform* t = header->GetTransform();
    Vector3 scale = t->LocalScale();
    // A full change takes 0.1 s, about six frames at 60 per second, and min and max below stop it
    // from overshooting. Unscaled time keeps it moving while the game's time scale is 0.
    const float step = Time::UnscaledDeltaTime() / 0.1f;
    scale.y =
        scale.y < target ? std::min(target, scale.y + step) : std::max(target, scale.y - step);
    t->SetLocalScale(scale);
}
