// The suicide soldier of Rush Site: walks to its target, strikes once with a blow as strong as
// its own health, and dies when that strike's animation ends.
#pragma once

#include "battle/units/Ally.h"

class SuicideSoldierAlly : public Ally {
public:
    // The one strike has been released; no more targets are looked for.
    bool waitForAttackFinish = false;

    void Init() override;
    void ResetWhenDie() override;
    void TryRevive(float hpPercentage) override;
    void AttackEvent(TrackEntry* trackEntry, const SkeletonEvent& e) override;
    void AttackCompleteEvent(TrackEntry* trackEntry) override;
    void CheckTarget() override;
};
