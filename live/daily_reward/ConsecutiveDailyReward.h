// A level tile of the login streak: lit when it is today's, locked until collected; collecting
// hides the popup while the rewards fly (1.5 s) and shows it again.
#pragma once

#include <vector>

#include "live/daily_reward/DailyReward.h"
#include "live/daily_reward/DailyRewardBtn.h"

class ConsecutiveDailyRewardPopup;

class ConsecutiveDailyReward : public DailyReward {
public:
    static constexpr double kReopenSeconds = 1.5;

    // Where each reward's icon starts, one per entry of `rewards`.
    std::vector<Ref<Transform>> rewardsTransform;
    Ref<ConsecutiveDailyRewardPopup> consecutiveDailyRewardPopup;
    Ref<GameObject> lockIcon;
    Ref<GameObject> isTodayBG;

    Routine InitIEnumerator(bool canCollect, std::function<void()> onCompleteCollect) override;
    // Grants with the placement "milestone_reward" (instant items take effect).
    void OnCollectRewards() override;

private:
    bool IsTodaysTile(bool canCollect) const;
};

// The streak's button: shown whenever the streak is unlocked, even with every tile collected.
class ConsecutiveDailyRewardBtn : public DailyRewardBtn {
public:
    void Init(int index) override;
};
