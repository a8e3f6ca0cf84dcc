/*
 * Shows one card of the skills screen and carries out its level, star, equip and unequip actions.
 * Init picks the tile and builds the star effect lines, then UpdateUI fills the widgets from the
 * card and can be repeated without rebuilding those lines. After a level, star or unequip change,
 * RefreshAfterChange brings the tile, this popup and the screen back in step. The popup keeps only
 * a reference to the tile, so the methods look the tile and the screen up again and give up when
 * either is gone.
 */
#include "progression/skills/UpgradeSkillPopup.h"

#include <algorithm>

#include "cards/skill/SkillCard.h"
#include "core/popups/PopupController.h"
#include "core/screens/GameStateController.h"
#include "core/tutorial/Tutorial.h"
#include "core/tutorial/TutorialController.h"
#include "core/utilities/Utilities.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "progression/skills/ChangeSkillSlotPopup.h"
#include "progression/skills/SkillCardSlot.h"
#include "progression/skills/SkillCardStarEffectElement.h"
#include "progression/skills/SkillsState.h"
#include "progression/skills/UpgradeSkillCardButton.h"

namespace {
SkillsState* Screen() {
    GameStateController* states = GameStateController::Instance();
    return states ? states->skillsState.Get() : nullptr;
}

void Show(ButtonStatus* b, bool shown) {
    if (b) b->GetGameObject()->SetActive(shown);
}
}  // namespace

void UpgradeSkillPopup::OnActivated() {
    BigPopup::OnActivated();
    // The tile may not be set yet; the popup is then filled by the Init call of whoever opened it.
    if (UpgradeSkillCardButton* tile = upgradeSkillCardButton.Get()) Init(tile);
    ScrollRect* scroll = starEffectScrollRect.Get();
    if (!scroll) return;
    scroll->GetGameObject()->SetActive(false);
    // The delayed call looks the scroll view up through this Ref, since it may be gone by the time
    // the delay ends.
    Ref<ScrollRect> target(scroll);
    Tween::DelayedCall(kStarEffectsDelay, [target] {
        if (ScrollRect* live = target.Get()) live->GetGameObject()->SetActive(true);
        // Once a skill card has been summoned and looked at, equipping one is taught.
        TutorialController* tutorials = TutorialController::CachedInstance();
        if (!tutorials) return;
        const Tutorial* summoned = tutorials->summonSkillCardTutorial.Get();
        const Tutorial* checked = tutorials->checkSkillCardInforTutorial.Get();
        if (Tutorial* equip = tutorials->equipSkillCardTutorial.Get();
            equip && summoned && checked && summoned->Completed() && checked->Completed())
            equip->ShowTutorial();
    }).SetTarget(this);
}

// Tiles holds no nulls, so a dead tile reference is never found and gives -1, as does having no
// screen.
int UpgradeSkillPopup::TileIndex() const {
    SkillsState* screen = Screen();
    if (!screen) return -1;
    const auto tiles = screen->Tiles();
    auto at = std::find(tiles.begin(), tiles.end(), upgradeSkillCardButton.Get());
    return at == tiles.end() ? -1 : static_cast<int>(at - tiles.begin());
}

void UpgradeSkillPopup::Init(UpgradeSkillCardButton* target) {
    SkillsState* screen = Screen();
    if (!screen || !target || !target->skillCard) return;
    // Looks the tile up by card id instead of keeping the target, so the popup always refers to a
    // tile in the screen's own list, which TileIndex depends on. If nothing is found, the popup
    // goes on showing what it showed before.
    UpgradeSkillCardButton* tile = screen->FindTile(target->skillCard->id);
    if (!tile) return;
    upgradeSkillCardButton.Reset(tile);
    // Init runs again for each card browsed to, so the previous card's lines are destroyed before
    // new ones are made. Clearing the list alone would leave their objects in the scroll content.
    for (auto& e : skillCardStarEffectElements)
        if (SkillCardStarEffectElement* line = e.Get()) Destroy(line->GetGameObject());
    skillCardStarEffectElements.clear();
    ScrollRect* scroll = starEffectScrollRect.Get();
    RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (starEffectElementTemplate && content) {
        const SkillCard& card = *tile->skillCard;
        for (size_t i = 0; i < card.starEffectLocalizedTextInfors.size(); ++i) {
            auto* line = Instantiate(starEffectElementTemplate, content->GetGameObject());
            line->Init(card.starEffectLocalizedTextInfors[i],
                       static_cast<int32_t>(i) < card.Star());
            skillCardStarEffectElements.emplace_back(line);
        }
    }
    UpdateUI();
}

void UpgradeSkillPopup::UpdateUI() {
    UpgradeSkillCardButton* tile = upgradeSkillCardButton.Get();
    SkillsState* screen = Screen();
    if (!tile || !tile->skillCard || !screen) return;
    SkillCard& card = *tile->skillCard;
    const bool opened = card.Opened();
    if (Text* name = cardNameText.Get()) name->SetTerm(card.cardNameLocalizedString);
    if (Image* icon = cardIconImage.Get()) icon->SetSprite(card.iconSprite);
    if (Image* lock = lockImage.Get()) lock->GetGameObject()->SetActive(!opened);
    // Drawing the details counts as having seen them. The tile's own badge follows only when the
    // tile is next initialised, in Close or RefreshAfterChange.
    if (!card.CheckedInformation()) card.SetCheckedInformation(true);
    if (Image* badge = isNewCardImage.Get())
        badge->GetGameObject()->SetActive(!card.CheckedInformation());
    Utilities::SetLocalizedParameterValue(cardLevelText.Get(), "x",
                                          std::to_string(card.Level() + 1));
    if (Image* tier = cardTierImage.Get()) tier->SetSprite(card.tierSprite);
    if (Text* tier = cardTierText.Get()) tier->SetTerm(card.tierLocalizedString);
    UpgradeSkillCardButton::ShowCopies(card, cardAmountText.Get(), cardAmountFillSlider.Get(),
                                       tile->maxLevelLocalizedString);
    Utilities::SetLocalizedParameterValue(cardCooldownText.Get(), "x",
                                          Utilities::DefaultNumberText(card.CooldownTime()));
    if (Text* effect = cardEffectText.Get()) {
        effect->SetTerm("");
        effect->SetText(card.GetEffectLocalizedText());
    }
    // The lines were made for the card's effects at Init; the bounds check keeps a line beyond the
    // current list from reading past its end.
    for (size_t i = 0; i < skillCardStarEffectElements.size(); ++i)
        if (SkillCardStarEffectElement* line = skillCardStarEffectElements[i].Get())
            if (i < card.starEffectLocalizedTextInfors.size())
                line->Init(card.starEffectLocalizedTextInfors[i],
                           static_cast<int32_t>(i) < card.Star());

    // Exactly one of the two buttons is shown, chosen by whether a screen slot stores this id, and
    // the shown one takes its status from whether the card is owned.
    const bool equipped = screen->IsEquipped(card.id);
    Show(equipButton.Get(), !equipped);
    if (!equipped)
        if (ButtonStatus* b = equipButton.Get()) b->Init(opened);
    Show(unequipButton.Get(), equipped);
    if (equipped)
        if (ButtonStatus* b = unequipButton.Get()) b->Init(opened);

    // At the top level the button is hidden and the price widgets keep their old content. Below
    // it, either the price or the enhance notice is shown, depending on whether the star allows
    // another level.
    const bool levelUp = card.Level() < card.MaxLevel();
    Show(upgradeLevelButton.Get(), levelUp);
    if (levelUp) {
        if (Text* price = priceToLevelUpText.Get())
            price->SetText(
                Utilities::ConvertNumber(static_cast<double>(card.ResourceAmountToUpgradeLevel())));
        if (ButtonStatus* b = upgradeLevelButton.Get()) b->Init(card.UpgradeLevelCondition());
        const bool byStar = card.UpgradeLevelConditionByStar();
        if (GameObject* o = priceToUpgradeLevelObject.Get()) o->SetActive(byStar);
        if (GameObject* o = needEnhanceObject.Get()) o->SetActive(!byStar);
    }
    const int32_t star = card.Star();
    // The same top-star test as in ShowCopies. With 6 conditions, stars 0 to 4 can still rise and
    // star 5 hides the button. The number shown is the next star's own requirement, so star 1
    // reads entry 2, not a running total.
    const bool starUp = star >= 0 && star < static_cast<int32_t>(card.starConditions.size()) - 1;
    Show(upgradeStarButton.Get(), starUp);
    if (starUp) {
        if (Text* need = cardsRequiredToUpgradeStarText.Get())
            need->SetText(Utilities::ConvertNumber(
                card.starConditions[static_cast<size_t>(star + 1)].cardAmountRequired));
        if (Image* icon = enhanceIconImage.Get()) icon->SetSprite(card.iconSprite);
        if (ButtonStatus* b = upgradeStarButton.Get()) b->Init(card.CanUpgradeStar());
    }
    UpdateSwitchPopupButtonStatus(TileIndex());
}

// With 5 tiles, place 0 hides the previous button and place 4 hides the next one; a single tile
// hides both.
void UpgradeSkillPopup::UpdateSwitchPopupButtonStatus(int targetId) {
    SkillsState* screen = Screen();
    const int count = screen ? static_cast<int>(screen->Tiles().size()) : 0;
    if (Button* next = nextCardButton.Get()) next->GetGameObject()->SetActive(targetId < count - 1);
    if (Button* previous = previousCardButton.Get())
        previous->GetGameObject()->SetActive(targetId > 0);
}

void UpgradeSkillPopup::Close() {
    // Redraws the tile before closing, so that it already shows the card's current state when the
    // popup goes away.
    if (UpgradeSkillCardButton* tile = upgradeSkillCardButton.Get()) tile->Init(tile->skillCard);
    BigPopup::Close();
}

// The tile is initialised here because the screen's UpdateUI does not redraw tiles. Call this only
// after the card or slot has changed, since all three steps read the new state.
void UpgradeSkillPopup::RefreshAfterChange() {
    if (UpgradeSkillCardButton* tile = upgradeSkillCardButton.Get()) tile->Init(tile->skillCard);
    UpdateUI();
    if (SkillsState* screen = Screen()) screen->UpdateUI();
}

void UpgradeSkillPopup::OnUpgradeCardLevel() {
    UpgradeSkillCardButton* tile = upgradeSkillCardButton.Get();
    // The condition is checked again here, so the upgrade does not depend on the button's state
    // being up to date.
    if (!tile || !tile->skillCard || !tile->skillCard->UpgradeLevelCondition()) return;
    tile->skillCard->OnUpgradeLevel();
    RefreshAfterChange();
}

void UpgradeSkillPopup::OnUpgradeCardStar() {
    UpgradeSkillCardButton* tile = upgradeSkillCardButton.Get();
    if (!tile || !tile->skillCard || !tile->skillCard->CanUpgradeStar()) return;
    tile->skillCard->OnUpgradeStar();
    RefreshAfterChange();
}

void UpgradeSkillPopup::OnEquipCard() {
    // Copied to a local so that the delayed call captures nothing of this popup. If the tile is
    // destroyed during the 0.317 seconds, the slot choice does not open.
    Ref<UpgradeSkillCardButton> tile(upgradeSkillCardButton.Get());
    Close();
    // The delay outlives this popup, which is destroyed once its close has played.
    Tween::DelayedCall(kChangeSlotDelay, [tile] {
        UpgradeSkillCardButton* live = tile.Get();
        PopupController* popups = PopupController::Instance();
        if (!live || !popups) return;
        if (auto* popup = popups->ShowPopup(popups->changeSkillSlotPopup)) popup->Init(live);
    });
}

void UpgradeSkillPopup::OnUnequipCard() {
    UpgradeSkillCardButton* tile = upgradeSkillCardButton.Get();
    SkillsState* screen = Screen();
    if (!tile || !tile->skillCard || !screen) return;
    // Clears the first unlocked slot that holds the card and stops there. If no slot matches,
    // nothing changes and the popup stays open.
    for (SkillCardSlot* slot : screen->Slots())
        if (slot->Unlocked() && slot->SkillCardIsEquipped() == tile->skillCard->id) {
            slot->SetSkillCardIsEquipped("");
            // The slot must be cleared first, because the tile's label and the equip buttons read
            // the slots through IsEquipped.
            RefreshAfterChange();
            Close();
            return;
        }
}

void UpgradeSkillPopup::OnSwitchPopup(int amount) {
    SkillsState* screen = Screen();
    if (!screen) return;
    const auto tiles = screen->Tiles();
    const int i = TileIndex() + amount;
    // Browsing stops at the ends instead of wrapping: place 4 of 5 plus 1 gives 5 and is ignored.
    // The separate check of TileIndex matters because -1 plus 1 would otherwise jump to the first
    // tile.
    if (TileIndex() >= 0 && i >= 0 && i < static_cast<int>(tiles.size()))
        Init(tiles[static_cast<size_t>(i)]);
}
