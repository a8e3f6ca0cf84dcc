/*
 * Turns designer JSON into loot kinds, loot lists and drop templates, and keeps what they share in
 * one registry. Kinds are made on first request and then reused, while templates are built per
 * record and attached to their items. Loot entries and items hold plain pointers into the
 * registry, so it has to outlive them. Items are looked up through GameContent, so they must be
 * there before drops are loaded or a kind is first requested.
 */
#include "progression/loot/LootContent.h"

#include <map>
#include <memory>

#include "core/content/GameContent.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "progression/loot/ItemDrop.h"
#include "progression/loot/LootKinds.h"

namespace {
// Each object sits behind its own unique_ptr, so the plain pointers handed out stay valid while
// the containers grow.
struct Registry {
    std::map<std::string, std::unique_ptr<LootItemType>> types;
    std::vector<std::unique_ptr<Modifier>> modifiers;
    std::vector<std::unique_ptr<GameObject>> dropTemplates;
};

Registry& R() {
    static Registry r;
    return r;
}

// The kind and the item its drops show.
std::unique_ptr<LootItemType> MakeType(const std::string& kind) {
    // An unknown kind leaves this null. The item is looked up once, when the kind is made, and the
    // cached kind keeps that result until Clear.
    std::unique_ptr<LootItemType> type;
    if (kind == "Coin") type = std::make_unique<LootCoin>();
    if (kind == "SupportCardExp") type = std::make_unique<LootSupportCardExp>();
    if (kind == "SurvivalEventCoin") type = std::make_unique<LootSurvivalEventCoin>();
    if (kind == "SurvivalEventExp") type = std::make_unique<LootSurvivalEventExp>();
    if (type) type->item = GameContent::FindItem(kind);
    return type;
}

bool ReadModifierType(const nlohmann::json& v, ModifierType& out) {
    // A whole number from 0 to 2 is cast straight to the enum; 3 is refused, and so is 1.0, which
    // JSON holds as a float. On failure `out` is left untouched.
    if (v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() <= 2) {
        out = static_cast<ModifierType>(v.get<int>());
        return true;
    }
    if (!v.is_string()) return false;
    const std::string s = v.get<std::string>();
    // The match is exact, so "flat" in lower case is refused.
    if (s == "Flat")
        out = ModifierType::Flat;
    else if (s == "PercentAdd")
        out = ModifierType::PercentAdd;
    else if (s == "PercentMult")
        out = ModifierType::PercentMult;
    else
        return false;
    return true;
}
}  // namespace

const LootItemType* LootContent::FindType(const std::string& kind) {
    Registry& reg = R();
    if (auto it = reg.types.find(kind); it != reg.types.end()) return it->second.get();
    // A failed lookup is not cached, so only real kinds ever enter the map.
    auto made = MakeType(kind);
    if (!made) return nullptr;
    const LootItemType* raw = made.get();
    reg.types[kind] = std::move(made);
    return raw;
}

std::vector<LootItem> LootContent::ReadLootItems(const nlohmann::json& list,
                                                 const std::string& where) {
    std::vector<LootItem> out;
    if (!list.is_array()) return out;
    for (const auto& entry : list) {
        // An entry that is not an object gets an empty kind, matches no type and is skipped before
        // its fields are searched.
        const std::string kind = entry.is_object() ? entry.value("kind", "") : "";
        const LootItemType* type = FindType(kind);
        if (!type) {
            Log::Error("{}: unknown loot kind '{}'; entry skipped", where, kind);
            continue;
        }
        LootItem loot;
        loot.type = type;
        // The amount is optional: when it is missing or not a number, the stat keeps its default
        // base value.
        if (auto a = entry.find("amount"); a != entry.end() && a->is_number())
            loot.amountStat.baseValue = a->get<float>();
        bool ok = true;
        if (auto mods = entry.find("modifiers"); mods != entry.end() && mods->is_array())
            for (const auto& m : *mods) {
                ModifierType t{};
                auto value = m.is_object() ? m.find("value") : m.end();
                // The order of these tests matters: indexing a const JSON object by a key it lacks
                // is undefined, so `contains` must come before `m["type"]`.
                if (!m.is_object() || !m.contains("type") || !ReadModifierType(m["type"], t) ||
                    value == m.end() || !value->is_number()) {
                    Log::Error("{}: a loot modifier needs a type and a number value", where);
                    // One bad modifier rejects the whole loot entry, not just itself, because a
                    // partly scaled amount would pass unnoticed.
                    ok = false;
                    break;
                }
                // The registry owns the modifier and the stat gets only its address, which has to
                // stay valid as long as the loot entry is in use.
                R().modifiers.push_back(std::make_unique<Modifier>(t, value->get<float>()));
                loot.amountStat.AddModifiers(R().modifiers.back().get());
            }
        if (ok) out.push_back(std::move(loot));
    }
    return out;
}

void LootContent::LoadDrops(const nlohmann::json& list, const std::string& source) {
    if (!list.is_array()) return;
    for (const auto& r : list) {
        const std::string itemId = r.is_object() ? r.value("item", "") : "";
        Item* item = GameContent::FindItem(itemId);
        if (!item) {
            Log::Error("{}: a drop of unknown item '{}'; skipped", source, itemId);
            continue;
        }
        std::vector<std::string> sfxs;
        if (auto s = r.find("dropSfxs"); s != r.end() && s->is_array())
            for (const auto& clip : *s)
                if (clip.is_string() && !clip.get<std::string>().empty())
                    sfxs.push_back(clip.get<std::string>());
        // A drop picks one of its sounds: without one it would have nothing to play.
        if (sfxs.empty()) {
            Log::Error("{}: the drop of '{}' has no dropSfxs; skipped", source, itemId);
            continue;
        }
        const std::string kind = r.value("kind", "ItemDrop");
        auto root = GameObject::CreateTemplate("Drop" + itemId);
        ItemDrop* drop = nullptr;
        if (kind == "ItemDrop") drop = root->AddComponent<ItemDrop>();
        if (kind == "SupportCardExpDrop") drop = root->AddComponent<SupportCardExpDrop>();
        // Skipping here destroys the half-built template with `root`, and the item keeps whatever
        // template it had before.
        if (!drop) {
            Log::Error("{}: unknown drop kind '{}' for '{}'; skipped", source, kind, itemId);
            continue;
        }
        drop->dropSfxs = std::move(sfxs);
        auto* sprite = root->AddComponent<SpriteRenderer>();
        sprite->sprite = r.value("sprite", item->iconSprite);
        // The default stays unless "size" is an array of exactly two numbers: [0.5, 0.4] replaces
        // it, [0.5] does not.
        sprite->size = {0.3f, 0.3f};
        if (auto size = r.find("size"); size != r.end() && size->is_array() && size->size() == 2 &&
                                        (*size)[0].is_number() && (*size)[1].is_number())
            sprite->size = {(*size)[0].get<float>(), (*size)[1].get<float>()};
        // Above the fighters and their effects.
        sprite->sortingOrder = 50;
        // A second record for the same item takes over this pointer; the earlier template stays
        // owned by the registry until Clear.
        item->itemDropTemplate = root.get();
        R().dropTemplates.push_back(std::move(root));
    }
}

void LootContent::Clear() {
    // Items still listed by the content lose their drop; items already gone are not touched.
    for (Item* item : GameContent::Items())
        for (const auto& t : R().dropTemplates)
            if (item->itemDropTemplate == t.get()) item->itemDropTemplate = nullptr;
    // This frees the kinds, modifiers and templates at once, so it must follow the loop that
    // detaches the items. Loot lists read earlier point into the old registry and must not be used
    // afterwards.
    R() = Registry{};
}
