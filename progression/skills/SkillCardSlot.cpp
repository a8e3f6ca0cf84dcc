#include "progression/skills/SkillCardSlot.h"

#include "core/unlock/UnlockCondition.h"
#include "engine/store/KeyValueStore.h"

std::string SkillCardSlot::StoreKey(int32_t slotId) {
    return "Skill_Card_Slot_" + std::to_string(slotId);
}

std::string SkillCardSlot::SkillCardIsEquipped() const {
    return KeyValueStore::GetString(StoreKey(slotId), "");
}

void SkillCardSlot::SetSkillCardIsEquipped(const std::string& cardId) {
    KeyValueStore::SetString(StoreKey(slotId), cardId);
}

bool SkillCardSlot::HasStoredValue() const {
    return KeyValueStore::HasKey(StoreKey(slotId));
}

bool SkillCardSlot::Unlocked() const {
    return !unlockCondition || unlockCondition->Unlocked();
}
