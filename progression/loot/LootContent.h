// Loot from designer records: the drop templates of the items ("drops" in the battle units
// file) and the loot lists of enemy and enemy-base records. The loot kinds and the modifiers
// the records name are shared assets owned here for the whole run.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "progression/loot/LootItem.h"

class LootContent {
public:
    // Builds one drop template per record and sets it as its item's `itemDropTemplate`. A
    // record without sounds, of an unknown item or kind is skipped with a logged error.
    static void LoadDrops(const nlohmann::json& list, const std::string& source);
    // A unit's loot entries: {"kind", "amount", "modifiers": [{"type", "value"}]}, kinds
    // "Coin", "SupportCardExp", "SurvivalEventCoin", "SurvivalEventExp". A bad entry is
    // skipped with a logged error naming `where`.
    static std::vector<LootItem> ReadLootItems(const nlohmann::json& list,
                                               const std::string& where);
    // The shared kind asset of that name, or null.
    static const LootItemType* FindType(const std::string& kind);
    static void Clear();
};
