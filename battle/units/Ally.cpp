/*
 * Sets up the fighters of both sides when they spawn and settles them when the battle ends. Each
 * Init picks the fighter's own and opposing lists, joins its own, then prepares skills, weapons
 * and support cards. At the finish the winners stand idle and the losers go back to the pool. Both
 * the set-up and the finish need a live BattleController.
 */
#include "battle/units/Ally.h"

#include "battle/BattleController.h"
#include "battle/BattlePool.h"
#include "battle/character_skills/CharacterSkill.h"
#include "battle/units/Enemy.h"
#include "battle/weapons/Weapon.h"
#include "cards/support/SupportCardController.h"
#include "engine/core/GameObject.h"

void Character::InitSkillsAndWeapons() {
    for (auto& s : skills)
        if (CharacterSkill* skill = s.Get()) skill->Init(this);
    for (auto& w : weapons)
        if (Weapon* weapon = w.Get()) weapon->Init(this);
}

namespace {

// A fighter's facing towards its target: a fighter behind it turns it round, a base is always
// ahead (right for allies, left for enemies).
void FaceTarget(Character& c, bool baseIsLeft) {
    Unit* target = c.Target();
    if (!target) return;
    if (target->IsBase()) {
        c.SetFacingLeft(baseIsLeft);
        return;
    }
    // A target at exactly the same x leaves the fighter facing right.
    c.SetFacingLeft(target->BottomPosition().x < c.BottomPosition().x);
}

// The loser's end: gone without death effects, loot or callbacks; the lists are emptied by
// whoever ends the battle.
void DieSilently(Character& c) {
    // A fighter already marked dead is not reset a second time, and one already inactive is not
    // handed to the pool.
    if (!c.isDeath) {
        c.isDeath = true;
        c.ResetWhenDie();
    }
    if (c.GetGameObject()->ActiveInHierarchy()) BattlePool::Despawn(c.GetGameObject());
}

void StandIdle(Character& c) {
    c.SetAnimation(0, "idle", true);
    c.StopMovement(true);
}
}  // namespace

void Ally::Init() {
    Character::Init();
    BattleController* battle = BattleController::Instance();
    // The lists are set before the skills, weapons and cards are initialised, since those receive
    // this fighter and may read them.
    allies = &battle->allies;
    enemies = &battle->enemies;
    battle->allies.push_back(this);
    InitSkillsAndWeapons();
    if (SupportCardController* cards = SupportCardController::CachedInstance())
        cards->InitCardsForUnit(this, battle->allies, battle->enemies);
}

void Ally::OnBattleFinish() {
    Unit::OnBattleFinish();
    BattleStatus status = BattleController::Instance()->status;
    if (status == BattleStatus::Win)
        StandIdle(*this);
    else if (status == BattleStatus::Lose)
        DieSilently(*this);
}

void Ally::CheckRotation() {
    FaceTarget(*this, false);
}

void Enemy::Init() {
    Character::Init();
    BattleController* battle = BattleController::Instance();
    // The names are relative to the fighter: for an enemy, allies is the battle's enemy list.
    allies = &battle->enemies;
    enemies = &battle->allies;
    battle->enemies.push_back(this);
    SetFacingLeft(true);
    for (LootItem& loot : lootItems) loot.Init(this);
    InitSkillsAndWeapons();
    if (SupportCardController* cards = SupportCardController::CachedInstance())
        cards->InitCardsForUnit(this, battle->enemies, battle->allies);
}

void Enemy::OnBattleFinish() {
    Unit::OnBattleFinish();
    BattleStatus status = BattleController::Instance()->status;
    // The status is told from the player's side, so a win is this fighter's loss.
    if (status == BattleStatus::Win)
        DieSilently(*this);
    else if (status == BattleStatus::Lose)
        StandIdle(*this);
}

void Enemy::CheckRotation() {
    FaceTarget(*this, true);
}
