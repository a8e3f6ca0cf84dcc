// The timed boosters' UI built by code: the battle screen's booster button with its small
// icons and the double-event-points widget, the boosters popup with one card per booster, and
// the use-booster popup with its ticket rows.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector.h"

class GameObject;
class PopupController;
class Text;
class TimedBoosteIconMini;
class TimedBoosterButton;
class UIBoosterActive;

namespace BoosterLayout {
// The button (a TimedBoosterButton) under `parent`, its icons following the content's coin,
// damage and food-production boosters; pressing it opens the boosters popup.
TimedBoosterButton* BuildButton(GameObject* parent);
// A row of small icons under `parent` at `at`, one per HUD booster (coins, damage, food
// production, in this order), each showing its booster's countdown while it runs.
std::vector<TimedBoosteIconMini*> BuildMiniIcons(GameObject* parent, Vector2 at);
void BuildPopups(PopupController* popups);
// Makes `text` a booster stat label for the booster `cardName`: a UIBoosterActive on the text's
// object, with the booster's icon dropping onto the value while the booster runs.
UIBoosterActive* AttachStatLabel(Text* text, const std::string& cardName);
}  // namespace BoosterLayout
