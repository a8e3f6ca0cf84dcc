/*
 * Builds a tile for each of the controller's cards when the screen is shown and destroys the tiles
 * when it is hidden. Init rebuilds the tiles and ends in UpdateUI, which redraws the slots, the
 * owned count and the star-all button but not the tiles, so code that changes one card must
 * initialise that card's tile itself. Lookups by id go through Slots and Tiles, which drop
 * references whose object is gone. The equip steps act on the skill popup in the popup stack and
 * do nothing when there is none.
 */
#include "progression/skills/SkillsState.h"

#include "battle/skills/SkillCardController.h"
#include "core/popups/PopupController.h"
#include "core/screens/GameStateController.h"
#include "core/utilities/Utilities.h"
#include "engine/core/GameObject.h"
#include "progression/shop/ShopState.h"
#include "progression/skills/SkillCardSlot.h"
#include "progression/skills/UpgradeSkillCardButton.h"
#include "progression/skills/UpgradeSkillPopup.h"

void SkillsState::OnShow() {
    State::OnShow();
    Init();
}

void SkillsState::OnHide() {
    State::OnHide();
    Reset();
}

std::vector<SkillCardSlot*> SkillsState::Slots() const {
    std::vector<SkillCardSlot*> out;
    for (auto& s : skillCardSlots)
        if (SkillCardSlot* slot = s.Get()) out.push_back(slot);
    return out;
}

std::vector<UpgradeSkillCardButton*> SkillsState::Tiles() const {
    std::vector<UpgradeSkillCardButton*> out;
    for (auto& t : upgradeSkillCardButtons)
        if (UpgradeSkillCardButton* tile = t.Get()) out.push_back(tile);
    return out;
}

UpgradeSkillCardButton* SkillsState::FindTile(const std::string& cardId) const {
    if (cardId.empty()) return nullptr;
    for (UpgradeSkillCardButton* tile : Tiles())
        if (tile->skillCard && tile->skillCard->id == cardId) return tile;
    return nullptr;
}

bool SkillsState::IsEquipped(const std::string& cardId) const {
    // The popup clears a slot by storing an empty id, so without this check an empty cardId would
    // match a cleared slot.
    if (cardId.empty()) return false;
    for (SkillCardSlot* slot : Slots())
        if (slot->SkillCardIsEquipped() == cardId) return true;
    return false;
}

void SkillsState::Init() {
    // Init also runs while the screen is already shown, after the star-all button, and would
    // double the tiles without this.
    Reset();
    Transform* parent = upgradeSkillCardButtonParentTransform.Get();
    if (upgradeSkillCardButtonTemplate && parent)
        for (SkillCard* card : SkillCardController::Instance()->cards) {
            auto* tile = Instantiate(upgradeSkillCardButtonTemplate, parent->GetGameObject());
            // Named for the card, so that tests and a person's clicks find it.
            tile->GetGameObject()->SetName("SkillTile_" + (card ? card->id : std::string()));
            tile->Init(card);
            // The press handler keeps a Ref, not the raw pointer, so a press that arrives after
            // the tile was destroyed does nothing.
            Ref<UpgradeSkillCardButton> self(tile);
            if (auto* button = tile->GetGameObject()->GetComponent<Button>())
                button->onClick.Add([self] {
                    if (UpgradeSkillCardButton* live = self.Get())
                        live->OnOpenUpgradeSkillCardPopup();
                });
            upgradeSkillCardButtons.emplace_back(tile);
        }
    // Comes after the tiles are made, because the star-all button's state is worked out by walking
    // them.
    UpdateUI();
}

void SkillsState::Reset() {
    for (UpgradeSkillCardButton* tile : Tiles()) Destroy(tile->GetGameObject());
    upgradeSkillCardButtons.clear();
}

void SkillsState::UpdateUI() {
    for (SkillCardSlot* slot : Slots()) slot->Init(false);
    const auto& cards = SkillCardController::Instance()->cards;
    size_t owned = 0;
    // The bool adds 0 or 1. A null entry is not owned but still counts in the total: 3 opened
    // cards among 10 entries give 3 and 10.
    for (const SkillCard* card : cards) owned += card && card->Opened();
    if (Text* text = cardAmountText.Get())
        text->SetText(Utilities::ConvertNumber(static_cast<double>(owned)) + "/" +
                      Utilities::ConvertNumber(static_cast<double>(cards.size())));
    bool any = false;
    for (UpgradeSkillCardButton* tile : Tiles())
        any |= tile->skillCard && tile->skillCard->CanUpgradeStar();
    if (ButtonStatus* all = upgradeStarAllCardsButton.Get()) all->Init(any);
}

void SkillsState::OnShowSummonUI() {
    GameStateController* states = GameStateController::Instance();
    states->OnClickNavigationButton(GameStateController::kShopPanelId);
    if (ShopState* shop = states->shopState.Get()) shop->FocusToSummon();
}

void SkillsState::OnUpgradeStarAllCards() {
    for (UpgradeSkillCardButton* tile : Tiles()) {
        SkillCard* card = tile->skillCard;
        // Stars follow the copies collected; none are spent.
        while (card && card->CanUpgradeStar()) {
            card->OnUpgradeStar();
            tile->Init(card);
        }
    }
    // Must stay after the loop: it destroys the tiles the loop walks.
    Init();
}

// Returns the first match in stack order. The dynamic_cast passes over dead references as well as
// popups of other types.
UpgradeSkillPopup* SkillsState::OpenSkillPopup() {
    PopupController* popups = PopupController::Instance();
    if (!popups) return nullptr;
    for (const Ref<BigPopup>& p : popups->Stack())
        if (auto* popup = dynamic_cast<UpgradeSkillPopup*>(p.Get())) return popup;
    return nullptr;
}

void SkillsState::BeforeEquipSkill() {
    UpgradeSkillPopup* popup = OpenSkillPopup();
    if (!popup) return;
    for (ButtonStatus* b : {popup->equipButton.Get(), popup->unequipButton.Get()})
        if (b) b->GetGameObject()->SetActive(false);
}

// Sets the buttons without asking whether a slot really holds the card; the popup's next UpdateUI
// decides them again from IsEquipped.
void SkillsState::AfterEquipSkill() {
    UpgradeSkillPopup* popup = OpenSkillPopup();
    if (!popup) return;
    if (ButtonStatus* b = popup->equipButton.Get()) b->GetGameObject()->SetActive(false);
    if (ButtonStatus* b = popup->unequipButton.Get()) b->GetGameObject()->SetActive(true);
}

void SkillsState::OnEquipSkill() {
    if (UpgradeSkillPopup* popup = OpenSkillPopup()) popup->OnEquipCard();
}
