// A reward chest of an age's battle: earned by damaging that battle's enemy base far enough,
// collected once from the chest bar of the battle screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/data/ItemStack.h"
#include "core/utilities/LocalizedTextInfor.h"

class BattleChest {
public:
    virtual ~BattleChest() = default;

    std::string id;
    // The chest's caption with its parameters.
    LocalizedTextInfor descriptionLocalizedTextInfor;
    std::vector<ItemStack> rewards;

    // "Battle_Rewards_" + id + "_Can_Collect", text boolean, default false.
    bool CanCollect() const;
    void SetCanCollect(bool value);
    // "Battle_Rewards_" + id + "_Collected", text boolean, default false.
    bool Collected() const;
    void SetCollected(bool value);

    // A chest of the kind a content record names ("AttackBase", or none for the plain kind)
    // with its own fields read; the rewards are read by the caller. Null (logged) for an
    // unknown kind.
    static std::unique_ptr<BattleChest> FromJson(const nlohmann::json& record);
};

// Earned when at least `baseHealthPercent` percent of the enemy base's health is gone at the
// end of a battle.
class BattleChestAttackBase : public BattleChest {
public:
    float baseHealthPercent = 100;

    // Whether a base with `currentHealth` of `maxHealth` left has lost enough.
    bool Qualifies(float currentHealth, float maxHealth) const;
};
