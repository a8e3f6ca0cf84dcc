/*
 * Reads the summon JSON into one static registry, checks it, and hands the result to the
 * controller and the layout code. LoadJson clears the registry, checks thresholds before tiers
 * because each tier's chance list is measured against them, and reads the buttons last because the
 * free button's group index is checked against the tiers. The registry owns the tiers; everyone
 * else holds plain pointers into it. Apply therefore has to follow a successful load, and has to
 * be repeated after each reload.
 */
#include "progression/summon/SummonContent.h"

#include <set>

#include "core/content/GameContent.h"
#include "core/unlock/UnlockConditionContent.h"
#include "engine/content/Content.h"
#include "engine/log/Log.h"
#include "progression/cards/Card.h"
#include "progression/summon/CardSystemController.h"

using json = nlohmann::json;

namespace {
// `owned` keeps the tiers alive and `tiers` lists the same objects in the same order for callers.
// `viewKinds` runs parallel to them: entry [t][g] belongs to group g of tier t.
struct Registry {
    std::vector<std::unique_ptr<CardTierInfor>> owned;
    std::vector<CardTierInfor*> tiers;
    std::vector<int32_t> thresholds;
    int32_t maxInsurance = 10;
    std::vector<SummonButtonSettings> gemButtons;
    std::vector<SummonButtonSettings> adsButtons;
    SummonButtonSettings freeButton;
    std::vector<std::vector<std::string>> viewKinds;
};
Registry& R() {
    static Registry registry;
    return registry;
}

// A field that is missing or not a string gives the default instead of an error.
std::string Str(const json& j, const char* name, const std::string& def = "") {
    auto it = j.find(name);
    return it != j.end() && it->is_string() ? it->get<std::string>() : def;
}

// Three numbers are a colour with alpha 1, four include the alpha, and any other count gives
// white.
Color ReadColor(const json& j, const char* name) {
    std::vector<float> c;
    ReadField(j, name, c);
    if (c.size() == 4) return {c[0], c[1], c[2], c[3]};
    if (c.size() == 3) return {c[0], c[1], c[2], 1};
    return Color::White();
}

SummonButtonSettings ReadButton(const json& j) {
    SummonButtonSettings b;
    b.name = Str(j, "name");
    ReadField(j, "summonAmount", b.summonAmount);
    ReadField(j, "price", b.price);
    ReadField(j, "id", b.id);
    ReadField(j, "maxNumberOfSummon", b.maxNumberOfSummon);
    ReadField(j, "summonItemId", b.summonItemId);
    return b;
}

bool ReadGroup(const json& g, CardsFollowTier& out, std::string& viewKind,
               const std::string& where) {
    ReadField(g, "haveSummonInsurance", out.haveSummonInsurance);
    ReadField(g, "probability", out.probability);
    out.sprite = Str(g, "sprite");
    out.localizedString = Str(g, "localizedString");
    out.sfx = Str(g, "sfx");
    viewKind = Str(g, "cardObject");
    // An empty name leaves the condition null, which means always open. An unknown name has to
    // fail the load, or a misspelled condition would open the group to everyone.
    if (const std::string condition = Str(g, "unlockCondition"); !condition.empty()) {
        out.unlockCondition = UnlockConditionContent::Find(condition);
        if (!out.unlockCondition) {
            Log::Error("{}: unknown unlock condition '{}'", where, condition);
            return false;
        }
    }
    auto cards = g.find("cards");
    // A group without a card array is accepted and stays empty; such a group can never be drawn,
    // as no card in it is summonable.
    if (cards == g.end() || !cards->is_array()) return true;
    for (auto& id : *cards) {
        // An id that is not a string is looked up by its JSON text, so the number 12 is searched
        // as "12".
        const std::string name = id.is_string() ? id.get<std::string>() : id.dump();
        // The cast gives null both for an unknown id and for an item of another type, so one check
        // covers both.
        auto* card = dynamic_cast<Card*>(GameContent::FindItem(name));
        if (!card) {
            Log::Error("{}: '{}' is not a card", where, name);
            return false;
        }
        out.cards.push_back(card);
    }
    return true;
}
}  // namespace

bool SummonContent::Load() {
    auto j = Content::ReadJson(kFile);
    if (!j) return false;
    return LoadJson(*j, std::string("content/") + kFile);
}

bool SummonContent::LoadJson(const json& j, const std::string& source) {
    // Starting from an empty registry keeps a second load from appending to the first. A false
    // return can leave the parts read so far in place, so callers must go by the result.
    Clear();
    if (!j.is_object()) {
        Log::Error("{}: must be an object", source);
        return false;
    }
    ContentSource named(source);
    Registry& reg = R();
    ReadField(j, "cardsRequiredPerSummonLevels", reg.thresholds);
    ReadField(j, "maxSummonInsuranceAmount", reg.maxInsurance);
    if (reg.thresholds.empty()) {
        Log::Error("{}: cardsRequiredPerSummonLevels needs an entry per summon level", source);
        return false;
    }
    // The first entry is exempt and may be 0, which makes level 0 free. Positive later entries
    // also let SummonLevel subtract its way through the list without stopping early.
    for (size_t i = 1; i < reg.thresholds.size(); ++i)
        // The panel's slider divides by the next level's entry.
        if (reg.thresholds[i] <= 0) {
            Log::Error(
                "{}: summon level {} takes {} cards; every level after the first "
                "takes at least one",
                source, i, reg.thresholds[i]);
            return false;
        }
    // The draw forces an insured group only when the counter is exactly 1, so a start value below
    // that would miss the mark. A start of 1 forces it on every draw that lands in a tier with a
    // ready insured group.
    if (reg.maxInsurance < 1) {
        Log::Error("{}: maxSummonInsuranceAmount must be at least 1", source);
        return false;
    }
    auto tiers = j.find("tiers");
    if (tiers == j.end() || !tiers->is_array() || tiers->empty()) {
        Log::Error("{}: \"tiers\" must list at least one tier", source);
        return false;
    }
    // Shared by all tiers, so a repeat is caught within a group, between groups and between tiers.
    std::set<const Card*> seen;
    for (auto& t : *tiers) {
        // The tier is added to the registry only once it has passed its checks, so the current
        // size is this tier's index from 0.
        const std::string where = source + " tier " + std::to_string(reg.tiers.size()) + " ('" +
                                  Str(t, "tierLocalizedString") + "')";
        auto tier = std::make_unique<CardTierInfor>();
        ReadField(t, "canShowProbability", tier->canShowProbability);
        tier->tierSprite = Str(t, "tierSprite");
        tier->tierColor = ReadColor(t, "tierColor");
        tier->tierLocalizedString = Str(t, "tierLocalizedString");
        ReadField(t, "probabilityPerLevels", tier->probabilityPerLevels);
        // Every summon level reads the tier's chance, and so does the odds popup.
        if (tier->probabilityPerLevels.size() < reg.thresholds.size()) {
            Log::Error("{}: {} chances for {} summon levels", where,
                       tier->probabilityPerLevels.size(), reg.thresholds.size());
            return false;
        }
        std::vector<std::string> kinds;
        if (auto groups = t.find("cardsFollowTiers"); groups != t.end() && groups->is_array())
            for (auto& g : *groups) {
                CardsFollowTier group;
                std::string kind;
                if (!ReadGroup(g, group, kind, where)) return false;
                for (const Card* card : group.cards)
                    if (!seen.insert(card).second) {
                        Log::Error(
                            "{}: card '{}' is listed twice; a card belongs to one tier "
                            "(its look)",
                            where, card->id);
                        return false;
                    }
                // Group and view kind are pushed together so that their indexes stay equal;
                // SummonLayout::BuildPopups pairs them by index.
                tier->cardsFollowTiers.push_back(std::move(group));
                kinds.push_back(kind);
            }
        // The odds popup shows the tier with the look of its first group's first card.
        if (tier->canShowProbability &&
            (tier->cardsFollowTiers.empty() || tier->cardsFollowTiers.front().cards.empty())) {
            Log::Error("{}: a listed tier needs a first group with a card", where);
            return false;
        }
        // A card looks like the tier it is drawn from.
        for (CardsFollowTier& group : tier->cardsFollowTiers)
            for (Card* card : group.cards) {
                card->tierSprite = tier->tierSprite;
                card->tierColor = tier->tierColor;
                card->tierLocalizedString = tier->tierLocalizedString;
            }
        // The plain pointer has to be taken before the move, which leaves `tier` null. It stays
        // valid as `owned` grows, because only the smart pointers move, not the tiers.
        reg.tiers.push_back(tier.get());
        reg.owned.push_back(std::move(tier));
        reg.viewKinds.push_back(std::move(kinds));
    }
    if (auto b = j.find("gemButtons"); b != j.end() && b->is_array())
        for (auto& e : *b) reg.gemButtons.push_back(ReadButton(e));
    if (auto b = j.find("adsButtons"); b != j.end() && b->is_array())
        for (auto& e : *b) reg.adsButtons.push_back(ReadButton(e));
    if (auto b = j.find("freeButton"); b != j.end() && b->is_object()) {
        reg.freeButton = ReadButton(*b);
        // The index must fit every tier, not just one: group 2 needs at least three groups in
        // each. Without a "freeButton" entry the default settings stay and this check is skipped.
        for (const CardTierInfor* tier : reg.tiers)
            if (reg.freeButton.summonItemId < 0 ||
                static_cast<size_t>(reg.freeButton.summonItemId) >= tier->cardsFollowTiers.size()) {
                Log::Error(
                    "{}: the free summon takes group {} of every tier, and a tier has "
                    "{} groups",
                    source, reg.freeButton.summonItemId, tier->cardsFollowTiers.size());
                return false;
            }
    }
    return true;
}

// Replacing the registry destroys its tiers, so pointers taken from Tiers() or handed out by Apply
// no longer point to anything and must be fetched again.
void SummonContent::Clear() {
    R() = Registry{};
}

const std::vector<CardTierInfor*>& SummonContent::Tiers() {
    return R().tiers;
}
const std::vector<int32_t>& SummonContent::CardsRequiredPerSummonLevels() {
    return R().thresholds;
}
int32_t SummonContent::MaxSummonInsuranceAmount() {
    return R().maxInsurance;
}
const std::vector<SummonButtonSettings>& SummonContent::GemButtons() {
    return R().gemButtons;
}
const std::vector<SummonButtonSettings>& SummonContent::AdsButtons() {
    return R().adsButtons;
}
const SummonButtonSettings& SummonContent::FreeButton() {
    return R().freeButton;
}
const std::vector<std::vector<std::string>>& SummonContent::GroupViewKinds() {
    return R().viewKinds;
}

// The vectors are copied but the tiers are shared, so a group's view set later through
// SummonContent::Tiers() is also seen by the controller.
void SummonContent::Apply(CardSystemController* controller) {
    if (!controller) return;
    controller->cardTierInfors = Tiers();
    controller->cardsRequiredPerSummonLevels = CardsRequiredPerSummonLevels();
    controller->maxSummonInsuranceAmount = MaxSummonInsuranceAmount();
}
