// The evolution screen built by code: the ladder of age tiles in a scroll view, the current
// age's band, the portal over the last age, the evolve and travel buttons.
#pragma once

class EvolutionState;
class UIController;

namespace EvolutionScreenLayout {
// Fills `state`'s fields and builds its view under its object; the templates it makes are kept
// alive by `ui`.
void Build(EvolutionState* state, UIController* ui);
}  // namespace EvolutionScreenLayout
