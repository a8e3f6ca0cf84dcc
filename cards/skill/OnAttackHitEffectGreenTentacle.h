// The tentacle's strikes from star 2 of its card: every other enemy fighter touching the splash
// area takes a share of a weapon total rolled whenever the tentacle's damage was last set.
#pragma once

#include "battle/effects/OnAttackHitAoe.h"

class SkillCardGreenTentacle;

class OnAttackHitEffectGreenTentacle : public OnAttackHitAoe {
public:
    const SkillCardGreenTentacle* skillCard = nullptr;

    void Active() override;
};
