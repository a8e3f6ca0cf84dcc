/*
 * Builds the timed boosters, their stat modifiers and their items from JSON and keeps them in one
 * registry for lookup by cardName. Load runs in two passes: boosters first, then items, which are
 * tied to a booster by its name. The registry owns the boosters and modifiers, while the items are
 * handed to GameContent and only pointed to from here. The lookups return nothing useful until
 * Load has run.
 */
#include "progression/boosters/BoosterContent.h"

#include <map>
#include <memory>

#include "core/content/GameContent.h"
#include "core/modifiers/TimedBoosterStatModifier.h"
#include "engine/content/Content.h"
#include "engine/log/Log.h"
#include "progression/boosters/TimedBooster.h"
#include "progression/boosters/TimedBoosterItems.h"

namespace {
// `owned` keeps the boosters alive; `boosters` lists the same objects in file order for callers.
// `tickets` holds plain pointers to items that GameContent took over, so those must stay alive as
// long as this registry is used.
struct Registry {
    std::vector<std::unique_ptr<TimedBooster>> owned;
    std::vector<TimedBooster*> boosters;
    std::map<std::string, std::unique_ptr<TimedBoosterStatModifier>> modifiers;
    std::map<std::string, std::vector<TimedBoosterTicket*>> tickets;
};

Registry& R() {
    static Registry r;
    return r;
}

// Gives null for an unknown kind, which Load logs and skips. A new booster class needs its kind
// added here.
std::unique_ptr<TimedBooster> MakeBooster(const std::string& kind) {
    if (kind == "CoinGained") return std::make_unique<TimedBoosterCoinGained>();
    if (kind == "Damage") return std::make_unique<TimedBoosterDamage>();
    if (kind == "FoodProduction") return std::make_unique<TimedBoosterFoodProduction>();
    if (kind == "X2EventPoints") return std::make_unique<TimedBoosterX2EventPoints>();
    return nullptr;
}

std::unique_ptr<Resource> MakeItem(const std::string& kind) {
    if (kind == "CoinGainedBoosterTicket") return std::make_unique<CoinGainedBoosterTicket>();
    if (kind == "DamageBoosterTicket") return std::make_unique<DamageBoosterTicket>();
    if (kind == "FoodProductionBoosterTicket")
        return std::make_unique<FoodProductionBoosterTicket>();
    if (kind == "InstantCoinGainedBooster") return std::make_unique<InstantCoinGainedBooster>();
    if (kind == "InstantDamageBooster") return std::make_unique<InstantDamageBooster>();
    if (kind == "InstantFoodProductionBooster")
        return std::make_unique<InstantFoodProductionBooster>();
    if (kind == "InstantX2EventPointsBooster")
        return std::make_unique<InstantX2EventPointsBooster>();
    return nullptr;
}
}  // namespace

bool BoosterContent::Load() {
    // Clearing first keeps a second Load from doubling the boosters, and also means that a failed
    // read leaves the registry empty.
    Clear();
    auto json = Content::ReadJson(kFile);
    if (!json || !json->is_object()) {
        Log::Error("content/{} must be an object", kFile);
        return false;
    }
    Registry& reg = R();
    for (const auto& b : json->value("boosters", nlohmann::json::array())) {
        auto booster = MakeBooster(b.value("kind", ""));
        if (!booster) {
            Log::Error("content/{}: unknown booster kind in {}", kFile, b.dump());
            continue;
        }
        booster->cardName = b.value("cardName", "");
        booster->iconSprite = b.value("icon", "");
        booster->cardNameLocalizedString = b.value("name", "");
        booster->cardInforLocalizedString = b.value("info", "");
        auto modifier = std::make_unique<TimedBoosterStatModifier>(
            static_cast<ModifierType>(b.value("modifierType", 1)), 0.0f);
        // This plain pointer stays good after the booster moves into `owned`, since moving a
        // unique_ptr does not move the object it holds.
        modifier->timedBooster = booster.get();
        for (const auto& v : b.value("modifierValues", nlohmann::json::array()))
            if (v.is_number()) modifier->modifierValues.push_back(v.get<float>());
        // cardName is the key for modifiers, tickets and Find, so it must be unique in the file: a
        // repeat would replace the modifier here while Find still returned the first booster.
        reg.modifiers[booster->cardName] = std::move(modifier);
        // Has to come before the move on the next line, which leaves `booster` null.
        reg.boosters.push_back(booster.get());
        reg.owned.push_back(std::move(booster));
    }
    for (const auto& i : json->value("items", nlohmann::json::array())) {
        const std::string kind = i.value("kind", "");
        auto item = MakeItem(kind);
        TimedBooster* booster = Find(i.value("booster", ""));
        if (!item || !booster) {
            Log::Error("content/{}: an item needs a known kind and booster: {}", kFile, i.dump());
            continue;
        }
        item->id = i.value("id", "");
        item->nameLocalizedString = i.value("name", "");
        item->iconSprite = i.value("icon", "");
        item->collectSfx = i.value("collectSfx", "");
        const int seconds = i.value("boosterTime", 0);
        // Ownership passes to GameContent, so from here on the item is reached through the
        // returned pointer.
        Item* added = GameContent::AddItem(std::move(item));
        // The item's class decides where it goes. A "DamageBoosterTicket" with a boosterTime of
        // 600 gets 600 seconds and joins its booster's ticket list, while an
        // "InstantDamageBooster" is attached to the booster itself.
        if (auto* ticket = dynamic_cast<TimedBoosterTicket*>(added)) {
            ticket->boosterTime = seconds;
            reg.tickets[booster->cardName].push_back(ticket);
        } else if (auto* instant = dynamic_cast<InstantTimedBoosterItem*>(added)) {
            instant->boosterTime = seconds;
            booster->instantActivationItem.push_back(instant);
        }
    }
    // Also true when single records were skipped; only an unusable file gives false.
    return true;
}

// Destroys the boosters and modifiers, so pointers obtained from Boosters, Find or ModifierOf must
// not be used afterwards. Items already added to GameContent are not removed here.
void BoosterContent::Clear() {
    R() = Registry{};
}

const std::vector<TimedBooster*>& BoosterContent::Boosters() {
    return R().boosters;
}

TimedBooster* BoosterContent::Find(const std::string& cardName) {
    for (TimedBooster* b : R().boosters)
        if (b->cardName == cardName) return b;
    return nullptr;
}

TimedBoosterStatModifier* BoosterContent::ModifierOf(const std::string& cardName) {
    auto it = R().modifiers.find(cardName);
    return it == R().modifiers.end() ? nullptr : it->second.get();
}

std::vector<TimedBoosterTicket*> BoosterContent::TicketsOf(const std::string& cardName) {
    // Uses find, not operator[], so asking for an unknown name adds no entry; the caller gets an
    // empty list.
    auto it = R().tickets.find(cardName);
    return it == R().tickets.end() ? std::vector<TimedBoosterTicket*>{} : it->second;
}
