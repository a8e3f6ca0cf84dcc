// The skills screen: the equip slots that decide which skill cards go into battle. The screen's
// tiles, popups and upgrades come with the skills screen itself; the battle walks the slots.
#pragma once

#include <vector>

#include "core/screens/State.h"
#include "engine/core/Object.h"

class SkillCardSlot;

class SkillsState : public State {
public:
    // In slot order.
    std::vector<Ref<SkillCardSlot>> skillCardSlots;

    // Adds `count` slots, numbered from 0, each under the unlock condition "Skill_Slot_" + its
    // number (always open when content has none).
    void BuildSlots(int count);
    std::vector<SkillCardSlot*> Slots() const;
};
