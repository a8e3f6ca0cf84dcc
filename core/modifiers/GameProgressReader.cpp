/*
 * Fetches progress numbers from the data controller and the screen states. Owners are looked up on
 * every call and no pointer is kept, so a modifier sees the progress as it stands at that moment.
 */
#include "core/modifiers/GameProgressReader.h"

#include "battle/screen/BattleState.h"
#include "core/data/DataController.h"
#include "core/screens/GameStateController.h"
#include "progression/dungeons/DungeonState.h"

namespace GameProgressReader {
int CurrentTimeline() {
    const DataController* data = DataController::Instance();
    return data ? data->CurrentTimeline() : 0;
}

int CurrentAgeIndex() {
    const DataController* data = DataController::Instance();
    return data ? data->CurrentAge() : 0;
}

int ChosenBattle() {
    const GameStateController* states = GameStateController::CachedInstance();
    const BattleState* battle = states ? states->battleState.Get() : nullptr;
    // A 0 here makes LoopTimelineGrowth::Percent drop its power term, leaving just the timeline's
    // share.
    return battle ? battle->battleIdChoose : 0;
}

int DungeonChapter() {
    const GameStateController* states = GameStateController::CachedInstance();
    const DungeonState* dungeon = states ? states->dungeonState.Get() : nullptr;
    return dungeon ? dungeon->chapter : 0;
}
}  // namespace GameProgressReader
