/*
 * Spawns the electric effect, then invokes onAttackStart before onAttackHit, because the hit
 * delivers the damage rolled at the start.
 */
#include "battle/weapons/ElectricGun.h"

#include "battle/effects/WeaponElectricEffect.h"
#include "battle/weapons/Weapon.h"

void ElectricGun::Attack() {
    ShowAttackVfx(false);
    PlaySfx(attackSfx);
    Weapon* weapon = WeaponAttack();
    if (const WeaponElectricEffect* tmpl = electricEffectTemplate.Get())
        tmpl->Spawn(weapon, UnitTarget());
    onAttackStart.Invoke(weapon);
    onAttackHit.Invoke(weapon, UnitTarget());
}
