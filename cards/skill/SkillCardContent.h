// The skill cards of the game, read once from content/cards/skill_cards.json: one card asset per
// record (its kind by "kind"), the zone, preview and effect templates the kinds use, and the
// starter cards a new player's slots get. A record that does not hold what its kind needs is
// refused with the reason logged.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class SkillCard;
class SkillCardSlot;
class GameObject;

class SkillCardContent {
public:
    static constexpr const char* kFile = "cards/skill_cards.json";

    // Reads the file and registers every card as an item; false (logged) when it is unusable.
    // Needs the items and the battle templates loaded first.
    static bool Load();
    static bool LoadJson(const nlohmann::json& json, const std::string& source);
    static void Clear();

    static const std::vector<SkillCard*>& Cards();
    static SkillCard* Find(const std::string& id);
    // The card ids a new player's slots start with, slot by slot.
    static const std::vector<std::string>& StarterSlots();

    // A card of the record's kind, filled from it, or null with the reason logged; the card and
    // its templates are owned by the caller's `owned` list.
    static std::unique_ptr<SkillCard> MakeCard(const nlohmann::json& record,
                                               std::vector<std::unique_ptr<GameObject>>& owned);

    // A slot whose key was never written gets its starter card, opened; a written key (even an
    // emptied slot) is left alone.
    static void GiveStarterSlots(const std::vector<SkillCardSlot*>& slots);
};
