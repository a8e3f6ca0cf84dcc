// The demon's strikes: from star 3 of its card they splash onto the enemy fighters around the
// target; at star 4 the demon's first strike also stuns them and leaves one fire zone.
#pragma once

#include "battle/effects/OnAttackHitAoe.h"

class SkillCardDemonAura;
class DemonAuraFireZone;

class OnAttackHitEffectDemonAura : public OnAttackHitAoe {
public:
    bool completeStun = false;
    const SkillCardDemonAura* skillCard = nullptr;
    Ref<Transform> demonAuraFireZoneSpawnTransform;
    const Vfx* stunVfxTemplate = nullptr;
    const DemonAuraFireZone* demonAuraFireZoneTemplate = nullptr;

    void Active() override;
    void ResetToDefault() override;

protected:
    void OnDeactivated() override;
};
