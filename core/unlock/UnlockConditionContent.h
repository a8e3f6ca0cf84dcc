// The unlock-condition assets of the game, read once from content/game/unlock_conditions.json
// and shared for the whole run: the screens', the features' and the lists the save model keeps.
#pragma once

#include <string>
#include <vector>

#include "core/unlock/UnlockCondition.h"

class UnlockConditionContent {
public:
    static constexpr const char* kFile = "game/unlock_conditions.json";

    // The condition with this id, reading the file on first use; null (logged) when there is
    // none.
    static UnlockCondition* Find(const std::string& id);
    // The play-progress conditions remote configuration may move, in file order.
    static std::vector<PlayProgressUnlockCondition*> PlayProgressConditions();
    // The recurring events' windows and the milestone events' campaigns, in file order: the
    // conditions the remote event records refresh by id.
    static std::vector<EventUnlockCondition*> EventConditions();
    static std::vector<MilestoneEventUnlockCondition*> MilestoneEventConditions();
    // The conditions whose unlocking shows a feature panel, in the file's order.
    static std::vector<UnlockCondition*> ShowPanelConditions();
    // Reads the file again, forgetting the conditions read before (and their remote values).
    static bool Reload();
};
