/*
 * Burns living enemies while they stand in the zone: entry starts a damage-over-time effect and
 * hands its handle to Track, exit calls Untrack, and the lifetime routine calls EndAll before it
 * destroys the zone.
 */
#include "cards/skill/DemonAuraFireZone.h"

#include "battle/units/Enemy.h"
#include "cards/skill/SkillCardDemonAura.h"
#include "engine/core/GameObject.h"

// skillCardDemonAura must be set by now, or the scale stays as it was.
void DemonAuraFireZone::Init() {
    if (skillCardDemonAura) GetTransform()->SetLocalScale(skillCardDemonAura->Size());
    if (IsActiveAndEnabled()) StartRoutine(DestroyRoutine());
}

Routine DemonAuraFireZone::DestroyRoutine() {
    co_await WaitForSeconds(kLifetime);
    EndAll();
    ::Destroy(GetGameObject());
}

void DemonAuraFireZone::OnAreaEnter(Collider2D* collider) {
    const SkillCardDemonAura* card = skillCardDemonAura;
    auto* enemy = dynamic_cast<Enemy*>(BottomUnit(collider));
    if (!card || !enemy || enemy->isDeath) return;
    // Reference damage 100 at 40 percent gives 20 a second.
    RoutineHandle h = enemy->OnTakeDamageOverTime(
        SkillCardDemonAura::kEffectId, 1, 8, burnVfxTemplate,
        SkillCard::ReferenceDamage() * card->DamagePercent() / 100 * 0.5f, false);
    Track(enemy, enemy->takeDamageEffect, h);
}

void DemonAuraFireZone::OnAreaExit(Collider2D* collider) {
    if (auto* enemy = dynamic_cast<Enemy*>(BottomUnit(collider))) Untrack(enemy);
}
