/*
 * Turns an ordinary ally into a one-strike fighter. The strike's event sets a flag that stops the
 * search for targets, and the end of the same animation kills the soldier; death and revival clear
 * the flag so that a later life can strike again.
 */
#include "cards/support/SuicideSoldierAlly.h"

#include "battle/BattleController.h"
#include "battle/weapons/Weapon.h"
#include "engine/animation/Skeleton.h"

void SuicideSoldierAlly::Init() {
    // The ally's steps without the support cards: Rush Site applies them once the soldier's
    // stats are set.
    Character::Init();
    BattleController* battle = BattleController::Instance();
    allies = &battle->allies;
    enemies = &battle->enemies;
    // Unlike the bees, the soldier joins its side's list.
    battle->allies.push_back(this);
    InitSkillsAndWeapons();
}

void SuicideSoldierAlly::ResetWhenDie() {
    Ally::ResetWhenDie();
    waitForAttackFinish = false;
    SetAnimation(0, "idle", true);
}

void SuicideSoldierAlly::TryRevive(float hpPercentage) {
    Ally::TryRevive(hpPercentage);
    waitForAttackFinish = false;
}

void SuicideSoldierAlly::AttackEvent(TrackEntry* trackEntry, const SkeletonEvent& e) {
    Weapon* weapon = currentWeapon.Get();
    // Events of other animations must not count as the strike.
    if (!trackEntry || !weapon || trackEntry->AnimationName() != weapon->attackAnimationName)
        return;
    Ally::AttackEvent(trackEntry, e);
    // A prefix test: "OnAttack2" counts, "PreOnAttack" does not.
    if (e.name.rfind("OnAttack", 0) == 0) waitForAttackFinish = true;
}

void SuicideSoldierAlly::AttackCompleteEvent(TrackEntry* trackEntry) {
    Weapon* weapon = currentWeapon.Get();
    if (!trackEntry || !weapon || trackEntry->AnimationName() != weapon->attackAnimationName)
        return;
    // The attack and the target are let go before Die, so the death does not start in the middle
    // of an attack.
    isAttacking = false;
    SetUnitTarget(nullptr);
    Die();
}

void SuicideSoldierAlly::CheckTarget() {
    // After the strike the soldier keeps the target it has until the animation ends.
    if (!waitForAttackFinish) Ally::CheckTarget();
}
