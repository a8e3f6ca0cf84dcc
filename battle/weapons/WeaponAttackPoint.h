// Attack points: the emitters of a weapon. On the animation event of its index a point shows
// its effects and strikes at once (melee, shotgun, flamethrower, magic staff) or when its
// projectile arrives (basic ranged weapon).
#pragma once

#include <string>
#include <vector>

#include "core/base/CoreBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/events/Action.h"

class Weapon;
class Unit;
class Character;
class Vfx;
class OnAttackHitEffect;
class Projectile;

class WeaponAttackPoint : public CoreBehaviour {
public:
    Ref<Transform> vfxsTransform;
    // Its spawnPositionId must be "Weapon".
    Ref<Vfx> attackVfxTemplate;
    std::string attackSfx;
    Ref<Weapon> weaponAttack;
    Action<Weapon*> onAttackStart;
    Action<Weapon*, Unit*> onAttackHit;

    virtual void Init(Weapon* weaponAttack);
    virtual void Attack() {}
    virtual void ResetToDefault();
    Vfx* SpawnVfx(const Vfx* vfxTemplate, float destroyDelayTime);

    Weapon* WeaponAttack() const { return weaponAttack.Get(); }
    Character* CharacterAttack() const;
    Unit* UnitTarget() const;
    void PlaySfx(const std::string& clip) const;

protected:
    // The attack effect, turned to the emitter's rotation when asked.
    void ShowAttackVfx(bool turnToEmitter);
};

class MeleeWeaponAttackPoint : public WeaponAttackPoint {
public:
    Ref<Vfx> hitVfxTemplate;
    std::string hitSfx;
    std::vector<Ref<OnAttackHitEffect>> effects;
};

class RangedWeaponAttackPoint : public WeaponAttackPoint {};

// The strike shared by the melee-like kinds: effects, sounds, on-hit effects, then the hooks.
namespace attack_detail {
void InitEffects(std::vector<Ref<OnAttackHitEffect>>& effects, Weapon* weapon);
void ResetEffects(std::vector<Ref<OnAttackHitEffect>>& effects);
}  // namespace attack_detail

class BasicMeleeWeaponAttackPoint : public MeleeWeaponAttackPoint {
public:
    void Init(Weapon* weaponAttack) override;
    void Attack() override;
    void ResetToDefault() override;
};

class ShotgunAttackPoint : public RangedWeaponAttackPoint {
public:
    Ref<Vfx> hitVfxTemplate;
    std::string hitSfx;
    std::vector<Ref<OnAttackHitEffect>> effects;

    void Init(Weapon* weaponAttack) override;
    void Attack() override;
    void ResetToDefault() override;

protected:
    // Flamethrowers keep the attack effect's own rotation.
    virtual bool TurnAttackVfx() const { return true; }
};

class Flamethrower : public ShotgunAttackPoint {
protected:
    bool TurnAttackVfx() const override { return false; }
};

class BasicRangedWeapon : public RangedWeaponAttackPoint {
public:
    Ref<Projectile> projectileTemplate;
    void Init(Weapon* weaponAttack) override;
    // Without a projectile template it fires nothing (one logged error per life of the point);
    // a template of a kind that does not move launches nothing.
    void Attack() override;

private:
    bool missingTemplateLogged_ = false;
};

class MagicStaffEffectApplier;

class MagicStaff : public RangedWeaponAttackPoint {
public:
    Ref<MagicStaffEffectApplier> effectApplierTemplate;
    void Attack() override;
};

// The pooled object a magic staff drops on its target to run its on-hit effects a moment later.
class MagicStaffEffectApplier : public CoreBehaviour {
public:
    float destroyDelayTime = 1;
    Ref<Vfx> hitVfxTemplate;
    std::string hitSfx;
    std::vector<Ref<OnAttackHitEffect>> effects;
    Ref<Weapon> weaponAttack;
    Ref<Unit> unitTarget;

    // Called on the template.
    MagicStaffEffectApplier* Spawn(Weapon* weaponAttack, Unit* unitTarget) const;
    void DelayDestroy();

    Weapon* WeaponAttack() const { return weaponAttack.Get(); }
    Character* CharacterAttack() const;
    Unit* UnitTarget() const { return unitTarget.Get(); }

private:
    Routine DestroyRoutine();
    Routine ActivateEffects();
};
