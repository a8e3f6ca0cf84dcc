// Where to equip a skill card: the popup's own copies of the slots, each pointing where the card
// can go; choosing a slot stores the card there, replacing the one it held.
#pragma once

#include <vector>

#include "core/popups/BigPopup.h"

class SkillCardSlot;
class UpgradeSkillCardButton;

class ChangeSkillSlotPopup : public BigPopup {
public:
    Ref<UpgradeSkillCardButton> upgradeSkillCardButton;
    // Entry i matches the screen's slot with the same slot number.
    std::vector<Ref<SkillCardSlot>> skillCardSlots;

    void Init(UpgradeSkillCardButton* tile);
    // Bound to the popup's slot `id` (its index in `skillCardSlots`); a locked slot does nothing.
    void ChangeSkill(int id);
};
