// The mastery tree's nodes: permanent account upgrades raised level by level, each level paid
// for and then taking a span of real time. Stat nodes feed the mastery modifiers; feature
// nodes have one level and unlock a feature.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/ItemStack.h"
#include "engine/time/DateTime.h"

class Item;
class MasteryUnlockCondition;

class MasteryNode {
public:
    virtual ~MasteryNode() = default;

    std::string id;
    std::string iconSprite;
    // The currency a running upgrade is completed with at once.
    Item* resourceRequireToComplete = nullptr;
    // All must be at their maximum level before this node can be raised.
    std::vector<MasteryNode*> nodesRequireToUpgradeLevel;

    int Level() const;
    void SetLevel(int value);
    // Start of the running upgrade; the minimum date when none runs (also for bad text).
    DateTime UpgradeTime() const;
    void SetUpgradeTime(const DateTime& value);
    bool IsUpgrading() const { return UpgradeTime() != DateTime::MinValue(); }
    bool PrerequisitesMet() const;
    // Seconds of the running upgrade left at `now` (negative once it is over; the duration
    // when none runs).
    double RemainingSeconds(const DateTime& now) const;

    virtual int MaxLevel() const { return 0; }
    // Whole seconds the next level takes.
    virtual int64_t UpgradeDuration() const { return 0; }
    virtual std::string CurrentLevelInforString() const { return ""; }
    virtual std::string NextLevelInforString() const { return ""; }
    // The next level's cost, or null.
    virtual const ItemStack* ResourceRequireToUpgrade() const { return nullptr; }
    // Raises the level by one (never past the maximum) and clears the upgrade time.
    virtual void OnUpgradeLevel();

    // The clock every mastery time is read from: the game's time controller, else the device.
    static DateTime Now();
};

struct MasteryNodeModifierLevelInfor {
    // The stat value at this level.
    float value = 0;
    // Seconds to reach this level.
    int64_t upgradeDuration = 0;
    // The cost to reach this level.
    ItemStack resourceRequireToUpgrade;
};

class MasteryNodeModifier : public MasteryNode {
public:
    // Takes the parameter "x".
    std::string descriptionLocalizedString;
    // Entry n describes level n; entry 0 is level 0.
    std::vector<MasteryNodeModifierLevelInfor> levelInfors;

    int MaxLevel() const override { return static_cast<int>(levelInfors.size()) - 1; }
    int64_t UpgradeDuration() const override;
    std::string CurrentLevelInforString() const override;
    std::string NextLevelInforString() const override;
    const ItemStack* ResourceRequireToUpgrade() const override;
    // The value of the stored level (0 without levels).
    float CurrentValue() const;
};

class MasteryNodeUnlockFeature : public MasteryNode {
public:
    std::string descriptionLocalizedString;
    MasteryUnlockCondition* unlockCondition = nullptr;
    int64_t upgradeDuration = 0;
    ItemStack resourceRequireToUpgrade;

    int MaxLevel() const override { return 1; }
    int64_t UpgradeDuration() const override { return upgradeDuration; }
    std::string CurrentLevelInforString() const override;
    std::string NextLevelInforString() const override;
    const ItemStack* ResourceRequireToUpgrade() const override { return &resourceRequireToUpgrade; }
    // Also unlocks the feature and shows its panel.
    void OnUpgradeLevel() override;
};
