// Character skills: abilities a fighter carries besides its weapons, asked each frame whether
// they can be used. Readiness comes from a cooldown or from mana gained by hits; the
// devastating roar stuns and hurts the enemies in its zone and boosts the user's weapons.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/CoreBehaviour.h"
#include "core/stats/Stat.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class UnitList;
class Character;
class Unit;
class Collider2D;
class Vfx;
class TrackEntry;
class WeaponAttackPoint;
class Projectile;
struct SkeletonEvent;

enum class CharacterSkillActivationCondition : int32_t { UseMana = 0, PeriodicTrigger = 1 };

class CharacterSkill : public CoreBehaviour {
public:
    Ref<Character> characterUseSkill;
    bool isReady = false;
    bool isRunning = false;
    float delayDuration = 0;
    std::string animationName;
    std::string animationEventName;

    virtual void Init(Character* characterUseSkill);
    virtual void UseSkill() {}
    virtual bool UseSkillCondition() { return false; }
    virtual void ResetToDefault();
    virtual void RunAnimation();

    bool IsAnimated() const { return !animationName.empty() && !animationEventName.empty(); }
    void UseSkillEvent(TrackEntry* trackEntry, const SkeletonEvent& e);

    Character* CharacterUseSkill() const { return characterUseSkill.Get(); }
    Unit* UnitTarget() const;
    UnitList& Allies() const;
    UnitList& Enemies() const;

private:
    Routine RunningDelay(float seconds);
    uint64_t eventSubscription_ = 0;
};

class PeriodicTriggerCharacterSkill : public CharacterSkill {
public:
    Stat cooldownTime;
    RoutineHandle countDownRoutine;

    void Init(Character* characterUseSkill) override;
    void RunAnimation() override;
    void ResetToDefault() override;
    void StartCountDownTime();
    void StopCountDownTime();

private:
    Routine CountDown();
};

class UseManaCharacterSkill : public CharacterSkill {
public:
    Stat mana;
    Stat manaPerAttack;

    void Init(Character* characterUseSkill) override;
    void ResetToDefault() override;
    void OnAttackHit(class Weapon* weaponAttack, Unit* unitTarget);

private:
    std::vector<std::pair<Ref<WeaponAttackPoint>, uint64_t>> subscriptions_;
};

class CharacterSkillDevastatingRoar : public PeriodicTriggerCharacterSkill {
public:
    // Damage as a percentage of the user's largest weapon damage.
    float damagePercent = 50;
    Ref<Transform> vfxTransform;
    Ref<Collider2D> zoneCollider;
    Ref<Vfx> useSkillVfxTemplate;
    Ref<Vfx> stunVfxTemplate;
    std::string useSkillSfx;

    bool UseSkillCondition() override;
    void RunAnimation() override;
    void UseSkill() override;

private:
    // The enemy fighters whose body collider touches the zone, in list order.
    std::vector<Character*> EnemiesInZone() const;
};

// Skills that carry designer data only: they behave as their base and so never run.
class CharacterSkillBerserker : public PeriodicTriggerCharacterSkill {
public:
    std::string useSkillSfx;
};
class CharacterSkillFusrodah : public PeriodicTriggerCharacterSkill {
public:
    Ref<Collider2D> zoneCollider;
    Ref<Vfx> stunVfxTemplate;
    std::string useSkillSfx;
};
class CharacterSkillGrenade : public PeriodicTriggerCharacterSkill {
public:
    Ref<WeaponAttackPoint> weapon;
    Ref<Projectile> projectileTemplate;
    Ref<Vfx> burnVfxTemplate;
    std::string useSkillSfx;
    RoutineHandle grenadeRoutine;
};
class CharacterSkillPenetratingAmmo : public PeriodicTriggerCharacterSkill {
public:
    Ref<Transform> shotPoint;
    Ref<Projectile> projectileTemplate;
    std::string useSkillSfx;
};
class CharacterSkillRoyaleSpirit : public PeriodicTriggerCharacterSkill {
public:
    Ref<Collider2D> zoneCollider;
    std::string useSkillSfx;
};
class CharacterSkillStickyPotion : public PeriodicTriggerCharacterSkill {
public:
    Ref<Transform> shotPoint;
    Ref<Projectile> projectileTemplate;
    std::string useSkillSfx;
};
