/*
 * Chooses which day tile plays its part when a calendar opens and stores the day from which the
 * next one may be collected. Activation runs Init, which compares that stored day with the clock's
 * today. If today is already used, the tiles are only shown; otherwise the first uncollected tile
 * is marked as due, and its callback moves the stored day to tomorrow, so later openings that day
 * take the first path.
 */
#include "live/daily_reward/DailyRewardPopup.h"

#include "core/data/StoredValues.h"
#include "core/time/TimeController.h"
#include "core/unlock/UnlockCondition.h"

DateTime DailyRewardPopup::Today() {
    const TimeController* clock = TimeController::Instance();
    return clock ? clock->GetDateTimeToday() : DateTime::Today();
}

bool DailyRewardPopup::IsUnlocked() const {
    return unlockCondition && unlockCondition->Unlocked();
}

DateTime DailyRewardPopup::LastTimeCanCollectReward() const {
    return StoredValues::GetDate(LastTimeKey());
}

void DailyRewardPopup::SetLastTimeCanCollectReward(const DateTime& value) {
    StoredValues::SetDate(LastTimeKey(), value);
}

bool DailyRewardPopup::CollectedTodayByDate(const DateTime& today) const {
    const DateTime last = LastTimeCanCollectReward();
    if (last == DateTime::MinValue()) return false;
    // True while the stored day lies after today. Collecting on the 10th stores the 11th: on the
    // 10th the difference is 0 seconds, so it counts as collected; on the 11th it is exactly
    // 86400, so the next tile is due.
    return (today.AddDays(1) - last).TotalSeconds() < 86400.0;
}

bool DailyRewardPopup::CollectAllRewards() const {
    for (const Ref<DailyReward>& tile : dailyRewards)
        if (tile && !tile->Collected()) return false;
    return true;
}

bool DailyRewardPopup::TodayCollected() const {
    return CollectedTodayByDate(Today()) || CollectAllRewards();
}

void DailyRewardPopup::OnActivated() {
    BigPopup::OnActivated();
    Init();
}

void DailyRewardPopup::Init() {
    if (!IsUnlocked()) return;
    if (CollectedTodayByDate(Today())) {
        // The last collected tile in list order is passed true, with an empty callback so that
        // reopening leaves the stored day alone.
        DailyReward* lastCollected = nullptr;
        for (const Ref<DailyReward>& tile : dailyRewards)
            if (tile && tile->Collected()) lastCollected = tile.Get();
        for (const Ref<DailyReward>& tile : dailyRewards)
            if (tile) tile->Init(tile.Get() == lastCollected, {});
        return;
    }
    DailyReward* due = nullptr;
    for (const Ref<DailyReward>& tile : dailyRewards)
        if (tile && !tile->Collected()) {
            due = tile.Get();
            break;
        }
    Ref<DailyRewardPopup> self(this);
    for (const Ref<DailyReward>& tile : dailyRewards) {
        if (!tile) continue;
        if (tile.Get() == due)
            tile->Init(true, [self] {
                // Today is read again when the callback runs, not when the popup opened.
                if (DailyRewardPopup* live = self.Get())
                    live->SetLastTimeCanCollectReward(Today().AddDays(1));
            });
        else
            tile->Init(false, {});
    }
}
