/*
 * Fills the cards screen when it is shown and empties it when it is hidden. Init rebuilds the
 * tiles from the card controller's list and ends in UpdateUI, which refreshes the upgrade-all
 * button and the owned-effect lines from the current levels. Levelling all cards changes the
 * cards, refreshes their tiles and goes through UpdateUI again. Tiles are held as Refs and reached
 * through Tiles(), which leaves out those already gone.
 */
#include "progression/cards/CardsState.h"

#include "core/modifiers/CardStatModifier.h"
#include "core/modifiers/ModifierController.h"
#include "core/screens/GameStateController.h"
#include "core/utilities/Utilities.h"
#include "engine/core/GameObject.h"
#include "progression/cards/CardController.h"
#include "progression/cards/StatCard.h"
#include "progression/cards/UpgradeStatCardButton.h"
#include "progression/shop/ShopState.h"

void CardsState::OnShow() {
    State::OnShow();
    Init();
}

void CardsState::OnHide() {
    State::OnHide();
    Reset();
}

std::vector<UpgradeStatCardButton*> CardsState::Tiles() const {
    std::vector<UpgradeStatCardButton*> out;
    for (const auto& t : upgradeCardButtons)
        if (UpgradeStatCardButton* tile = t.Get()) out.push_back(tile);
    return out;
}

void CardsState::DestroyTiles() {
    for (UpgradeStatCardButton* tile : Tiles()) Destroy(tile->GetGameObject());
    upgradeCardButtons.clear();
}

void CardsState::Init() {
    // Makes Init repeatable: without this a second call would add a second set of tiles.
    DestroyTiles();
    const auto& cards = CardController::Instance()->cards;
    Transform* parent = upgradeCardButtonParentTransform.Get();
    if (upgradeCardButtonTemplate && parent)
        for (StatCard* card : cards) {
            // Null entries and cards not yet owned get no tile, so a tile's index is not the
            // card's index in the controller.
            if (!card || !card->Opened()) continue;
            auto* tile = Instantiate(upgradeCardButtonTemplate, parent->GetGameObject());
            // Named for the card, so that tests and a person's clicks find it.
            tile->GetGameObject()->SetName("StatTile_" + card->id);
            tile->Init(card);
            Ref<UpgradeStatCardButton> self(tile);
            if (auto* button = tile->GetGameObject()->GetComponent<Button>())
                button->onClick.Add([self] {
                    if (UpgradeStatCardButton* live = self.Get()) live->OnOpenUpgradeCardPopup();
                });
            upgradeCardButtons.emplace_back(tile);
        }
    // The owned number is the number of tiles just made, so this has to follow the loop.
    if (Text* text = cardAmountText.Get())
        text->SetText(Utilities::ConvertNumber(static_cast<double>(upgradeCardButtons.size())) +
                      "/" + Utilities::ConvertNumber(static_cast<double>(cards.size())));
    UpdateUI();
}

void CardsState::Reset() {
    DestroyTiles();
    ResetOwnedEffectText();
}

void CardsState::ResetOwnedEffectText() {
    if (Transform* parent = ownedEffectTextParentTransform.Get())
        for (GameObject* child : parent->GetGameObject()->Children()) Destroy(child);
}

void CardsState::UpdateUI() {
    // Cleared before the early returns below, so that no old lines stay when there is nothing to
    // show.
    ResetOwnedEffectText();
    const std::vector<UpgradeStatCardButton*> tiles = Tiles();
    if (tiles.empty()) return;
    ModifierController* modifiers = ModifierController::Instance();
    // Brings the modifier groups up to date before they are read; the lines below would otherwise
    // risk showing sums from before a level change.
    modifiers->CheckModifierChanges();
    bool any = false;
    for (UpgradeStatCardButton* tile : tiles) any |= tile->statCard && tile->statCard->CanLevelUp();
    if (ButtonStatus* all = upgradeAllButton.Get()) all->Init(any);
    Transform* parent = ownedEffectTextParentTransform.Get();
    if (!parent || !ownedEffectTextTemplate) return;
    for (const ModifierValueChange& group : modifiers->modifierValueChanges) {
        float sum = 0;
        // Only the cards' share is added up. A group with card modifiers of 2 and 3 and another
        // kind of modifier worth 10 gives 5.
        for (const Modifier* modifier : group.modifiers)
            if (auto* card = dynamic_cast<const CardStatModifier*>(modifier)) sum += card->Value();
        // A stat that the cards do not raise gets no line.
        if (sum <= 0) continue;
        Text* line = Instantiate(ownedEffectTextTemplate, parent->GetGameObject());
        line->SetTerm("");
        line->SetText("+" + Utilities::DefaultNumberText(sum) + group.typeModifierString + " " +
                      Utilities::GetLocalizedString(group.statDescriptionLocalizedString));
    }
}

void CardsState::OnUpgradeAllCards() {
    // With requirements {0, 2, 3}, level 0 and 5 copies, a card has 5 left and needs 2, so it
    // reaches level 1; then 3 are left and 3 needed, so it reaches level 2. That is the last
    // level, where CanLevelUp turns false and ends the loop.
    for (UpgradeStatCardButton* tile : Tiles()) {
        StatCard* card = tile->statCard;
        if (!card) continue;
        // Copies are never spent: each level only takes its share of the copies counted.
        while (card->CanLevelUp()) {
            card->SetLevel(card->Level() + 1);
            tile->Init(card);
        }
    }
    // Once after all cards, as the effect sums and the button depend on the final levels.
    UpdateUI();
}

void CardsState::ShowSummonUI() {
    GameStateController* states = GameStateController::Instance();
    // The switch to the shop comes first, so that the focus is set on the panel being opened.
    states->OnClickNavigationButton(GameStateController::kShopPanelId);
    if (ShopState* shop = states->shopState.Get()) shop->FocusToSummon();
}

void CardsState::InitUpgradeCardButton0(UpgradeStatCardButton* tmpUpgradeCardButton) {
    // The first tile is the first owned card in the controller's order; with no tiles the step
    // does nothing.
    const std::vector<UpgradeStatCardButton*> tiles = Tiles();
    if (!tmpUpgradeCardButton || tiles.empty()) return;
    tmpUpgradeCardButton->Init(tiles.front()->statCard);
}

void CardsState::ActiveUpgradeCardButton0(bool active) {
    const std::vector<UpgradeStatCardButton*> tiles = Tiles();
    if (!tiles.empty()) tiles.front()->GetGameObject()->SetActive(active);
}
