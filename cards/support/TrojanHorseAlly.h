// The Trojan horse: a slow, sturdy fighter whose death animation releases four troops at its
// "OnEffect" event. It stays on the field until that animation ends.
#pragma once

#include "battle/units/Ally.h"

class Vfx;

class TrojanHorseAlly : public Ally {
public:
    static constexpr const char* kDeadAnimation = "dead";

    const Vfx* spawnTroopsVfx = nullptr;

    void Die() override;
    void CheckTarget() override;
    void OnDeadAnimationEvent(TrackEntry* trackEntry, const SkeletonEvent& e);
    void OnDeadAnimationComplete(TrackEntry* trackEntry);
    void SpawnTroops();

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    uint64_t deadEventToken_ = 0;
    uint64_t deadCompleteToken_ = 0;
};
