// The cards screen: a tile per owned stat card with its level and the copies toward the next
// level, a line per stat the owned cards raise, a button that levels every card as far as its
// copies go, and a link to the shop's summon panel.
#pragma once

#include <vector>

#include "core/screens/State.h"
#include "core/widgets/UIStatus.h"
#include "engine/ui/Text.h"

class UpgradeStatCardButton;

class CardsState : public State {
public:
    Ref<Transform> upgradeCardButtonParentTransform;
    Ref<Transform> ownedEffectTextParentTransform;
    // Owned / total.
    Ref<Text> cardAmountText;
    const Text* ownedEffectTextTemplate = nullptr;
    // In the order of the controller's cards.
    std::vector<Ref<UpgradeStatCardButton>> upgradeCardButtons;
    const UpgradeStatCardButton* upgradeCardButtonTemplate = nullptr;
    Ref<ButtonStatus> upgradeAllButton;

    void Init();
    void Reset();
    void UpdateUI();
    void ResetOwnedEffectText();
    // Levels every card as far as its copies go; nothing is spent.
    void OnUpgradeAllCards();
    // Opens the shop on its summon panel.
    void ShowSummonUI();
    // Tutorial steps: the given tile shows the first tile's card; the first tile shows or hides.
    void InitUpgradeCardButton0(UpgradeStatCardButton* tmpUpgradeCardButton);
    void ActiveUpgradeCardButton0(bool active);

    // The tiles still on screen, in order.
    std::vector<UpgradeStatCardButton*> Tiles() const;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void DestroyTiles();
};
