// The summoning's content, read once from content/cards/summon.json: the tiers with their
// chances per summon level and their groups of cards, the summon level thresholds, the
// insurance start value and the summon buttons' settings. A card's look is the look of the tier
// it is listed in. Content that a draw, the odds popup or a slider would read out of range is
// refused at load with the reason.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "progression/summon/CardTierInfor.h"

class CardSystemController;

struct SummonButtonSettings {
    // The button object's name, for tests and the window.
    std::string name;
    int32_t summonAmount = 1;
    // Gems, for a gem button.
    int32_t price = 0;
    // For an ad button: its store id and its summons a day.
    int32_t id = 0;
    int32_t maxNumberOfSummon = 0;
    // For the free button: the group index taken from every tier.
    int32_t summonItemId = 0;
};

class SummonContent {
public:
    static constexpr const char* kFile = "cards/summon.json";

    // Needs the stat and skill cards loaded first; false (logged) when the file is unusable.
    static bool Load();
    static bool LoadJson(const nlohmann::json& json, const std::string& source);
    static void Clear();

    static const std::vector<CardTierInfor*>& Tiers();
    static const std::vector<int32_t>& CardsRequiredPerSummonLevels();
    static int32_t MaxSummonInsuranceAmount();
    static const std::vector<SummonButtonSettings>& GemButtons();
    static const std::vector<SummonButtonSettings>& AdsButtons();
    static const SummonButtonSettings& FreeButton();
    // The view kind each group names ("StatCardObject", "SkillCardObject"), tier by tier.
    static const std::vector<std::vector<std::string>>& GroupViewKinds();

    // Hands the tiers, thresholds and insurance start to the scene's controller.
    static void Apply(CardSystemController* controller);
};
