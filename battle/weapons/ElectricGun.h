// The electric gun: an attack point that strikes at once and drops an electric effect object on
// its target, whose chain on-hit effect splashes the enemies around it and draws the lightning.
#pragma once

#include "battle/weapons/WeaponAttackPoint.h"

class WeaponElectricEffect;

class ElectricGun : public RangedWeaponAttackPoint {
public:
    Ref<WeaponElectricEffect> electricEffectTemplate;
    void Attack() override;
};
