/*
 * Stores a chest's two flags, builds chests from content records and decides whether an enemy base
 * has lost enough health. The flags are saved under the chest's id, so chests sharing an id share
 * their state, and the id must be set before they are read or written.
 */
#include "battle/chests/BattleChest.h"

#include "core/data/StoredValues.h"
#include "engine/content/Content.h"
#include "engine/log/Log.h"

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

std::unique_ptr<BattleChest> BattleChest::FromJson(const nlohmann::json& record) {
    std::string kind;
    ReadField(record, "kind", kind);
    std::unique_ptr<BattleChest> chest;
    // The kind picks the class first, because fields such as baseHealthPercent exist only on the
    // derived type; the common fields follow for both.
    if (kind.empty()) {
        chest = std::make_unique<BattleChest>();
    } else if (kind == "AttackBase") {
        auto attack = std::make_unique<BattleChestAttackBase>();
        ReadField(record, "baseHealthPercent", attack->baseHealthPercent);
        chest = std::move(attack);
    } else {
        Log::Error("battle chest: unknown kind '{}'", kind);
        return nullptr;
    }
    ReadField(record, "id", chest->id);
    if (auto d = record.find("descriptionLocalizedTextInfor"); d != record.end())
        chest->descriptionLocalizedTextInfor.FromJson(*d);
    return chest;
}

bool BattleChestAttackBase::Qualifies(float currentHealth, float maxHealth) const {
    // A base without health to lose cannot be damaged: nothing qualifies on it.
    if (!(maxHealth > 0)) return false;
    // At 25 percent the limit is 0.75: 75 of 100 health left qualifies, 76 does not. At 100
    // percent the health must be down to zero.
    return currentHealth / maxHealth <= 1.0f - baseHealthPercent / 100.0f;
}
