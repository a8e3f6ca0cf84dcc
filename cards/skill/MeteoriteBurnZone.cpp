/*
 * Burns living enemies while they stand on the patch: entry starts the effect and passes its
 * handle to Track, exit calls Untrack, and the lifetime routine calls EndAll before destroying the
 * patch.
 */
#include "cards/skill/MeteoriteBurnZone.h"

#include "battle/units/Enemy.h"
#include "cards/skill/SkillCardMeteorite.h"
#include "engine/core/GameObject.h"

void MeteoriteBurnZone::Init(const SkillCardMeteorite* card) {
    skillCardMeteorite = card;
    if (IsActiveAndEnabled()) StartRoutine(DestroyRoutine());
}

Routine MeteoriteBurnZone::DestroyRoutine() {
    co_await WaitForSeconds(kLifetime);
    EndAll();
    ::Destroy(GetGameObject());
}

void MeteoriteBurnZone::OnAreaEnter(Collider2D* collider) {
    const SkillCardMeteorite* card = skillCardMeteorite;
    auto* enemy = dynamic_cast<Enemy*>(BottomUnit(collider));
    // Without a card there is no burn effect to show, so the enemy is ignored.
    if (!card || !enemy || enemy->isDeath) return;
    // A maximum health of 200 burns for 14 a second.
    RoutineHandle h =
        enemy->OnTakeDamageOverTime(SkillCardMeteorite::kEffectId, 1, 5, card->burnVfxTemplate,
                                    enemy->health.GetCalculatedBaseValue() * 0.07f, false);
    Track(enemy, enemy->takeDamageEffect, h);
}

void MeteoriteBurnZone::OnAreaExit(Collider2D* collider) {
    if (auto* enemy = dynamic_cast<Enemy*>(BottomUnit(collider))) Untrack(enemy);
}
