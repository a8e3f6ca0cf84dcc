// The stat cards of the game, read once from content/cards/stat_cards.json: one card asset per
// record, registered as an item, and per card the stat it raises (which stat, how, the value at
// each level). A record that cannot be used is refused with the reason logged.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/stats/Modifier.h"

class CardStatModifier;
class StatCard;

// What a stat card raises: the watched stat group it feeds and the value at each card level.
struct StatCardEffect {
    StatCard* card = nullptr;
    // The stat's name, shared by the cards that raise the same stat ("Ally_Damage").
    std::string stat;
    ModifierType modifierType = ModifierType::PercentAdd;
    // One value per card level.
    std::vector<float> values;
    // Unit text after the numbers on screen ("%").
    std::string typeModifierString;
    std::string statIconSprite;
    std::string statDescriptionLocalizedString;
};

class StatCardContent {
public:
    static constexpr const char* kFile = "cards/stat_cards.json";

    // Reads the file and registers every card as an item; false (logged) when it is unusable.
    // Needs the items loaded first (alternative rewards name them).
    static bool Load();
    static bool LoadJson(const nlohmann::json& json, const std::string& source);
    static void Clear();

    static const std::vector<StatCard*>& Cards();
    static StatCard* Find(const std::string& id);
    // In card order.
    static const std::vector<StatCardEffect>& Effects();
    // The stats the cards raise, in the order the cards first name them.
    static const std::vector<std::string>& Stats();
    // The modifier of a stat, fed by every card that raises it (its value at each card's
    // level); null for a stat no card raises.
    static CardStatModifier* ModifierOf(const std::string& stat);
    // The first effect that raises the stat (its unit, icon and description), or null.
    static const StatCardEffect* EffectOf(const std::string& stat);
};
