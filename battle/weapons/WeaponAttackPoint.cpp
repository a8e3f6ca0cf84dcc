/*
 * Carries out attacks and reports them through two hooks: onAttackStart, on which the weapon rolls
 * the strike, then onAttackHit, on which it delivers it. Melee-like points invoke both in one
 * call, while the basic ranged weapon holds the hit back until its projectile arrives. The magic
 * staff also strikes at once, but leaves its on-hit effects to a pooled applier that runs them
 * slightly later. Init binds a point to its weapon before any attack, and ResetToDefault unbinds
 * it and empties the hooks for the next use.
 */
#include "battle/weapons/WeaponAttackPoint.h"

#include "battle/BattleController.h"
#include "battle/BattlePool.h"
#include "battle/effects/OnAttackHitEffect.h"
#include "battle/projectiles/Projectile.h"
#include "battle/units/Character.h"
#include "battle/vfx/Vfx.h"
#include "battle/weapons/Weapon.h"
#include "core/audio/AudioController.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

void WeaponAttackPoint::Init(Weapon* weapon) {
    weaponAttack.Reset(weapon);
}

void WeaponAttackPoint::ResetToDefault() {
    weaponAttack.Reset();
    onAttackStart.Clear();
    onAttackHit.Clear();
    if (Transform* t = vfxsTransform.Get()) {
        // The effects are gathered first because giving one back to the pool may change the child
        // list being walked. The IsAlive test covers one that went away while an earlier one was
        // being destroyed.
        std::vector<Vfx*> spawned;
        for (GameObject* child : t->GetGameObject()->Children())
            if (Vfx* v = child->GetComponent<Vfx>()) spawned.push_back(v);
        for (Vfx* v : spawned)
            if (IsAlive(v)) v->Destroy();
    }
}

Vfx* WeaponAttackPoint::SpawnVfx(const Vfx* vfxTemplate, float destroyDelayTime) {
    if (!vfxTemplate) return nullptr;
    // The anchor id is fixed, so a template made for another anchor is refused by Vfx::Spawn and
    // yields null.
    return vfxTemplate->Spawn("Weapon", vfxsTransform.Get(), destroyDelayTime);
}

Character* WeaponAttackPoint::CharacterAttack() const {
    Weapon* w = weaponAttack.Get();
    return w ? w->CharacterAttack() : nullptr;
}

Unit* WeaponAttackPoint::UnitTarget() const {
    Weapon* w = weaponAttack.Get();
    return w ? w->UnitTarget() : nullptr;
}

void WeaponAttackPoint::PlaySfx(const std::string& clip) const {
    if (clip.empty()) return;
    if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(clip);
}

void WeaponAttackPoint::ShowAttackVfx(bool turnToEmitter) {
    // A delay of 0 leaves the lifetime to the template's own destroyDelayTime.
    Vfx* v = SpawnVfx(attackVfxTemplate.Get(), 0);
    if (v && turnToEmitter && vfxsTransform)
        v->GetTransform()->SetRotation(vfxsTransform->Rotation());
}

void attack_detail::InitEffects(std::vector<Ref<OnAttackHitEffect>>& effects, Weapon* weapon) {
    Unit* target = weapon ? weapon->UnitTarget() : nullptr;
    for (auto& e : effects)
        if (OnAttackHitEffect* effect = e.Get()) effect->Init(weapon, target);
}

void attack_detail::ResetEffects(std::vector<Ref<OnAttackHitEffect>>& effects) {
    for (auto& e : effects)
        if (OnAttackHitEffect* effect = e.Get()) effect->ResetToDefault();
}

namespace {
// The strike of the melee-like kinds, after their attack effect.
void MeleeStrike(WeaponAttackPoint& point, const Vfx* hitVfxTemplate, const std::string& hitSfx,
                 std::vector<Ref<OnAttackHitEffect>>& effects) {
    Unit* target = point.UnitTarget();
    if (target && hitVfxTemplate) target->SpawnVfx(hitVfxTemplate, 0);
    point.PlaySfx(point.attackSfx);
    point.PlaySfx(hitSfx);
    // The on-hit effects run before the hooks, so they act before this strike's damage reaches the
    // target.
    for (auto& e : effects)
        if (OnAttackHitEffect* effect = e.Get()) effect->Active();
    Weapon* weapon = point.WeaponAttack();
    point.onAttackStart.Invoke(weapon);
    // The target is asked for again, as the effects and the start hook have run since the first
    // look and may have changed it.
    point.onAttackHit.Invoke(weapon, point.UnitTarget());
}
}  // namespace

void BasicMeleeWeaponAttackPoint::Init(Weapon* weapon) {
    WeaponAttackPoint::Init(weapon);
    attack_detail::InitEffects(effects, weapon);
}

void BasicMeleeWeaponAttackPoint::Attack() {
    ShowAttackVfx(true);
    MeleeStrike(*this, hitVfxTemplate.Get(), hitSfx, effects);
}

void BasicMeleeWeaponAttackPoint::ResetToDefault() {
    WeaponAttackPoint::ResetToDefault();
    attack_detail::ResetEffects(effects);
}

void ShotgunAttackPoint::Init(Weapon* weapon) {
    WeaponAttackPoint::Init(weapon);
    attack_detail::InitEffects(effects, weapon);
}

void ShotgunAttackPoint::Attack() {
    ShowAttackVfx(TurnAttackVfx());
    MeleeStrike(*this, hitVfxTemplate.Get(), hitSfx, effects);
}

void ShotgunAttackPoint::ResetToDefault() {
    WeaponAttackPoint::ResetToDefault();
    attack_detail::ResetEffects(effects);
}

void BasicRangedWeapon::Init(Weapon* weapon) {
    RangedWeaponAttackPoint::Init(weapon);
    // Each Init allows one new error, so a point without a template logs once per binding and not
    // on every shot.
    missingTemplateLogged_ = false;
}

void BasicRangedWeapon::Attack() {
    const Projectile* tmpl = projectileTemplate.Get();
    if (!tmpl) {
        if (!missingTemplateLogged_) {
            Character* wielder = CharacterAttack();
            Log::Error(
                "ranged attack point '{}' of '{}' has no projectile template; it does not fire",
                GetGameObject()->Name(),
                wielder ? wielder->GetGameObject()->Name() : std::string("(no wielder)"));
            missingTemplateLogged_ = true;
        }
        // Leaves before the effect and the sound, so a point that can't fire also shows and plays
        // nothing.
        return;
    }
    ShowAttackVfx(true);
    PlaySfx(attackSfx);
    Weapon* weapon = WeaponAttack();
    Projectile* p = tmpl->Spawn(weapon, UnitTarget(), GetTransform());
    // A kind that does not move launches nothing, and so nothing lands.
    if (!p) return;
    // The strike is rolled at launch, so its damage and critical result are settled before the
    // projectile lands.
    onAttackStart.Invoke(p->WeaponAttack());
    // The shot carries its own copy of the hit hooks, because ResetToDefault clears the point's
    // while a projectile may still be in flight.
    Action<Weapon*, Unit*> hits = onAttackHit;
    Ref<Projectile> shot(p);
    p->onArrived.Add([hits, shot]() mutable {
        Projectile* proj = shot.Get();
        // With the projectile gone, both arguments are null, and the weapon's hook then neither
        // heals nor deals damage.
        hits.Invoke(proj ? proj->WeaponAttack() : nullptr, proj ? proj->UnitTarget() : nullptr);
    });
}

void MagicStaff::Attack() {
    ShowAttackVfx(false);
    PlaySfx(attackSfx);
    Weapon* weapon = WeaponAttack();
    if (const MagicStaffEffectApplier* tmpl = effectApplierTemplate.Get())
        tmpl->Spawn(weapon, UnitTarget());
    // The hooks fire in this same call while the applier still waits, so here the damage comes
    // before the on-hit effects, the reverse of the melee order.
    onAttackStart.Invoke(weapon);
    onAttackHit.Invoke(weapon, UnitTarget());
}

MagicStaffEffectApplier* MagicStaffEffectApplier::Spawn(Weapon* weapon, Unit* target) const {
    Transform* vfxs = BattleController::Instance()->vfxsTransform.Get();
    MagicStaffEffectApplier* copy = BattlePool::Spawn(this, vfxs ? vfxs->GetGameObject() : nullptr);
    if (!copy) return nullptr;
    // Weapon and target are stored before the routines start, since ActivateEffects reads them
    // from the copy.
    copy->weaponAttack.Reset(weapon);
    copy->unitTarget.Reset(target);
    // Places the copy at the first target point whose id matches the hit effect's anchor. Without
    // a target, a hit effect or a match, the position is left as the pool gave it.
    if (target && hitVfxTemplate)
        for (auto& p : target->points)
            if (UnitPoint* point = p.Get(); point && point->id == hitVfxTemplate->spawnPositionId) {
                copy->GetTransform()->SetPosition(point->GetTransform()->Position());
                break;
            }
    copy->DelayDestroy();
    if (target) target->SpawnVfx(hitVfxTemplate.Get(), 0);
    if (!hitSfx.empty())
        if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(hitSfx);
    copy->StartRoutine(copy->ActivateEffects());
    return copy;
}

void MagicStaffEffectApplier::DelayDestroy() {
    if (IsActiveAndEnabled()) StartRoutine(DestroyRoutine());
}

Routine MagicStaffEffectApplier::DestroyRoutine() {
    // Runs beside ActivateEffects, so destroyDelayTime has to be longer than that routine's 0.0001
    // seconds for the effects to act; the default of 1 leaves ample room.
    co_await WaitForSeconds(destroyDelayTime);
    // Reset comes before the return to the pool, so the next user of this copy doesn't inherit
    // effects bound to the old strike.
    attack_detail::ResetEffects(effects);
    BattlePool::Despawn(GetGameObject());
}

Routine MagicStaffEffectApplier::ActivateEffects() {
    co_await WaitForSeconds(0.0001);
    for (auto& e : effects)
        if (OnAttackHitEffect* effect = e.Get()) {
            // The effects are bound after the wait and on every spawn, because a pooled copy
            // serves different weapons and targets. Either Ref may have become null by then.
            effect->Init(weaponAttack.Get(), unitTarget.Get());
            effect->Active();
        }
}

// Goes through the weapon on each call, so it gives null once the weapon is gone or has no
// wielder.
Character* MagicStaffEffectApplier::CharacterAttack() const {
    Weapon* w = weaponAttack.Get();
    return w ? w->CharacterAttack() : nullptr;
}
