// One equip slot of the skills screen (or of the slot-choice popup): its number, the rule that
// opens it, the id of the skill card stored in it ("Skill_Card_Slot_" + slot number, "" when
// empty) and its three looks (empty, holding a card, locked). The battle reads the screen's
// slots to build its skill buttons.
#pragma once

#include <cstdint>
#include <string>

#include "core/base/CoreBehaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class SkillCard;
class UnlockCondition;

class SkillCardSlot : public CoreBehaviour {
public:
    int32_t slotId = 0;
    // Content outlives the screen, so a plain pointer; a slot without one is always open.
    UnlockCondition* unlockCondition = nullptr;
    Ref<GameObject> equippedObject;
    Ref<GameObject> emptyObject;
    Ref<GameObject> lockObject;
    // The pointing hand where a card can be placed.
    Ref<GameObject> equipHand;
    Ref<Button> button;
    Ref<Image> skillIconImage;

    // The stored card id, "" for an empty slot.
    std::string SkillCardIsEquipped() const;
    void SetSkillCardIsEquipped(const std::string& cardId);
    // Whether the slot's key was ever written (an emptied slot has been).
    bool HasStoredValue() const;
    bool Unlocked() const;

    // Shows the slot's look for its lock and its card; the hand only when asked and open.
    void Init(bool activeEquipHand);
    // A locked slot tells how to open it; a slot with a card opens that card's popup.
    void OnOpenUpgradeSkillCardPopup();

    static std::string StoreKey(int32_t slotId);
};
