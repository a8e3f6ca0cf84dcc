#include "battle/chests/BattleChest.h"

#include "core/data/StoredValues.h"

bool BattleChest::CanCollect() const {
    return StoredValues::GetTextBool("Battle_Rewards_" + id + "_Can_Collect", false);
}
void BattleChest::SetCanCollect(bool value) {
    StoredValues::SetTextBool("Battle_Rewards_" + id + "_Can_Collect", value);
}
bool BattleChest::Collected() const {
    return StoredValues::GetTextBool("Battle_Rewards_" + id + "_Collected", false);
}
void BattleChest::SetCollected(bool value) {
    StoredValues::SetTextBool("Battle_Rewards_" + id + "_Collected", value);
}
