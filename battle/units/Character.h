// The fighter: walks the path-finding grid towards the nearest enemy, attacks it with the
// shortest-reaching weapon that reaches, uses its skills, and can be stunned, rooted, made
// immune, revived once and despawned. Each frame of a running battle it decides afresh.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/units/Unit.h"

class SkeletonAnimation;
class TrackEntry;
struct SkeletonEvent;
class Weapon;
class CharacterSkill;
class AIPath;
class AIDestinationSetter;

enum class CharacterState : int32_t {
    Idle = 0,
    MoveToTarget = 1,
    AttackTarget = 2,
    UsingSkill = 3
};
enum class CharacterAttackType : int32_t { Melee = 0, Ranged = 1 };

class Character : public Unit {
public:
    std::string icon;
    int32_t id = 0;
    Stat moveSpeed{1};
    Stat criticalRate;
    Stat criticalDamage{150};
    Stat dodgeRate;
    Stat lifeSteal;
    bool attackBase = true;
    CharacterAttackType attackType = CharacterAttackType::Melee;
    Ref<SkeletonAnimation> skeletonAnimation;
    Ref<GameObject> isSelectedObject;
    std::vector<Ref<Weapon>> weapons;
    Ref<Vfx> bloodVfx;
    Ref<Vfx> dieVfx;
    CharacterState state = CharacterState::Idle;
    bool isAttacking = false;
    Ref<Weapon> currentWeapon;
    UnitEffect stunnedEffect;
    UnitEffect rootedEffect;
    UnitEffect crowdControlImmunityTimer;
    Ref<Unit> unitTarget;
    // The target, as `unitTarget` gives it: looked for through the reference again only when
    // it was given another unit or an object has ended since.
    Unit* Target() const {
        if (targetEndedAt_.value != Object::EndedCount() ||
            targetIdentity_.value != unitTarget.Identity()) {
            targetNow_.value = unitTarget.Get();
            targetIdentity_.value = unitTarget.Identity();
            targetEndedAt_.value = Object::EndedCount();
        }
        return targetNow_.value;
    }
    // The battle controller's lists themselves: own side and the other side.
    UnitList* allies = nullptr;
    UnitList* enemies = nullptr;
    std::vector<Ref<Character>> assistCharacters;
    std::vector<Ref<CharacterSkill>> skills;
    bool hasRevived = false;
    Ref<AIPath> aiPath;
    Ref<AIDestinationSetter> aIDestinationSetter;
    std::vector<CharacterSkill*> tmpSkillsBuffer;
    Action<Unit*> onSetUnitTarget;
    Action<Character*> onDodgeSuccess;

    bool IsImmovableCharacter() const { return !Agent() || !Setter(); }
    float Width() const;
    float MaxWeaponDamage() const;
    float MaxWeaponDamageWithoutTimedBoosters() const;

    Unit* Spawn(Vector3 pos, Transform* parent, float lifespan) const override;
    void Init() override;
    void InitStats() override;
    void ResetWhenInit() override;
    void Die() override;
    void ResetWhenDie() override;
    void ScaleOverTime(const std::string& id, float amount, float duration,
                       ModifierType modifierType) override;
    void TakeDamage(float damageAmount, bool isCritical) override;
    void TakeDameEffect() override;

    virtual void DespawnCharacter();
    virtual void TryRevive(float hpPercentage);
    virtual void SetUnitTarget(Unit* unitTarget);
    virtual void AttackEvent(TrackEntry* trackEntry, const SkeletonEvent& e);
    virtual void AttackCompleteEvent(TrackEntry* trackEntry);
    virtual void CheckTarget();
    virtual void CheckRotation() {}

    TrackEntry* SetAnimation(int trackIndex, const std::string& animationName, bool loop);
    std::string GetPlayingAnimationName(int trackIndex) const;
    bool IsAnimationPlaying(int trackIndex, const std::string& animationName) const;
    void StopMovement(bool isStopped);
    void SetAIDestinationTarget(Unit* target);
    void SetUpMoveSpeedAbility();
    void SetUpSpeedAbility();

    void OnStun(const std::string& id, float duration, const Vfx* stunVfxTemplate,
                std::function<void()> onStunEnd);
    void OnRoot(const std::string& id, float duration, const Vfx* rootVfxTemplate,
                std::function<void()> onRootEnd);
    void OnCrowdControlImmunity(const std::string& id, float duration, const Vfx* vfxTemplate,
                                std::function<void()> onCrowdControlImmunityEnd);

    // Faces left (true) or right; the skeleton is mirrored to show it.
    void SetFacingLeft(bool left);
    bool FacingLeft() const { return facingLeft_; }

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnDestroyed() override;
    void Tick() override;
    UnitList* OwnSideList() const override { return allies; }

    void OnIdle();
    void OnAttackTarget(Weapon* weapon);
    void OnMoveToTarget();
    // The end of stun and root: back to walking, or standing once the battle is over.
    void AfterCrowdControl(const std::function<void()>& callerEnd);
    bool BattleInProgress() const;
    bool BattleOver() const;
    // Gives the fighter's skills and weapons their owner: the last step of every side's Init.
    void InitSkillsAndWeapons();

private:
    // The fighter's own path agent, destination setter and skeleton, read every frame: what
    // their references point at (set on the template, read afresh at each spawn).
    AIPath* Agent() const { return Parts().agent; }
    AIDestinationSetter* Setter() const { return Parts().setter; }
    SkeletonAnimation* Skeleton() const { return Parts().skeleton; }
    void SpreadInCrowd();
    Routine ReviveScaleRoutine(Vector3 to);
    // The HUD's dodge or critical text at `attackTo`; nothing without a HUD (battles in tests).
    void ShowHitText(bool dodged);
    std::vector<uint64_t> busTokens_;
    uint64_t moveSpeedToken_ = 0;
    uint64_t eventToken_ = 0;
    uint64_t completeToken_ = 0;
    bool facingLeft_ = false;
    // What the references to the fighter's own parts and its weapons give, read through them
    // again only once some object has ended since (none can have gone before):
    // every fighter asks for them several times a frame, and each look through a reference
    // reads a line of memory of its own.
    struct PartsNow {
        AIPath* agent = nullptr;
        AIDestinationSetter* setter = nullptr;
        SkeletonAnimation* skeleton = nullptr;
        std::vector<Weapon*> weapons;
        size_t weaponCount = 0;
        uint64_t endedAt = ~uint64_t{0};
    };
    const PartsNow& Parts() const {
        // The weapons' list is only ever filled before the fighter's first frame; a list
        // changed later is still seen by its length.
        const PartsNow& p = parts_.value;
        if (p.endedAt != Object::EndedCount() || p.weaponCount != weapons.size()) ReadParts();
        return p;
    }
    void ReadParts() const;
    mutable NotCopied<PartsNow> parts_;
    mutable NotCopied<Unit*> targetNow_;
    mutable NotCopied<const void*> targetIdentity_;
    mutable NotCopied<uint64_t> targetEndedAt_;
};
