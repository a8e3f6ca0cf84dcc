#include "core/modifiers/GameProgressReader.h"

#include "battle/screen/BattleState.h"
#include "core/data/DataController.h"
#include "core/screens/GameStateController.h"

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
    return battle ? battle->battleIdChoose : 0;
}
}  // namespace GameProgressReader
