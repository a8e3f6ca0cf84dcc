// The zone left by the sticky potion: an on-hit effect carrying its area and the root effect
// shown on the fighters it holds. Designer data only; it acts as its base does.
#pragma once

#include "battle/effects/OnAttackHitEffect.h"
#include "engine/core/Object.h"

class Collider2D;
class Vfx;

class CharacterSkillStickyPotionZone : public OnAttackHitEffect {
public:
    Ref<Collider2D> effectCollider2d;
    Ref<Vfx> rootVfxTemplate;
};
