// What an enemy or the enemy base drops: an amount (a stat, so modifiers can scale it) and the
// kind of loot, which hooks the unit's death or damage callbacks when the unit initialises.
#pragma once

#include "core/stats/Stat.h"

class Item;
class Unit;

// A loot kind, shared content: which item its drops show and how it hooks a unit.
class LootItemType {
public:
    virtual ~LootItemType() = default;

    // The item whose drop template is spawned as the drop.
    Item* item = nullptr;

    // Adds the kind's hook to `unit`; `amountStat` lives in the unit's own loot entry.
    virtual void Init(Unit* unit, Stat* amountStat) const {}
};

class LootItem {
public:
    Stat amountStat;
    const LootItemType* type = nullptr;

    // Calculates the amount (at least 1) and lets the kind hook the unit.
    void Init(Unit* unit);
    void Reset() { amountStat.Reset(); }
};
