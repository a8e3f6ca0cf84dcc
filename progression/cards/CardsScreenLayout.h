// The cards screen built by code: the owned count, the grid of stat card tiles, the owned-effect
// lines, the upgrade-all and summon buttons; and the stat card's detail popup.
#pragma once

class CardsState;
class PopupController;
class UIController;

namespace CardsScreenLayout {
// The tile and line templates are kept alive by `ui`.
void Build(CardsState* state, UIController* ui);
// Templates are kept alive by `popups`.
void BuildPopups(PopupController* popups);
}  // namespace CardsScreenLayout
