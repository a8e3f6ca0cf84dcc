// The mastery tree from content/game/mastery.json: the nodes in screen order with their levels,
// prerequisites and feature conditions, the daily number of ad skips, and one mastery modifier
// per stat the tree raises ("Ally_Damage", "Ally_Health", "Base_Health", "Food_Production").
#pragma once

#include <string>
#include <vector>

class MasteryModifier;
class MasteryNode;
class MasteryUnlockCondition;

class MasteryContent {
public:
    static constexpr const char* kFile = "game/mastery.json";

    // False (logged) when the file is unusable. A level of 0 s or less is rejected: its
    // countdown would have nothing to run. Needs the items and unlock conditions loaded.
    static bool Load();
    static void Clear();

    static const std::vector<MasteryNode*>& Nodes();
    static std::vector<MasteryUnlockCondition*> UnlockConditions();
    static MasteryNode* Find(const std::string& id);
    // The modifier of a stat the tree raises, or null.
    static MasteryModifier* ModifierOf(const std::string& stat);
    static int MaxAdsAmountDaily();
};
