#include "battle/effects/OnAttackHitEffect.h"

#include "battle/units/Character.h"
#include "battle/weapons/Weapon.h"

void OnAttackHitEffect::Init(Weapon* weapon, Unit* target) {
    weaponAttack.Reset(weapon);
    unitTarget.Reset(target);
    if (Character* wielder = CharacterAttack()) {
        Ref<OnAttackHitEffect> self(this);
        wielder->onSetUnitTarget.Add([self](Unit* next) {
            if (OnAttackHitEffect* e = self.Get()) e->unitTarget.Reset(next);
        });
    }
}

void OnAttackHitEffect::ResetToDefault() {
    weaponAttack.Reset();
    unitTarget.Reset();
}

Character* OnAttackHitEffect::CharacterAttack() const {
    Weapon* w = weaponAttack.Get();
    return w ? w->CharacterAttack() : nullptr;
}

std::vector<Unit*>* OnAttackHitEffect::Allies() const {
    Weapon* w = weaponAttack.Get();
    return w ? &w->Allies() : nullptr;
}

std::vector<Unit*>* OnAttackHitEffect::Enemies() const {
    Weapon* w = weaponAttack.Get();
    return w ? &w->Enemies() : nullptr;
}
