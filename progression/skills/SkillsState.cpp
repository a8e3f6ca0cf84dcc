#include "progression/skills/SkillsState.h"

#include <string>

#include "core/unlock/UnlockConditionContent.h"
#include "engine/core/GameObject.h"
#include "progression/skills/SkillCardSlot.h"

void SkillsState::BuildSlots(int count) {
    for (int i = 0; i < count; ++i) {
        GameObject* o = GameObject::Create("SkillCardSlot_" + std::to_string(i), GetGameObject());
        auto* slot = o->AddComponent<SkillCardSlot>();
        slot->slotId = i;
        slot->unlockCondition = UnlockConditionContent::Find("Skill_Slot_" + std::to_string(i));
        skillCardSlots.emplace_back(slot);
    }
}

std::vector<SkillCardSlot*> SkillsState::Slots() const {
    std::vector<SkillCardSlot*> out;
    for (auto& s : skillCardSlots)
        if (SkillCardSlot* slot = s.Get()) out.push_back(slot);
    return out;
}
