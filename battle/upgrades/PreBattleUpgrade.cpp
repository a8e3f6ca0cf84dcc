#include "battle/upgrades/PreBattleUpgrade.h"

#include "engine/store/KeyValueStore.h"

int PreBattleUpgrade::Level() const {
    return KeyValueStore::GetInt(id + "_Level", 0);
}
void PreBattleUpgrade::SetLevel(int level) {
    KeyValueStore::SetInt(id + "_Level", level);
}
