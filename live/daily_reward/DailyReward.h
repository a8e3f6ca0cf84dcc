// One day tile of a login calendar: its rewards and its collected state, and the collect
// sequence that plays (on real time) and grants the rewards by itself when the tile is due.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/base/CoreBehaviour.h"
#include "core/data/ItemStack.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/SkeletonGraphic.h"

class DailyReward : public CoreBehaviour {
public:
    // The collect sequence's steps, in real seconds (1.45 s in all).
    static constexpr double kStartDelay = 0.583;
    static constexpr double kDarkenDelay = 0.1;
    static constexpr double kIdleDelay = 0.767;

    int32_t dayNumber = 0;
    // The calendar id in the tile's key (the popup's id).
    std::string dailyRewardId;
    std::vector<ItemStack> rewards;
    Ref<GameObject> blackBackground;
    Ref<Transform> iconsTransform;
    Ref<GameObject> collectedIcon;
    Ref<SkeletonGraphic> collectTodaySkeletonGraphic;
    RoutineHandle initRoutine;

    // Restarts the display: a due tile (`canCollect`) plays its collect sequence and runs
    // `onCompleteCollect` after granting.
    virtual void Init(bool canCollect, std::function<void()> onCompleteCollect);
    virtual Routine InitIEnumerator(bool canCollect, std::function<void()> onCompleteCollect);
    // Grants every reward with the placement "daily_reward".
    virtual void OnCollectRewards();

    bool Collected() const;
    void SetCollected(bool value);
    std::string CollectedKey() const;

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void PlayOnTrack0(const std::string& animation, bool loop);

private:
    // An Init asked before the tile's object was active (its popup sets the tiles up as it
    // activates, before its children are): started when the tile activates.
    bool pendingInit_ = false;
    bool pendingCanCollect_ = false;
    std::function<void()> pendingOnComplete_;
};
