// The survival event from content/live/survival_event.json: its own map, base and fighters
// (registered with the battle templates), the phases of enemy waves, the upgrade options with
// their groups, stat bonuses and starting options, and the pre-battle upgrades paid in the
// event's coins. Everything lives until Clear; the scene's controller is filled from it.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/remote/EventDataController.h"

class SurvivalEventController;
class SurvivalEventPreBattleUpgrade;
class SurvivalStatModifier;
class SurvivalUpgradeOption;

class SurvivalEventContent {
public:
    static constexpr const char* kFile = "live/survival_event.json";

    // False (logged, naming the entry) when the file is unusable: an unknown map, base,
    // fighter, skill card, item, option or stat, or an option kind it does not know. Needs the
    // items and the skill cards loaded.
    static bool Load();
    static bool LoadJson(const nlohmann::json& json, const std::string& source);
    static void Clear();

    static const SurvivalEventEnemyWaves& Phases();
    static const std::vector<SurvivalEventPreBattleUpgrade*>& PreBattleUpgrades();
    static SurvivalEventPreBattleUpgrade* FindPreBattleUpgrade(const std::string& id);
    static SurvivalUpgradeOption* FindOption(const std::string& id);
    static SurvivalStatModifier* FindStat(const std::string& id);
    // Cards a level-up choice offers.
    static int UpgradeOptionsAmount();
    // Sets the controller's designer fields: templates, options, groups, food and music.
    static void Fill(SurvivalEventController* controller);
};
