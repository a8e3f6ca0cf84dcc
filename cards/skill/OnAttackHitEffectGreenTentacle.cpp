/*
 * Lets the base splash run only from star 2.
 */
#include "cards/skill/OnAttackHitEffectGreenTentacle.h"

#include "cards/skill/SkillCardGreenTentacle.h"

void OnAttackHitEffectGreenTentacle::Active() {
    if (skillCard && skillCard->Star() >= 2) OnAttackHitAoe::Active();
}
