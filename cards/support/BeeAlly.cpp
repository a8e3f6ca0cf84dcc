/*
 * Points the bee at the battle's own side lists before its skills and weapons are set up.
 */
#include "cards/support/BeeAlly.h"

#include "battle/BattleController.h"

void BeeAlly::Init() {
    Character::Init();
    BattleController* battle = BattleController::Instance();
    allies = &battle->allies;
    enemies = &battle->enemies;
    InitSkillsAndWeapons();
}
