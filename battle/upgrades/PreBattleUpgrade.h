// Upgrades bought before a battle (base health, food production): each is a stat modifier whose
// value comes from its stored level and the player's age. Levels last one age.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/stats/Modifier.h"

class Item;

class PreBattleUpgrade : public Modifier {
public:
    std::string id;
    // Shown with the K/M/B/T formatting when set, else as the plain decimal text of the value.
    bool convertValue = false;
    // The currency paid for a level.
    Item* resourceRequire = nullptr;
    // Unit appended to the shown value (may be empty).
    std::string measurementUnitLocalizedString;
    // The price the base kind asks; the two campaign kinds compute theirs.
    int64_t costToUpgrade = 0;

    // The stored integer under id + "_Level", default 0.
    int Level() const;
    void SetLevel(int level);
    void ResetLevel() { SetLevel(0); }
    void Reset() { ResetLevel(); }

    // The price of the next level.
    virtual int64_t CostToUpgrade() const { return costToUpgrade; }
    // Raises the level by one; the kinds then tell the battle.
    virtual void OnUpgrade();
    // The value as shown: formatted as `convertValue` says, then the unit's translation.
    std::string ValueString() const;
    // The plain decimal text of the value and the unit, without the K/M formatting.
    std::string PlainValueString(float value) const;
    // The shortest decimal text of a float ("0.18").
    static std::string FloatText(float value);
    // The unit's translation, or "" when the term has none.
    std::string UnitText() const;

    // An upgrade of the kind a content record names ("BaseHealth", "FoodProduction", or none
    // for the base kind), with its fields read; null (logged) for an unknown kind.
    static std::unique_ptr<PreBattleUpgrade> FromJson(const nlohmann::json& record);
};

// The own base's health: the price grows with the level and eightfold with each age.
class PreBattleUpgradeBaseHealth : public PreBattleUpgrade {
public:
    float Value() const override;
    int64_t CostToUpgrade() const override;
    // Emits "OnUpgradeBaseHealth": the base in play takes its new health.
    void OnUpgrade() override;

    // The formulas for a given level and age, in single precision as the game computes them.
    static int64_t CostFor(int level, int age);
    static float ValueFor(int level, int age);
};

// The battle's food rate: 0.18 + 0.02 per level.
class PreBattleUpgradeFoodProduction : public PreBattleUpgrade {
public:
    float Value() const override;
    int64_t CostToUpgrade() const override;
    // Emits "OnUpgradeFoodProduction".
    void OnUpgrade() override;

    static int64_t CostFor(int level);
    static float ValueFor(int level);
};
