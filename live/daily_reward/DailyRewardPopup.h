// A login calendar: a popup of day tiles. Each day the first opening collects the lowest tile
// not yet collected, by itself; the calendar is finished once every tile is collected.
#pragma once

#include <string>
#include <vector>

#include "core/popups/BigPopup.h"
#include "engine/core/Object.h"
#include "engine/time/DateTime.h"
#include "live/daily_reward/DailyReward.h"

class UnlockCondition;

class DailyRewardPopup : public BigPopup {
public:
    std::string id;
    // The calendar exists for the player only while this is unlocked (none: never).
    const UnlockCondition* unlockCondition = nullptr;
    std::vector<Ref<DailyReward>> dailyRewards;

    // Today's tile is collected (or there is nothing left to collect).
    virtual bool TodayCollected() const;
    // Every tile is collected (true for a calendar without tiles).
    virtual bool CollectAllRewards() const;
    // Sets up the tiles; runs each time the popup becomes active.
    virtual void Init();

    bool IsUnlocked() const;
    // The first day on which the next tile may be collected; the minimum date when unset.
    DateTime LastTimeCanCollectReward() const;
    void SetLastTimeCanCollectReward(const DateTime& value);
    std::string LastTimeKey() const {
        return "Daily_Reward_" + id + "_Last_Time_Can_Collect_Reward";
    }

protected:
    void OnActivated() override;
    // Today's 00:00 of the game clock.
    static DateTime Today();
    // Whether today's tile was already collected by the stored next-collect day.
    bool CollectedTodayByDate(const DateTime& today) const;
};
