// The timed boosters' UI built by code: the battle screen's booster button with its small
// icons and the double-event-points widget, the boosters popup with one card per booster, and
// the use-booster popup with its ticket rows.
#pragma once

class GameObject;
class PopupController;
class TimedBoosterButton;

namespace BoosterLayout {
// The button (a TimedBoosterButton) under `parent`, its icons following the content's coin,
// damage and food-production boosters; pressing it opens the boosters popup.
TimedBoosterButton* BuildButton(GameObject* parent);
void BuildPopups(PopupController* popups);
}  // namespace BoosterLayout
