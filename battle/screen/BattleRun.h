// The steps that every driver of the battle controller takes when its run starts and when it
// ends: the campaign screen, the dungeon screen and the survival event.
#pragma once

#include "battle/BattleController.h"

namespace BattleRun {
// The battle is in progress, the time scale follows it and the home screen's bottom bar makes
// room.
void Begin();
// Food grows at `rate` a second, and the more-food button of the HUD gives that much.
void StartFood(float rate);
// The run ends with `status`: the time scale back, the music off, the spawn buttons off, the
// waves, the food and the x2 countdown stopped, and the HUD's "Hide". The caller has checked
// that the run was in progress.
void Finish(BattleStatus status);
// Every fighter on the field gets its end of battle, allies first; both lists are emptied.
void FinishUnits();
// The battlefield goes: the map and both bases are destroyed and forgotten, and no fighter is
// listed any more.
void ClearField();
}  // namespace BattleRun
