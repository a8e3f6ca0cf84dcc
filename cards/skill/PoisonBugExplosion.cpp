/*
 * Deals a share of maximum health to each living Enemy that enters, until the routine started by
 * Init destroys the object.
 */
#include "cards/skill/PoisonBugExplosion.h"

#include "battle/units/Enemy.h"
#include "engine/core/GameObject.h"

void PoisonBugExplosion::Init(const SkillCardPoison* card) {
    skillCardPoison = card;
    if (IsActiveAndEnabled()) StartRoutine(DestroyRoutine());
}

Routine PoisonBugExplosion::DestroyRoutine() {
    co_await WaitForSeconds(kLifetime);
    ::Destroy(GetGameObject());
}

void PoisonBugExplosion::OnAreaEnter(Collider2D* collider) {
    auto* enemy = dynamic_cast<Enemy*>(BottomUnit(collider));
    if (!enemy || enemy->isDeath) return;
    // A maximum health of 200 loses 30.
    enemy->TakeDamage(enemy->health.GetCalculatedBaseValue() * 0.15f, false);
}
