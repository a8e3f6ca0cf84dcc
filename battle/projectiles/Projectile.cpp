/*
 * Holds what the projectile kinds share around their own movement: finding the aim point, watching
 * whether the target is still the same fighter, facing the sprite, and the hit itself. A flight
 * begins with LaunchCopy, which records the target's life count; TargetLeft compares against it
 * during the flight and remembers a loss. Arrived uses that verdict to decide who is struck, then
 * hands over to the effects and the onArrived listeners. OnDeactivated wipes the state of the
 * flight so that a pooled copy can be launched again.
 */
#include "battle/projectiles/Projectile.h"

#include <cmath>

#include "battle/BattleController.h"
#include "battle/BattlePool.h"
#include "battle/effects/OnAttackHitEffect.h"
#include "battle/units/Character.h"
#include "battle/units/TargetLife.h"
#include "battle/units/Unit.h"
#include "battle/vfx/Vfx.h"
#include "battle/weapons/Weapon.h"
#include "core/audio/AudioController.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"

namespace {
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;

bool BattleEnded() {
    BattleController* battle = BattleController::CachedInstance();
    return battle && (battle->status == BattleStatus::Win || battle->status == BattleStatus::Lose);
}
}  // namespace

void Projectile::Arrived() {
    // The fight is decided: nothing lands any more, and the projectile just goes.
    if (BattleEnded()) return;
    Unit* target = unitTarget.Get();
    // A target lost in flight that is alive again went back to the pool and came out as
    // another fighter: this strike is not for it.
    if (target && TargetLeft() && !target->isDeath &&
        target->GetGameObject()->ActiveInHierarchy()) {
        // Clearing the reference as well makes the effects below and any onArrived listener that
        // asks UnitTarget see no target.
        unitTarget.Reset();
        target = nullptr;
    }
    if (target && !target->isDeath) {
        target->SpawnVfx(hitVfx.Get(), 0);
        if (!hitSfx.empty())
            if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(hitSfx);
    }
    for (auto& ref : effects)
        if (OnAttackHitEffect* e = ref.Get()) {
            // Spawn may have given the effects a target that has since been dropped, so they are
            // set up again with the present one before they act.
            e->Init(weaponAttack.Get(), unitTarget.Get());
            e->Active();
        }
    if (!onArrived.Empty()) onArrived.Invoke();
}

Vector3 Projectile::GetTargetPos(const Unit* target) const {
    if (!target) return {};
    for (auto& p : target->points)
        if (UnitPoint* point = p.Get(); point && point->id == targetUnitPointId)
            return point->GetTransform()->Position();
    if (UnitPoint* to = target->attackTo.Get()) return to->GetTransform()->Position();
    return target->GetTransform()->Position();
}

Character* Projectile::CharacterAttack() const {
    Weapon* w = weaponAttack.Get();
    return w ? w->CharacterAttack() : nullptr;
}

UnitList& Projectile::Allies() const {
    // The fallback list is shared by all callers and emptied on each call, so entries one of them
    // adds do not reach the next.
    static UnitList none;
    none.clear();
    Weapon* w = weaponAttack.Get();
    return w ? w->Allies() : none;
}

UnitList& Projectile::Enemies() const {
    static UnitList none;
    none.clear();
    Weapon* w = weaponAttack.Get();
    return w ? w->Enemies() : none;
}

float Projectile::LookAngle(Vector2 r) {
    // For (-1, 1) atan2 gives 135 and the result is 315, that is -45: a sprite already mirrored to
    // face left then points up and left.
    float a = std::atan2(r.y, r.x) * kRadToDeg;
    return r.x < 0 ? a + 180 : a;
}

void Projectile::OnDeactivated() {
    if (ForgetsWeaponOnDeactivate()) weaponAttack.Reset();
    unitTarget.Reset();
    onArrived.Clear();
    targetLost_ = false;
    targetLife_.Reset();
}

void Projectile::ScaleToWielder(std::vector<Ref<TrailRenderer>>& trails) {
    // The same factor sizes body and trail: a wielder at scale 2 gives a trail multiplier of 1,
    // and no wielder gives 0.5.
    Character* wielder = CharacterAttack();
    const float s = wielder ? wielder->scale.GetCurrentValue() : 1.0f;
    GetTransform()->SetLocalScale({s, s, s});
    for (auto& t : trails)
        if (TrailRenderer* trail = t.Get()) {
            trail->Clear();
            trail->widthMultiplier = s * 0.5f;
        }
}

Unit* Projectile::FollowedTarget() {
    Unit* target = unitTarget.Get();
    if (!target || TargetLeft()) return nullptr;
    return target;
}

bool Projectile::TargetLeft() {
    // The loss is final for this flight: a unit that leaves the pool again, alive and active, must
    // not be taken for the old target.
    if (targetLost_) return true;
    Unit* target = unitTarget.Get();
    // A flight that never had a target has not lost one.
    if (!target) return false;
    // The count also reveals a target that died and returned between two checks, when both other
    // tests would pass.
    TargetLife* life = targetLife_.Get();
    if (target->isDeath || !target->GetGameObject()->ActiveInHierarchy() ||
        (life && life->Count() != targetLifeAtLaunch_))
        targetLost_ = true;
    return targetLost_;
}

float Projectile::WielderYaw(float fallback) const {
    Character* wielder = CharacterAttack();
    if (!wielder) return fallback;
    return wielder->FacingLeft() ? 180.0f : 0.0f;
}

void Projectile::ApplyFacing(GameObject* object, Vector2 direction, float yawDegrees) {
    if (!object) return;
    Transform* t = object->GetTransform();
    // The yaw acts first: half a turn about the vertical axis mirrors the sprite left to right.
    const bool mirrored = std::cos(yawDegrees / kRadToDeg) < 0;
    Vector3 scale = t->LocalScale();
    // Taking the absolute value first keeps repeated calls from flipping the sprite back and
    // forth.
    scale.x = mirrored ? -std::fabs(scale.x) : std::fabs(scale.x);
    t->SetLocalScale(scale);
    t->SetLocalRotation(LookAngle(direction));
}

void Projectile::DespawnIfActive() {
    // An effect or an onArrived listener may already have sent the object back, and it must not be
    // returned twice.
    if (GetGameObject()->ActiveInHierarchy()) BattlePool::Despawn(GetGameObject());
}

Vector3 Projectile::ShotPosition(Transform* shotPoint) {
    return shotPoint ? shotPoint->Position() : Vector3{};
}

// The target-loss fields are left out too, so a copy starts with no loss recorded and no life
// count to compare.
Projectile::Projectile(const Projectile& other)
    : CoreBehaviour(other),
      targetUnitPointId(other.targetUnitPointId),
      hitVfx(other.hitVfx),
      effects(other.effects),
      hitSfx(other.hitSfx),
      weaponAttack(other.weaponAttack),
      unitTarget(other.unitTarget) {}
