/*
 * Fills the game's content registries from JSON and reports whether the whole set is usable. Load
 * empties the registries, then runs the subsystem loaders as one && chain, so a later loader can
 * look up what an earlier one registered and the first failure ends the reading. Only then come
 * the passes that need everything present: modifiers onto the campaign's units, and the enemy
 * waves of campaign and dungeons. The functions here keep no state of their own; results go into
 * GameContent and the other static registries. The loaded mark is set last, and EnsureLoaded
 * relies on it.
 */
#include "game/content/GameContentLoader.h"

#include <set>

#include "battle/content/BattleTemplates.h"
#include "battle/units/Ally.h"
#include "battle/units/BaseUnit.h"
#include "battle/weapons/Weapon.h"
#include "cards/skill/SkillCardContent.h"
#include "cards/support/SupportCardContent.h"
#include "core/content/GameContent.h"
#include "core/modifiers/CardStatModifier.h"
#include "core/modifiers/MasteryModifier.h"
#include "core/modifiers/TimedBoosterStatModifier.h"
#include "core/tutorial/TutorialContent.h"
#include "engine/content/Content.h"
#include "engine/log/Log.h"
#include "game/scenes/TutorialSteps.h"
#include "live/daily_mission/DailyMissionContent.h"
#include "live/daily_reward/DailyRewardContent.h"
#include "live/events/MilestoneEventContent.h"
#include "live/events/RecurringEventContent.h"
#include "live/events/SurvivalEventContent.h"
#include "progression/boosters/BoosterContent.h"
#include "progression/cards/CardGiftItem.h"
#include "progression/cards/StatCardContent.h"
#include "progression/dungeons/DungeonContent.h"
#include "progression/items/Resource.h"
#include "progression/mastery/MasteryContent.h"
#include "progression/shop/ShopContent.h"
#include "progression/summon/SummonContent.h"

namespace {
bool ReadStacks(const nlohmann::json& list, std::vector<ItemStack>& out, const std::string& where) {
    return GameContent::ReadItemStacks(list, out, where);
}

// The templates of an age's battle and army, by name. A name the battle templates do not know
// is an error: the age would have no battle.
bool ReadAgeBattle(const nlohmann::json& a, Age& age, const std::string& where) {
    // Errors are gathered instead of returned at once, so a single pass logs every unknown name of
    // the age.
    bool ok = true;
    // An empty name returns before the lookup and is no error, so an age may leave out its map or
    // a base. Only a name that is given and not found fails the age.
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
    // The same for lists of names. A field that is absent or not an array is skipped without an
    // error. A non-string entry counts as unknown: with "A" a known ally, ["A", 5, "B?"] adds one
    // ally, logs two errors and makes the result false.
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
            // Found templates are added in file order, without a check for duplicates. The pointer
            // is the template's own, so ages naming the same unit share one object.
            out.push_back(found);
        }
    };
    list("allies", BattleTemplates::FindAlly, age.allies);
    list("enemies", BattleTemplates::FindEnemy, age.enemies);
    // Waves read before the kinds were known are checked now.
    age.CheckEnemyWaves();
    return ok;
}

// Registers the items one by one and stops at the first bad entry. Those before it are already
// registered by then, so a false result leaves a partly filled registry until the next Clear.
bool LoadItems() {
    auto json = Content::ReadJson("game/items.json");
    if (!json || !json->is_array()) {
        Log::Error("content/game/items.json must be a list of items");
        return false;
    }
    ContentSource source("game/items.json");
    for (auto& entry : *json) {
        // Stands when the entry names no kind, so a plain item needs no "kind" field.
        std::string kind = "Item";
        ReadField(entry, "kind", kind);
        // The card gift runs a summon, which the item registry below the cards does not know.
        auto item =
            kind == "CardGiftItem" ? std::make_unique<CardGiftItem>() : GameContent::MakeItem(kind);
        if (!item) {
            Log::Error("content/game/items.json: unknown item kind '{}'", kind);
            return false;
        }
        ReadField(entry, "id", item->id);
        ReadField(entry, "nameLocalizedString", item->nameLocalizedString);
        ReadField(entry, "iconSprite", item->iconSprite);
        // The cast tests the object that was really made, not the kind's name, so a kind derived
        // from Resource gets its sound too.
        if (auto* resource = dynamic_cast<Resource*>(item.get()))
            ReadField(entry, "collectSfx", resource->collectSfx);
        if (auto* gift = dynamic_cast<CardGiftItem*>(item.get())) {
            ReadField(entry, "cardGiftAmount", gift->cardGiftAmount);
            // Checked after the read, so it covers the class's default as well as a value from the
            // file. An amount of 0 or below makes the whole file unusable.
            if (gift->cardGiftAmount < 1) {
                Log::Error("content/game/items.json: card gift '{}' draws no card", gift->id);
                return false;
            }
        }
        // Ownership leaves this function here, so the field reads and checks above have to come
        // first.
        GameContent::AddItem(std::move(item));
    }
    return true;
}

// Registers the upgrades, then each timeline with its ages and their chests. A parent is
// registered before its children, because they are attached through the pointer the registry
// returns. The first unusable part ends the load with false, and what was added before it stays
// until the next Clear.
bool LoadCampaign() {
    const char* file = "game/campaign.json";
    auto json = Content::ReadJson(file);
    if (!json || !json->is_object()) {
        Log::Error("content/{} must be an object", file);
        return false;
    }
    ContentSource source(file);
    int limited = 0;
    // Optional: 0 is stored when the file does not give it.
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
        // A timeline without an age list is accepted and stays registered with no ages, while an
        // empty timeline list above is refused.
        if (ages == t.end() || !ages->is_array()) continue;
        for (auto& a : *ages) {
            auto age = std::make_unique<Age>();
            age->timelineId = tl->id;
            // The id is the number of ages the timeline already holds, not a value from the file:
            // the first age gets 0, the third gets 2. Moving an age within the file therefore
            // changes its id.
            age->id = static_cast<int>(tl->ages.size());
            ReadField(a, "ageNameLocalizedString", age->ageNameLocalizedString);
            ReadField(a, "ageInformationLocalizedString", age->ageInformationLocalizedString);
            ReadField(a, "icon", age->icon);
            std::string where = std::string(file) + " timeline " + std::to_string(tl->id);
            if (auto cost = a.find("costToEvolve"); cost != a.end()) {
                std::vector<ItemStack> one;
                // The cost is a single stack, so it is wrapped in a one-element array to go
                // through the list reader. The front() below relies on a successful read having
                // produced that element.
                if (!ReadStacks(nlohmann::json::array({*cost}), one, where)) return false;
                age->costToEvolve = one.front();
            }
            if (auto rewards = a.find("rewards"); rewards != a.end())
                if (!ReadStacks(*rewards, age->rewards, where)) return false;
            // The age moves into the registry here. From this line on only the returned pointer
            // may be used, and the battle and chests are filled in on the registered object.
            Age* ag = GameContent::AddAge(tl, std::move(age));
            if (!ReadAgeBattle(a, *ag, where)) return false;
            if (auto chests = a.find("battleChests"); chests != a.end() && chests->is_array())
                for (auto& c : *chests) {
                    auto chest = BattleChest::FromJson(c);
                    if (!chest) return false;
                    // The chest's rewards are read separately from FromJson, and before the chest
                    // is handed over to the age.
                    if (auto rewards = c.find("rewards"); rewards != c.end())
                        if (!ReadStacks(*rewards, chest->rewards, where)) return false;
                    GameContent::AddBattleChest(ag, std::move(chest));
                }
        }
    }
    return true;
}

// The mastery tree and the timed boosters raise the army's stats: their modifiers join the
// stats of every ally and ally base of the campaign.
void AttachProgressionModifiers() {
    // A null modifier is skipped, so a stat that no mastery node, booster or card raises keeps its
    // list unchanged.
    auto add = [](Modifier* modifier, Stat& stat) {
        if (modifier) stat.modifiers->push_back(modifier);
    };
    // Looked up once, outside the loops: every unit receives the same Modifier pointer, not a
    // copy, so a later change in its value concerns all of them.
    Modifier* damage = MasteryContent::ModifierOf("Ally_Damage");
    Modifier* health = MasteryContent::ModifierOf("Ally_Health");
    Modifier* baseHealth = MasteryContent::ModifierOf("Base_Health");
    Modifier* damageBooster = BoosterContent::ModifierOf("Damage");
    // The stat cards raise the same stats, and the soldiers' critical hits, dodge and life steal.
    auto card = [](const char* stat) -> Modifier* { return StatCardContent::ModifierOf(stat); };
    // Several ages can name the same template. Without this set, an ally listed in two ages would
    // get each modifier twice, and a 10% bonus would count as two. Untyped pointers let allies and
    // bases share the set.
    std::set<const void*> seen;
    for (Timeline* timeline : GameContent::Timelines())
        for (Age* age : timeline->ages) {
            for (Ally* ally : age->allies) {
                if (!ally || !seen.insert(ally).second) continue;
                add(health, ally->health);
                add(card("Ally_Health"), ally->health);
                add(card("Critical_Rate"), ally->criticalRate);
                add(card("Critical_Damage"), ally->criticalDamage);
                add(card("Dodge"), ally->dodgeRate);
                add(card("Life_Steal"), ally->lifeSteal);
                for (const Ref<Weapon>& w : ally->weapons)
                    if (Weapon* weapon = w.Get()) {
                        add(damage, weapon->damage);
                        add(damageBooster, weapon->damage);
                        add(card("Ally_Damage"), weapon->damage);
                    }
            }
            if (const BaseAlly* base = age->baseAllyUnit; base && seen.insert(base).second) {
                // The base is reached through a pointer to const, which the helper's Stat& cannot
                // bind to. The modifier list itself hangs behind a pointer and can still be
                // extended, hence the direct push_back.
                if (baseHealth) base->health.modifiers->push_back(baseHealth);
                if (Modifier* cards = card("Base_Health")) base->health.modifiers->push_back(cards);
            }
        }
}
}  // namespace

bool GameContentLoader::Load() {
    Clear();
    // Items first (ally prices name them), the booster tickets (rewards name them), then the
    // battle templates the ages name, and the mastery tree over all of it.
    bool ok = LoadItems() && BoosterContent::Load() &&
              BattleTemplates::LoadFile("battle/units.json") && SkillCardContent::Load() &&
              StatCardContent::Load() && SummonContent::Load() && LoadCampaign() &&
              DailyMissionContent::Load() && DailyRewardContent::Load() && MasteryContent::Load() &&
              SupportCardContent::Load() && DungeonContent::Load() && ShopContent::Load() &&
              MilestoneEventContent::Load() && RecurringEventContent::Load() &&
              SurvivalEventContent::Load();
    // The steps name actions: they are known before the tutorials are read.
    TutorialSteps::Register();
    // Tested after the registration, so the step names are known even when an earlier loader
    // failed, but the tutorials are read only on top of complete content.
    ok = ok && TutorialContent::Load();
    if (!ok) return false;
    // Needs the campaign's units as well as the mastery, booster and stat card modifiers, so it
    // cannot move up into the chain before them.
    AttachProgressionModifiers();
    SupportCardContent::AttachStatModifiers(GameContent::Timelines());
    LoadCampaignEnemyWaves(GameContent::Timelines(), nullptr);
    LoadDungeonEnemyWaves(DungeonContent::Dungeons(), nullptr);
    // Reached only when every loader in the chain succeeded and the modifiers are attached, so a
    // failed load does not set the mark.
    GameContent::MarkLoaded();
    return true;
}

bool GameContentLoader::EnsureLoaded() {
    // Once loaded, nothing is cleared or read again, so asset pointers already handed out stay
    // good. Calling Load directly would rebuild the registries under them.
    return GameContent::IsLoaded() || Load();
}

// Load runs this first, so a reload does not pile new entries onto old ones. Asset pointers taken
// earlier have to be looked up again afterwards.
void GameContentLoader::Clear() {
    MasteryContent::Clear();
    SupportCardContent::Clear();
    DungeonContent::Clear();
    SurvivalEventContent::Clear();
    ShopContent::Clear();
    BoosterContent::Clear();
    GameContent::Clear();
    BattleTemplates::Clear();
    SkillCardContent::Clear();
    StatCardContent::Clear();
    SummonContent::Clear();
    DailyMissionContent::Clear();
    DailyRewardContent::Clear();
}
