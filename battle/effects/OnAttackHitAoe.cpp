/*
 * Turns one strike into damage on the enemy fighters around its target. Init stores weapon and
 * target through the base class, rolls the splash damage and hooks the weapon's damage change so
 * that the roll is renewed. Active then runs Splash, which deals that stored roll to the fighters
 * it finds; the electric kind also passes a callback that collects their positions for its line.
 * Init has to come before Active, because Splash reaches the enemy list through the stored weapon.
 */
#include "battle/effects/OnAttackHitAoe.h"

#include <vector>

#include "battle/laser/LineCtrller.h"
#include "battle/units/Character.h"
#include "battle/vfx/Vfx.h"
#include "battle/weapons/Weapon.h"
#include "battle/weapons/WeaponAttackPoint.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

void OnAttackHitAoe::Init(Weapon* weapon, Unit* target) {
    OnAttackHitEffect::Init(weapon, target);
    SetTotalDamage(weapon);
    // One handler per effect: the one hooked at an earlier Init (maybe on another weapon) goes.
    if (Weapon* old = rolledWith_.Get()) old->damage.onCurrentValueChange.Remove(damageToken_);
    // The token means something only to the weapon that issued it, so both are cleared together.
    // With a null weapon the effect stays unhooked and keeps its last totalDamage.
    rolledWith_.Reset();
    damageToken_ = 0;
    if (!weapon) return;
    Ref<OnAttackHitAoe> self(this);
    Ref<Weapon> w(weapon);
    damageToken_ = weapon->damage.onCurrentValueChange.Add([self, w] {
        if (OnAttackHitAoe* e = self.Get()) e->SetTotalDamage(w.Get());
    });
    rolledWith_.Reset(weapon);
}

void OnAttackHitAoe::SetTotalDamage(Weapon* weapon) {
    if (!weapon) return;
    auto [d, critical] = weapon->GetTotalDamage();
    // With damagePercent 50 and a roll of 80 the splash deals 40. One roll serves the whole
    // splash, critical flag included.
    totalDamage = {damagePercent * d / 100, critical};
}

// The base method calls the virtual DropSubscriptions, so the weapon hook below goes too;
// totalDamage and damagePercent keep their values.
void OnAttackHitAoe::ResetToDefault() {
    OnAttackHitEffect::ResetToDefault();
}

void OnAttackHitAoe::DropSubscriptions() {
    OnAttackHitEffect::DropSubscriptions();
    if (Weapon* old = rolledWith_.Get()) old->damage.onCurrentValueChange.Remove(damageToken_);
    rolledWith_.Reset();
    damageToken_ = 0;
}

template <class OnHit>
void OnAttackHitAoe::Splash(OnHit onHit) {
    UnitList* enemies = Enemies();
    Unit* target = unitTarget.Get();
    // Nothing is splashed around a base, nor without a target.
    if (!enemies || !target || !dynamic_cast<Character*>(target)) return;
    Collider2D* area = aoeCollider2d.Get();
    if (!area) return;
    // A copy: a fighter killed by the splash leaves the list while it is walked.
    std::vector<Unit*> listed = *enemies;
    for (Unit* u : listed) {
        // An earlier hit may have removed a fighter the copy still lists, so IsAlive is asked
        // before anything else about it.
        if (!IsAlive(u) || u == target) continue;
        auto* fighter = dynamic_cast<Character*>(u);
        if (!fighter || fighter->isDeath) continue;
        UnitPoint* body = u->center.Get();
        UnitTriggerReference* ref = body ? body->triggerReference.Get() : nullptr;
        Collider2D* bodyCollider = ref ? ref->trigger.Get() : nullptr;
        if (!bodyCollider || !bodyCollider->IsActiveAndEnabled() ||
            !area->IsTouching(*bodyCollider))
            continue;
        u->TakeDamage(totalDamage.first, totalDamage.second);
        onHit(u);
        if (IsAlive(u)) u->SpawnVfx(hitVfx.Get(), 0);
    }
}

void OnAttackHitAoe::Active() {
    Splash([](Unit*) {});
}

void OnAttackHitAoe::SplashEach(const std::function<void(Unit*)>& onHit) {
    Splash([&onHit](Unit* u) { onHit(u); });
}

// The order of points is the path of the line: weapon, target, then the fighters in list order.
// When Splash returns early, as for a base, the line still runs from weapon to target.
void OnAttackHitElectric::Active() {
    std::vector<Vector3> points;
    if (Weapon* weapon = weaponAttack.Get()) {
        WeaponAttackPoint* first =
            weapon->attackPoints.empty() ? nullptr : weapon->attackPoints.front().Get();
        points.push_back(first ? first->GetTransform()->Position()
                               : weapon->GetTransform()->Position());
    }
    if (Unit* target = unitTarget.Get()) points.push_back(target->CenterPosition());
    Splash([&points](Unit* u) { points.push_back(u->CenterPosition()); });
    if (LineCtrller* line = electricLine.Get()) line->SpawnLineElectric(points);
}

// rolledWith_ and damageToken_ are left at their defaults, so a copy cannot remove the source's
// hook.
OnAttackHitAoe::OnAttackHitAoe(const OnAttackHitAoe& other)
    : OnAttackHitEffect(other),
      totalDamage(other.totalDamage),
      damagePercent(other.damagePercent),
      aoeCollider2d(other.aoeCollider2d),
      hitVfx(other.hitVfx) {}

OnAttackHitElectric::OnAttackHitElectric(const OnAttackHitElectric& other)
    : OnAttackHitAoe(other), electricLine(other.electricLine) {}
