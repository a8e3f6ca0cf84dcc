/*
 * Times its own end with a routine and, until then, hurts each living Enemy that enters.
 */
#include "cards/skill/BurnBlastZone.h"

#include "battle/units/Enemy.h"
#include "engine/core/GameObject.h"

void BurnBlastZone::Init() {
    if (IsActiveAndEnabled()) StartRoutine(DestroyRoutine());
}

Routine BurnBlastZone::DestroyRoutine() {
    co_await WaitForSeconds(kLifetime);
    ::Destroy(GetGameObject());
}

void BurnBlastZone::OnAreaEnter(Collider2D* collider) {
    auto* enemy = dynamic_cast<Enemy*>(BottomUnit(collider, true));
    if (!enemy || enemy->isDeath) return;
    // A maximum health of 200 loses 30 here.
    enemy->TakeDamage(enemy->health.GetCalculatedBaseValue() * 0.15f, false);
}
