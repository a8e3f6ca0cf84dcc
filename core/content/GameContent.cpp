/*
 * Holds the game's content in one registry that lives for the whole run. The Add methods take
 * ownership of an asset and hand back a plain pointer, which stays valid until Clear. Items,
 * timelines and upgrades are listed in the registry, whereas ages and chests are reached through
 * their timeline and age. Items must be added before ReadItemStacks is called, because it resolves
 * ids against them.
 */
#include "core/content/GameContent.h"

#include "engine/content/Content.h"
#include "engine/log/Log.h"
#include "progression/items/Resource.h"

namespace {
// The owned lists keep the assets alive; the plain lists beside them are what the getters return.
struct Registry {
    bool loaded = false;
    int limitedTimeline = 0;
    std::vector<std::unique_ptr<Item>> ownedItems;
    std::vector<std::unique_ptr<Timeline>> ownedTimelines;
    std::vector<std::unique_ptr<Age>> ownedAges;
    std::vector<std::unique_ptr<BattleChest>> ownedChests;
    std::vector<std::unique_ptr<PreBattleUpgrade>> ownedUpgrades;
    std::vector<Item*> items;
    std::vector<Timeline*> timelines;
    std::vector<PreBattleUpgrade*> upgrades;
};

Registry& R() {
    // Built on first use, so it is ready even for code that runs during static initialisation.
    static Registry r;
    return r;
}

}  // namespace

bool GameContent::IsLoaded() {
    return R().loaded;
}

void GameContent::Clear() {
    // Destroys the assets and resets the loaded flag and the timeline limit. Pointers handed out
    // earlier must not be used afterwards.
    R() = Registry{};
}

void GameContent::MarkLoaded() {
    R().loaded = true;
}

Item* GameContent::FindItem(const std::string& id) {
    // With two items of one id, the one added first is found.
    for (Item* item : R().items)
        if (item->id == id) return item;
    return nullptr;
}

const std::vector<Item*>& GameContent::Items() {
    return R().items;
}
const std::vector<Timeline*>& GameContent::Timelines() {
    return R().timelines;
}
const std::vector<PreBattleUpgrade*>& GameContent::PreBattleUpgrades() {
    return R().upgrades;
}
int GameContent::LimitedTimeline() {
    return R().limitedTimeline;
}
void GameContent::SetLimitedTimeline(int value) {
    R().limitedTimeline = value;
}

Item* GameContent::AddItem(std::unique_ptr<Item> item) {
    // The pointer is taken before the move, which leaves the unique_ptr empty.
    Item* raw = item.get();
    R().ownedItems.push_back(std::move(item));
    R().items.push_back(raw);
    return raw;
}

Timeline* GameContent::AddTimeline(std::unique_ptr<Timeline> timeline) {
    Timeline* raw = timeline.get();
    R().ownedTimelines.push_back(std::move(timeline));
    R().timelines.push_back(raw);
    return raw;
}

Age* GameContent::AddAge(Timeline* timeline, std::unique_ptr<Age> age) {
    Age* raw = age.get();
    R().ownedAges.push_back(std::move(age));
    // The timeline holds a plain pointer; the registry owns the age, so the timeline must not
    // delete it.
    timeline->ages.push_back(raw);
    return raw;
}

BattleChest* GameContent::AddBattleChest(Age* age, std::unique_ptr<BattleChest> chest) {
    BattleChest* raw = chest.get();
    R().ownedChests.push_back(std::move(chest));
    age->battleChests.push_back(raw);
    return raw;
}

PreBattleUpgrade* GameContent::AddPreBattleUpgrade(std::unique_ptr<PreBattleUpgrade> upgrade) {
    PreBattleUpgrade* raw = upgrade.get();
    R().ownedUpgrades.push_back(std::move(upgrade));
    R().upgrades.push_back(raw);
    return raw;
}

std::unique_ptr<Item> GameContent::MakeItem(const std::string& kind) {
    if (kind == "Item") return std::make_unique<Item>();
    if (kind == "Coin") return std::make_unique<Coin>();
    if (kind == "Gem") return std::make_unique<Gem>();
    if (kind == "BlueGem") return std::make_unique<BlueGem>();
    if (kind == "EnhancementPotion") return std::make_unique<EnhancementPotion>();
    if (kind == "PurpleTicket") return std::make_unique<PurpleTicket>();
    if (kind == "NinjaScroll") return std::make_unique<NinjaScroll>();
    if (kind == "SerumTube") return std::make_unique<SerumTube>();
    if (kind == "SurvivalEventCoin") return std::make_unique<SurvivalEventCoin>();
    if (kind == "SurvivalEventExp") return std::make_unique<SurvivalEventExp>();
    if (kind == "SupportCardExp") return std::make_unique<SupportCardExp>();
    // Names must match exactly, including case; an unknown kind gives null, which the caller has
    // to handle.
    return nullptr;
}

bool GameContent::ReadItemStacks(const nlohmann::json& list, std::vector<ItemStack>& out,
                                 const std::string& where) {
    if (!list.is_array()) return true;
    for (auto& entry : list) {
        ItemStack stack;
        std::string itemId;
        ReadField(entry, "item", itemId);
        ReadField(entry, "amount", stack.amount.baseValue);
        stack.item = GameContent::FindItem(itemId);
        // Reading stops at the first unknown id, and stacks already appended stay in `out`. With a
        // known, an unknown and another known item, one stack is added and the result is false.
        if (!stack.item) {
            Log::Error("{}: unknown item '{}'", where, itemId);
            return false;
        }
        out.push_back(stack);
    }
    return true;
}
