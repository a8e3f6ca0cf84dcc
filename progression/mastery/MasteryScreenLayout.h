// The mastery screen built by code: the tree of node tiles in a scroll view, the details panel
// of the selected node, the status labels and the upgrade, skip and complete buttons.
#pragma once

#include <vector>

class MasteryState;
class MasteryNode;
class UIController;

namespace MasteryScreenLayout {
// One tile per node, in list order; templates are kept alive by `ui`.
void Build(MasteryState* state, const std::vector<MasteryNode*>& nodes, int maxAdsAmountDaily,
           UIController* ui);
}  // namespace MasteryScreenLayout
