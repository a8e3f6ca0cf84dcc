// The designer's assets of the game (items, campaign, upgrades), read once from content/game/
// and shared, read-only, by everything that refers to them for the whole run.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/campaign/Timeline.h"
#include "battle/chests/BattleChest.h"
#include "battle/upgrades/PreBattleUpgrade.h"
#include "progression/items/Item.h"

class GameContent {
public:
    // Reads every asset file; false (with a logged error naming the file) when one is unusable.
    static bool Load();
    static bool IsLoaded();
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

    // An item of the kind named in content ("Coin", "Gem", ..., "Item" for a plain one).
    static std::unique_ptr<Item> MakeItem(const std::string& kind);
};
