// The support cards of the game, read once from content/cards/support_cards.json (a record per
// card, its kind by "kind", with the templates its kind spawns) and the stat bonuses some cards
// give, from content/modifiers/support_card_stat_modifiers.json. A record missing what its kind
// needs (a template, an animation or event the code waits on, a usable value) is refused with
// the reason logged. The assets live for the whole run; a battle changes some of their fields
// (the Big Light's count, the Sutando's records), so tests reset them with Load or Reset.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class Ally;
class Modifier;
class SupportCard;
class SupportCardController;
class Timeline;

class SupportCardContent {
public:
    static constexpr const char* kFile = "cards/support_cards.json";
    static constexpr const char* kModifiersFile = "modifiers/support_card_stat_modifiers.json";
    static constexpr const char* kUnlockConditionId = "Support_Cards";

    // Reads both files; false (logged) when one is unusable. Needs the battle templates loaded.
    static bool Load();
    static bool LoadJson(const nlohmann::json& cards, const nlohmann::json& modifiers,
                         const std::string& source);
    static void Clear();
    // The run-time state the card assets carry across battles, back to its start.
    static void ResetCardState();

    // Every card, in the order offers draw from.
    static const std::vector<SupportCard*>& Cards();
    static SupportCard* Find(const std::string& cardName);
    // Fills the controller's cards, tutorial cards and templates.
    static void Fill(SupportCardController* controller);
    // Adds the cards' stat modifiers to the stats they name on every ally of the campaign.
    static void AttachStatModifiers(const std::vector<Timeline*>& timelines);
};
