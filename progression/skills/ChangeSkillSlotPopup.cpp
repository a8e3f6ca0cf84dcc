/*
 * Puts one chosen card into a slot: Init remembers the card's tile and points at the slots, and
 * ChangeSkill writes the card's id to the store, then refreshes the tiles and the screen before
 * closing.
 */
#include "progression/skills/ChangeSkillSlotPopup.h"

#include "cards/skill/SkillCard.h"
#include "core/screens/GameStateController.h"
#include "progression/skills/SkillCardSlot.h"
#include "progression/skills/SkillsState.h"
#include "progression/skills/UpgradeSkillCardButton.h"

void ChangeSkillSlotPopup::Init(UpgradeSkillCardButton* tile) {
    upgradeSkillCardButton.Reset(tile);
    const std::string id = tile && tile->skillCard ? tile->skillCard->id : "";
    // The slot that already holds this card gets no hand; with no card the id is "" and empty
    // slots get none either.
    for (auto& s : skillCardSlots)
        if (SkillCardSlot* slot = s.Get()) slot->Init(slot->SkillCardIsEquipped() != id);
}

void ChangeSkillSlotPopup::ChangeSkill(int id) {
    if (id < 0 || id >= static_cast<int>(skillCardSlots.size())) return;
    SkillCardSlot* slot = skillCardSlots[static_cast<size_t>(id)].Get();
    UpgradeSkillCardButton* tile = upgradeSkillCardButton.Get();
    if (!slot || !slot->Unlocked() || !tile || !tile->skillCard) return;
    GameStateController* states = GameStateController::Instance();
    SkillsState* screen = states ? states->skillsState.Get() : nullptr;
    // Looked up before the write below, since afterwards the slot's old id is gone.
    UpgradeSkillCardButton* replaced =
        screen ? screen->FindTile(slot->SkillCardIsEquipped()) : nullptr;
    slot->SetSkillCardIsEquipped(tile->skillCard->id);
    if (replaced) replaced->Init(replaced->skillCard);
    tile->Init(tile->skillCard);
    if (screen) screen->UpdateUI();
    Close();
}
