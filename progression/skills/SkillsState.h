// The skills screen: a tile per skill card (owned or locked, level, stars, copies toward the
// next star, whether it is equipped), the equip slots that decide which cards go into battle,
// the owned count, and a button that raises every card's star as far as its copies go.
#pragma once

#include <string>
#include <vector>

#include "core/screens/State.h"
#include "core/widgets/UIStatus.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class SkillCardSlot;
class UpgradeSkillCardButton;
class UpgradeSkillPopup;

class SkillsState : public State {
public:
    Ref<Transform> upgradeSkillCardButtonParentTransform;
    // Owned / all.
    Ref<Text> cardAmountText;
    // One per card of the skill card controller, in its order.
    std::vector<Ref<UpgradeSkillCardButton>> upgradeSkillCardButtons;
    const UpgradeSkillCardButton* upgradeSkillCardButtonTemplate = nullptr;
    // In slot order; the battle walks them.
    std::vector<Ref<SkillCardSlot>> skillCardSlots;
    Ref<ButtonStatus> upgradeStarAllCardsButton;

    void Init();
    void UpdateUI();
    void Reset();
    // Opens the shop on its summon panel.
    void OnShowSummonUI();
    void OnUpgradeStarAllCards();
    // Steps of the equip tutorial on the open skill popup.
    void BeforeEquipSkill();
    void AfterEquipSkill();
    void OnEquipSkill();

    std::vector<SkillCardSlot*> Slots() const;
    std::vector<UpgradeSkillCardButton*> Tiles() const;
    // The tile of the card with this id, or null (an empty id has none).
    UpgradeSkillCardButton* FindTile(const std::string& cardId) const;
    // Whether some slot of the screen stores this card id.
    bool IsEquipped(const std::string& cardId) const;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    static UpgradeSkillPopup* OpenSkillPopup();
};
