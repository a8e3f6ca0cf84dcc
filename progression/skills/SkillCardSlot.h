// One equip slot of the skills screen: its number, the rule that opens it, and the id of the
// skill card stored in it ("Skill_Card_Slot_" + slot number, "" when empty). The battle reads
// the slots to build its skill buttons.
#pragma once

#include <cstdint>
#include <string>

#include "core/base/CoreBehaviour.h"

class UnlockCondition;

class SkillCardSlot : public CoreBehaviour {
public:
    int32_t slotId = 0;
    // Content outlives the screen, so a plain pointer; a slot without one is always open.
    UnlockCondition* unlockCondition = nullptr;

    // The stored card id, "" for an empty slot.
    std::string SkillCardIsEquipped() const;
    void SetSkillCardIsEquipped(const std::string& cardId);
    // Whether the slot's key was ever written (an emptied slot has been).
    bool HasStoredValue() const;
    bool Unlocked() const;

    static std::string StoreKey(int32_t slotId);
};
