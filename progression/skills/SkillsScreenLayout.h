// The skills screen built by code: the equip slots, the grid of card tiles, the owned count,
// the star-all and summon buttons; and the skill card popup and the slot-choice popup.
#pragma once

class PopupController;
class SkillsState;
class UIController;

namespace SkillsScreenLayout {
// The number of equip slots and the condition that opens each.
inline constexpr int kSlotCount = 4;
const char* SlotCondition(int slotId);

// The tile template is kept alive by `ui`.
void Build(SkillsState* state, UIController* ui);
// Templates are kept alive by `popups`.
void BuildPopups(PopupController* popups);
}  // namespace SkillsScreenLayout
