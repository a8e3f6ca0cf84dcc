/*
 * Keeps the equipped card's id in the key-value store rather than in the object, so the screen's
 * slot and the popup's copy with the same slotId read and write one entry. Neither is told of the
 * other's write: after a change Init has to run again to show it. Opening a slot goes from the
 * stored id through the screen's tile to the upgrade popup.
 */
#include "progression/skills/SkillCardSlot.h"

#include "battle/skills/SkillCardController.h"
#include "core/popups/PopupController.h"
#include "core/screens/GameStateController.h"
#include "core/unlock/UnlockCondition.h"
#include "engine/store/KeyValueStore.h"
#include "progression/skills/SkillsState.h"
#include "progression/skills/UpgradeSkillPopup.h"

std::string SkillCardSlot::StoreKey(int32_t slotId) {
    return "Skill_Card_Slot_" + std::to_string(slotId);
}

std::string SkillCardSlot::SkillCardIsEquipped() const {
    return KeyValueStore::GetString(StoreKey(slotId), "");
}

void SkillCardSlot::SetSkillCardIsEquipped(const std::string& cardId) {
    KeyValueStore::SetString(StoreKey(slotId), cardId);
}

// Tells an emptied slot, whose key holds "", from one that was never written; the id alone reads
// "" for both.
bool SkillCardSlot::HasStoredValue() const {
    return KeyValueStore::HasKey(StoreKey(slotId));
}

bool SkillCardSlot::Unlocked() const {
    return !unlockCondition || unlockCondition->Unlocked();
}

void SkillCardSlot::Init(bool activeEquipHand) {
    const bool open = Unlocked();
    const std::string stored = SkillCardIsEquipped();
    // A locked slot shows the lock alone, even with an id stored, so one of the three looks is on
    // at a time.
    const bool holding = open && !stored.empty();
    if (GameObject* hand = equipHand.Get()) hand->SetActive(activeEquipHand && open);
    if (GameObject* o = emptyObject.Get()) o->SetActive(open && stored.empty());
    if (GameObject* o = equippedObject.Get()) o->SetActive(holding);
    if (GameObject* o = lockObject.Get()) o->SetActive(!open);
    Image* icon = skillIconImage.Get();
    if (!icon) return;
    // The icon is switched by itself because the layout makes it the slot's child, not the
    // equipped object's.
    icon->GetGameObject()->SetActive(holding);
    if (!holding) return;
    if (SkillCard* card = SkillCardController::Instance()->FindCard(stored))
        icon->SetSprite(card->iconSprite);
}

void SkillCardSlot::OnOpenUpgradeSkillCardPopup() {
    if (!Unlocked()) {
        if (unlockCondition) unlockCondition->ShowNotification();
        return;
    }
    GameStateController* states = GameStateController::Instance();
    SkillsState* screen = states ? states->skillsState.Get() : nullptr;
    UpgradeSkillCardButton* tile = screen ? screen->FindTile(SkillCardIsEquipped()) : nullptr;
    if (!tile) return;
    PopupController* popups = PopupController::Instance();
    if (!popups) return;
    if (auto* popup = popups->ShowPopup(popups->upgradeSkillPopup)) popup->Init(tile);
}
