#include "core/content/GameContent.h"

#include "battle/content/BattleTemplates.h"
#include "engine/content/Content.h"
#include "engine/log/Log.h"
#include "progression/items/Resource.h"

namespace {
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
    static Registry r;
    return r;
}

bool ReadStacks(const nlohmann::json& list, std::vector<ItemStack>& out, const std::string& where) {
    if (!list.is_array()) return true;
    for (auto& entry : list) {
        ItemStack stack;
        std::string itemId;
        ReadField(entry, "item", itemId);
        ReadField(entry, "amount", stack.amount.baseValue);
        stack.item = GameContent::FindItem(itemId);
        if (!stack.item) {
            Log::Error("{}: unknown item '{}'", where, itemId);
            return false;
        }
        out.push_back(stack);
    }
    return true;
}

// The templates of an age's battle and army, by name. A name the battle templates do not know
// is an error: the age would have no battle.
bool ReadAgeBattle(const nlohmann::json& a, Age& age, const std::string& where) {
    bool ok = true;
    auto one = [&](const char* field, auto find, auto& out) {
        std::string name;
        ReadField(a, field, name);
        if (name.empty()) return;
        out = find(name);
        if (!out) {
            Log::Error("{} age {}: unknown {} '{}'", where, age.id, field, name);
            ok = false;
        }
    };
    one("map", BattleTemplates::FindMap, age.map);
    one("baseAlly", BattleTemplates::FindBaseAlly, age.baseAllyUnit);
    one("baseEnemy", BattleTemplates::FindBaseEnemy, age.baseEnemyUnit);
    auto list = [&](const char* field, auto find, auto& out) {
        auto it = a.find(field);
        if (it == a.end() || !it->is_array()) return;
        for (auto& n : *it) {
            auto* found = n.is_string() ? find(n.get<std::string>()) : nullptr;
            if (!found) {
                Log::Error("{} age {}: unknown {} entry {}", where, age.id, field, n.dump());
                ok = false;
                continue;
            }
            out.push_back(found);
        }
    };
    list("allies", BattleTemplates::FindAlly, age.allies);
    list("enemies", BattleTemplates::FindEnemy, age.enemies);
    return ok;
}

bool LoadItems() {
    auto json = Content::ReadJson("game/items.json");
    if (!json || !json->is_array()) {
        Log::Error("content/game/items.json must be a list of items");
        return false;
    }
    ContentSource source("game/items.json");
    for (auto& entry : *json) {
        std::string kind = "Item";
        ReadField(entry, "kind", kind);
        auto item = GameContent::MakeItem(kind);
        if (!item) {
            Log::Error("content/game/items.json: unknown item kind '{}'", kind);
            return false;
        }
        ReadField(entry, "id", item->id);
        ReadField(entry, "nameLocalizedString", item->nameLocalizedString);
        ReadField(entry, "iconSprite", item->iconSprite);
        if (auto* resource = dynamic_cast<Resource*>(item.get()))
            ReadField(entry, "collectSfx", resource->collectSfx);
        GameContent::AddItem(std::move(item));
    }
    return true;
}

bool LoadCampaign() {
    const char* file = "game/campaign.json";
    auto json = Content::ReadJson(file);
    if (!json || !json->is_object()) {
        Log::Error("content/{} must be an object", file);
        return false;
    }
    ContentSource source(file);
    int limited = 0;
    ReadField(*json, "limitedTimeline", limited);
    GameContent::SetLimitedTimeline(limited);
    if (auto ups = json->find("preBattleUpgrades"); ups != json->end() && ups->is_array())
        for (auto& u : *ups) {
            auto upgrade = PreBattleUpgrade::FromJson(u);
            if (!upgrade) return false;
            GameContent::AddPreBattleUpgrade(std::move(upgrade));
        }
    auto timelines = json->find("timelines");
    if (timelines == json->end() || !timelines->is_array() || timelines->empty()) {
        Log::Error("content/{}: the campaign needs at least one timeline", file);
        return false;
    }
    for (auto& t : *timelines) {
        auto timeline = std::make_unique<Timeline>();
        ReadField(t, "id", timeline->id);
        ReadField(t, "costToEvolve", timeline->costToEvolve);
        ReadField(t, "timelineName", timeline->timelineName);
        Timeline* tl = GameContent::AddTimeline(std::move(timeline));
        auto ages = t.find("ages");
        if (ages == t.end() || !ages->is_array()) continue;
        for (auto& a : *ages) {
            auto age = std::make_unique<Age>();
            age->timelineId = tl->id;
            age->id = static_cast<int>(tl->ages.size());
            ReadField(a, "ageNameLocalizedString", age->ageNameLocalizedString);
            ReadField(a, "ageInformationLocalizedString", age->ageInformationLocalizedString);
            ReadField(a, "icon", age->icon);
            std::string where = std::string(file) + " timeline " + std::to_string(tl->id);
            if (auto cost = a.find("costToEvolve"); cost != a.end()) {
                std::vector<ItemStack> one;
                if (!ReadStacks(nlohmann::json::array({*cost}), one, where)) return false;
                age->costToEvolve = one.front();
            }
            if (auto rewards = a.find("rewards"); rewards != a.end())
                if (!ReadStacks(*rewards, age->rewards, where)) return false;
            Age* ag = GameContent::AddAge(tl, std::move(age));
            if (!ReadAgeBattle(a, *ag, where)) return false;
            if (auto chests = a.find("battleChests"); chests != a.end() && chests->is_array())
                for (auto& c : *chests) {
                    auto chest = BattleChest::FromJson(c);
                    if (!chest) return false;
                    if (auto rewards = c.find("rewards"); rewards != c.end())
                        if (!ReadStacks(*rewards, chest->rewards, where)) return false;
                    GameContent::AddBattleChest(ag, std::move(chest));
                }
        }
    }
    return true;
}
}  // namespace

bool GameContent::Load() {
    Clear();
    // Items first (ally prices name them), then the battle templates the ages name.
    bool ok = LoadItems() && BattleTemplates::LoadFile("battle/units.json") && LoadCampaign();
    if (ok) LoadCampaignEnemyWaves(R().timelines, nullptr);
    R().loaded = ok;
    return ok;
}

bool GameContent::IsLoaded() {
    return R().loaded;
}

void GameContent::Clear() {
    R() = Registry{};
    BattleTemplates::Clear();
}

Item* GameContent::FindItem(const std::string& id) {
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
    return nullptr;
}
