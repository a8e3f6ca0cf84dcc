// The designer's assets of the game (items, campaign, upgrades), shared, read-only, by
// everything that refers to them for the whole run. Reading them from content/ is the
// composition root's job (game/content/GameContentLoader), which knows every subsystem.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/campaign/Timeline.h"
#include "battle/chests/BattleChest.h"
#include "battle/upgrades/PreBattleUpgrade.h"
#include "progression/items/Item.h"

class GameContent {
public:
    // True once the loader has read every asset file.
    static bool IsLoaded();
    static void MarkLoaded();
    // Forgets every asset (the loader clears the other subsystems' registries too).
    static void Clear();

    static Item* FindItem(const std::string& id);
    static const std::vector<Item*>& Items();
    static const std::vector<Timeline*>& Timelines();
    static const std::vector<PreBattleUpgrade*>& PreBattleUpgrades();
    static int LimitedTimeline();

    // Assets made by code (tests, generated content) join the same registry.
    static Item* AddItem(std::unique_ptr<Item> item);
    static Timeline* AddTimeline(std::unique_ptr<Timeline> timeline);
    static Age* AddAge(Timeline* timeline, std::unique_ptr<Age> age);
    static BattleChest* AddBattleChest(Age* age, std::unique_ptr<BattleChest> chest);
    static PreBattleUpgrade* AddPreBattleUpgrade(std::unique_ptr<PreBattleUpgrade> upgrade);
    static void SetLimitedTimeline(int value);

    // Reads reward entries {"item": id, "amount": n}; false (logged with `where`) when one
    // names an unknown item. Not a list: nothing read, true.
    static bool ReadItemStacks(const nlohmann::json& list, std::vector<ItemStack>& out,
                               const std::string& where);

    // An item of the kind named in content ("Coin", "Gem", ..., "Item" for a plain one).
    static std::unique_ptr<Item> MakeItem(const std::string& kind);
};
