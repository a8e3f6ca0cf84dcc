/*
 * Mirrors the player's bee with the two side lists swapped, and turns the bee to face left.
 */
#include "cards/support/BeeEnemy.h"

#include "battle/BattleController.h"

void BeeEnemy::Init() {
    Character::Init();
    BattleController* battle = BattleController::Instance();
    allies = &battle->enemies;
    enemies = &battle->allies;
    SetFacingLeft(true);
    InitSkillsAndWeapons();
}
