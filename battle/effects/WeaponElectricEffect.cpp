/*
 * Runs a pooled effect object through one use. Spawn takes a copy from the pool, fills in weapon
 * and target, and starts two routines: one activates the on-hit effects almost at once, the other
 * resets them after destroyDelayTime and returns the copy to the pool. Deactivation clears the
 * references that Spawn set.
 */
#include "battle/effects/WeaponElectricEffect.h"

#include "battle/BattleController.h"
#include "battle/BattlePool.h"
#include "battle/effects/OnAttackHitEffect.h"
#include "battle/units/Unit.h"
#include "battle/weapons/Weapon.h"
#include "core/audio/AudioController.h"
#include "engine/core/GameObject.h"

WeaponElectricEffect* WeaponElectricEffect::Spawn(Weapon* weapon, Unit* target) const {
    BattleController* battle = BattleController::Instance();
    Transform* vfxs = battle ? battle->vfxsTransform.Get() : nullptr;
    WeaponElectricEffect* copy = BattlePool::Spawn(this, vfxs ? vfxs->GetGameObject() : nullptr);
    if (!copy) return nullptr;
    // Both are set before ActivateEffects starts, since that routine reads them from the copy and
    // not from this template.
    copy->weaponAttack.Reset(weapon);
    copy->unitTarget.Reset(target);
    if (target) copy->GetTransform()->SetPosition(target->GetTransform()->Position());
    copy->DelayDestroy();
    if (!hitSfx.empty())
        if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(hitSfx);
    copy->StartRoutine(copy->ActivateEffects());
    return copy;
}

void WeaponElectricEffect::DelayDestroy() {
    if (!IsActiveAndEnabled()) return;
    // A second call restarts the delay, so two routines never wait to despawn the same copy.
    StopRoutine(destroyRoutine_);
    destroyRoutine_ = StartRoutine(DestroyRoutine());
}

Routine WeaponElectricEffect::DestroyRoutine() {
    co_await WaitForSeconds(destroyDelayTime);
    // The handle is cleared before the despawn, so a reused copy does not begin with the handle of
    // a finished routine.
    destroyRoutine_.Reset();
    // The effects hold subscriptions of their own on weapon and wielder; resetting them first
    // keeps a pooled copy from reacting to its last user.
    for (auto& e : effects)
        if (OnAttackHitEffect* effect = e.Get()) effect->ResetToDefault();
    BattlePool::Despawn(GetGameObject());
}

Routine WeaponElectricEffect::ActivateEffects() {
    co_await WaitForSeconds(0.0001);
    // A battle decided in the meantime takes no more hits.
    if (BattleController* battle = BattleController::CachedInstance();
        battle && (battle->status == BattleStatus::Win || battle->status == BattleStatus::Lose))
        co_return;
    for (auto& e : effects)
        if (OnAttackHitEffect* effect = e.Get()) {
            // Init comes before Active in each effect: it supplies the target and, for the splash
            // kinds, the damage roll that Active uses.
            effect->Init(weaponAttack.Get(), unitTarget.Get());
            effect->Active();
        }
}

void WeaponElectricEffect::OnDeactivated() {
    // Back in the pool: the next spawn sets both again, and nothing of this use lingers.
    weaponAttack.Reset();
    unitTarget.Reset();
}

Character* WeaponElectricEffect::CharacterAttack() const {
    Weapon* w = weaponAttack.Get();
    return w ? w->CharacterAttack() : nullptr;
}

UnitList* WeaponElectricEffect::Allies() const {
    Weapon* w = weaponAttack.Get();
    return w ? &w->Allies() : nullptr;
}

UnitList* WeaponElectricEffect::Enemies() const {
    Weapon* w = weaponAttack.Get();
    return w ? &w->Enemies() : nullptr;
}
