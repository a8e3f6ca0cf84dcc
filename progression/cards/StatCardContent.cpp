/*
 * Turns stat card records into registered items and into the lookup tables that tell which stat a
 * card raises. Load reads the file and hands the JSON to LoadJson, which takes a record through
 * MakeCard and ReadEffect and registers it once both have succeeded. The state sits in one
 * process-wide registry that pairs cards with effects and stats with modifiers. The registry owns
 * the modifiers, while accepted cards are handed to GameContent, so the card pointers kept here
 * are borrowed. Items must be loaded beforehand, because rewards are looked up among them.
 */
#include "progression/cards/StatCardContent.h"

#include <memory>

#include "core/content/GameContent.h"
#include "core/modifiers/CardStatModifier.h"
#include "engine/content/Content.h"
#include "engine/log/Log.h"
#include "progression/cards/StatCard.h"

using json = nlohmann::json;

namespace {
// cards[i] belongs with effects[i], and stats[i] with modifiers[i]. The pairs differ in length
// when several cards raise one stat: three cards on two stats give 3 and 2 entries. Push to both
// halves of a pair together.
struct Registry {
    std::vector<StatCard*> cards;
    std::vector<StatCardEffect> effects;
    std::vector<std::string> stats;
    std::vector<std::unique_ptr<CardStatModifier>> modifiers;
};
Registry& R() {
    static Registry registry;
    return registry;
}

std::string Str(const json& j, const char* name, const std::string& def = "") {
    auto it = j.find(name);
    return it != j.end() && it->is_string() ? it->get<std::string>() : def;
}

// Matches the exact spelling; unknown text returns false and leaves `out` as it was.
bool ReadModifierType(const std::string& text, ModifierType& out) {
    if (text == "Flat")
        out = ModifierType::Flat;
    else if (text == "PercentAdd")
        out = ModifierType::PercentAdd;
    else if (text == "PercentMult")
        out = ModifierType::PercentMult;
    else
        return false;
    return true;
}

// The card's record without its stat; null (logged) when it cannot be used.
std::unique_ptr<StatCard> MakeCard(const json& r, const std::string& owner) {
    auto card = std::make_unique<StatCard>();
    card->id = Str(r, "id");
    card->nameLocalizedString = Str(r, "nameLocalizedString");
    // Needs the id read above, since the default is built from it: id "power" without an
    // iconSprite gives "stat_card_power".
    card->iconSprite = Str(r, "iconSprite", "stat_card_" + card->id);
    card->cardNameLocalizedString = Str(r, "cardNameLocalizedString", card->nameLocalizedString);
    card->cardInforLocalizedString = Str(r, "cardInforLocalizedString");
    ReadField(r, "isFree", card->isFree);
    ReadField(r, "isSummonableItem", card->isSummonableItem);
    ReadField(r, "cardAmountRequiredPerLevels", card->cardAmountRequiredPerLevels);
    if (card->cardAmountRequiredPerLevels.empty()) {
        Log::Error("{}: cardAmountRequiredPerLevels is empty (the card could never level)", owner);
        return nullptr;
    }
    // Zero passes: it stands for a level that takes no copies.
    for (int32_t n : card->cardAmountRequiredPerLevels)
        if (n < 0) {
            Log::Error("{}: cardAmountRequiredPerLevels holds a negative entry", owner);
            return nullptr;
        }
    std::vector<ItemStack> reward;
    auto it = r.find("alternativeReward");
    // ReadItemStacks takes a list, so the single reward is wrapped in a one-element array.
    if (it == r.end() || !GameContent::ReadItemStacks(json::array({*it}), reward, owner) ||
        reward.empty() || !reward.front().item) {
        Log::Error("{}: needs an alternativeReward naming a known item", owner);
        return nullptr;
    }
    card->alternativeReward = reward.front();
    return card;
}

// Fills `out` step by step, so after a false return it may be half filled; LoadJson then drops it
// together with the card.
bool ReadEffect(const json& r, StatCard* card, const std::string& owner, StatCardEffect& out) {
    auto it = r.find("stat");
    if (it == r.end() || !it->is_object()) {
        Log::Error("{}: needs a \"stat\" record (what the card raises)", owner);
        return false;
    }
    const json& s = *it;
    out.card = card;
    out.stat = Str(s, "stat");
    if (out.stat.empty()) {
        Log::Error("{}: its stat has no name", owner);
        return false;
    }
    // A modifierType that is missing or is not text counts as PercentAdd; text that matches none
    // of the three names is refused.
    if (!ReadModifierType(Str(s, "modifierType", "PercentAdd"), out.modifierType)) {
        Log::Error("{}: unknown modifierType '{}'", owner, Str(s, "modifierType"));
        return false;
    }
    ReadField(s, "values", out.values);
    // The modifier reads the value at the card's level: one per level, or a level reads past
    // the list.
    if (out.values.size() != card->cardAmountRequiredPerLevels.size()) {
        Log::Error("{}: its stat has {} values for {} levels", owner, out.values.size(),
                   card->cardAmountRequiredPerLevels.size());
        return false;
    }
    out.typeModifierString = Str(s, "typeModifierString");
    out.statIconSprite = Str(s, "statIconSprite");
    out.statDescriptionLocalizedString = Str(s, "statDescriptionLocalizedString");
    return true;
}
}  // namespace

bool StatCardContent::Load() {
    auto j = Content::ReadJson(kFile);
    if (!j) return false;
    return LoadJson(*j, std::string("content/") + kFile);
}

// Starts from an empty registry, then skips bad records one by one. The result tells whether the
// list itself was usable, so it is true even if every record was refused.
bool StatCardContent::LoadJson(const json& j, const std::string& source) {
    Clear();
    auto list = j.is_object() ? j.find("cards") : j.end();
    if (list == j.end() || !list->is_array()) {
        Log::Error("{}: \"cards\" must be a list of stat cards", source);
        return false;
    }
    ContentSource named(source);
    Registry& reg = R();
    for (auto& record : *list) {
        if (!record.is_object()) continue;
        const std::string owner = source + ": stat card '" + Str(record, "id") + "'";
        if (Str(record, "id").empty()) {
            Log::Error("{}: a stat card record without an id", source);
            continue;
        }
        // Find covers the cards accepted earlier in this list, so of two records with the same id
        // the first wins.
        if (Find(Str(record, "id")) || GameContent::FindItem(Str(record, "id"))) {
            Log::Error("{}: the id is taken; the record is refused", owner);
            continue;
        }
        // The card belongs to this turn of the loop until AddItem takes it, so a `continue` below
        // frees it. No pointer to it may enter the registry before the last refusal.
        auto card = MakeCard(record, owner);
        if (!card) continue;
        StatCardEffect effect;
        if (!ReadEffect(record, card.get(), owner, effect)) continue;
        CardStatModifier* modifier = ModifierOf(effect.stat);
        if (!modifier) {
            // The first card of a stat sets the modifier's type and unit text, and later cards
            // join it. Two cards on "Ally_Damage" end up as two cardUpgradeValues entries of one
            // modifier.
            reg.stats.push_back(effect.stat);
            reg.modifiers.push_back(std::make_unique<CardStatModifier>(effect.modifierType, 0));
            modifier = reg.modifiers.back().get();
            modifier->typeModifierString = effect.typeModifierString;
        } else if (modifier->modifierType != effect.modifierType) {
            // One modifier per stat: cards that raise a stat raise it the same way.
            Log::Error("{}: raises {} by another modifier type than the cards before it", owner,
                       effect.stat);
            continue;
        }
        // Order matters: the values are copied before the effect is moved, and the raw card
        // pointers are taken before the card is moved.
        modifier->cardUpgradeValues.push_back({card.get(), effect.values});
        reg.cards.push_back(card.get());
        reg.effects.push_back(std::move(effect));
        GameContent::AddItem(std::move(card));
    }
    return true;
}

// Destroys the modifiers, so pointers got earlier from ModifierOf are dead afterwards.
void StatCardContent::Clear() {
    R() = Registry{};
}

const std::vector<StatCard*>& StatCardContent::Cards() {
    return R().cards;
}

StatCard* StatCardContent::Find(const std::string& id) {
    for (StatCard* c : R().cards)
        if (c->id == id) return c;
    return nullptr;
}

const std::vector<StatCardEffect>& StatCardContent::Effects() {
    return R().effects;
}

const std::vector<std::string>& StatCardContent::Stats() {
    return R().stats;
}

CardStatModifier* StatCardContent::ModifierOf(const std::string& stat) {
    Registry& reg = R();
    for (size_t i = 0; i < reg.stats.size(); ++i)
        if (reg.stats[i] == stat) return reg.modifiers[i].get();
    return nullptr;
}

// Points into the effects vector, so do not keep the result across a load or Clear.
const StatCardEffect* StatCardContent::EffectOf(const std::string& stat) {
    for (const StatCardEffect& e : R().effects)
        if (e.stat == stat) return &e;
    return nullptr;
}
