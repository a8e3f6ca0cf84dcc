/*
 * Keeps the weapon and target of a strike effect and lets the target follow the wielder's choice.
 * Init stores both and subscribes to the wielder's target changes; ResetToDefault and
 * OnDeactivated end that subscription through the virtual DropSubscriptions, so a derived kind can
 * release its own hooks at the same moment. The side lists are looked up through the weapon at
 * each call.
 */
#include "battle/effects/OnAttackHitEffect.h"

#include "battle/units/Character.h"
#include "battle/weapons/Weapon.h"

void OnAttackHitEffect::Init(Weapon* weapon, Unit* target) {
    weaponAttack.Reset(weapon);
    unitTarget.Reset(target);
    // Effects on pooled projectiles are initialised at every shot; one subscription per effect
    // keeps the wielder's callback list from growing with every arrow it fires.
    if (Character* old = followed_.Get()) old->onSetUnitTarget.Remove(followToken_);
    followed_.Reset();
    followToken_ = 0;
    // The wielder is found through weaponAttack, so the weapon must be stored first; without a
    // wielder the target stays as given.
    if (Character* wielder = CharacterAttack()) {
        Ref<OnAttackHitEffect> self(this);
        followToken_ = wielder->onSetUnitTarget.Add([self](Unit* next) {
            if (OnAttackHitEffect* e = self.Get()) e->unitTarget.Reset(next);
        });
        followed_.Reset(wielder);
    }
}

void OnAttackHitEffect::ResetToDefault() {
    DropSubscriptions();
    weaponAttack.Reset();
    unitTarget.Reset();
}

// Unlike ResetToDefault, this leaves weaponAttack and unitTarget in place.
void OnAttackHitEffect::OnDeactivated() {
    DropSubscriptions();
}

void OnAttackHitEffect::DropSubscriptions() {
    if (Character* old = followed_.Get()) old->onSetUnitTarget.Remove(followToken_);
    followed_.Reset();
    followToken_ = 0;
}

Character* OnAttackHitEffect::CharacterAttack() const {
    Weapon* w = weaponAttack.Get();
    return w ? w->CharacterAttack() : nullptr;
}

UnitList* OnAttackHitEffect::Allies() const {
    Weapon* w = weaponAttack.Get();
    return w ? &w->Allies() : nullptr;
}

UnitList* OnAttackHitEffect::Enemies() const {
    Weapon* w = weaponAttack.Get();
    return w ? &w->Enemies() : nullptr;
}

OnAttackHitEffect::OnAttackHitEffect(const OnAttackHitEffect& other)
    : CoreBehaviour(other), weaponAttack(other.weaponAttack), unitTarget(other.unitTarget) {}
