/*
 * Draws one skill card's state onto its tile and opens the card's popup when the tile is pressed.
 * Init can be repeated with the same card to refresh the tile, which is how the popup and the
 * star-all button use it. The equipped label is read from the screen's slots, so a slot must be
 * changed before the tile is initialised again.
 */
#include "progression/skills/UpgradeSkillCardButton.h"

#include "cards/skill/SkillCard.h"
#include "core/popups/PopupController.h"
#include "core/screens/GameStateController.h"
#include "core/utilities/Utilities.h"
#include "progression/skills/SkillCardObject.h"
#include "progression/skills/SkillsState.h"
#include "progression/skills/UpgradeSkillPopup.h"

// Quantity counts all copies collected, so what the stars up to the current one required is
// subtracted first. With requirements 1, 2, 4, star 0 and 2 copies, used is 1, have is 1 and need
// is 2: the text is "1/2" and the bar stands at 0.5.
void UpgradeSkillCardButton::ShowCopies(const SkillCard& card, Text* text, Slider* slider,
                                        const std::string& maxLevelLocalizedString) {
    const int32_t star = card.Star();
    const auto& stars = card.starConditions;
    // The size is cast to signed before the subtraction, so an empty list gives -1 and ends here
    // instead of wrapping to a huge bound.
    if (star < 0 || star >= static_cast<int32_t>(stars.size()) - 1) {
        if (text) text->SetTerm(maxLevelLocalizedString);
        if (slider) slider->SetValue(0);
        return;
    }
    int64_t used = 0;
    for (int32_t s = 0; s <= star; ++s) used += stars[static_cast<size_t>(s)].cardAmountRequired;
    const int64_t have = card.Quantity() - used;
    const int32_t need = stars[static_cast<size_t>(star + 1)].cardAmountRequired;
    if (text) {
        text->SetTerm("");
        text->SetText(std::to_string(have) + "/" + std::to_string(need));
    }
    // A star that takes no copies is as good as full.
    if (slider)
        slider->SetValue(need > 0 ? static_cast<float>(have) / static_cast<float>(need) : 1.0f);
}

void UpgradeSkillCardButton::Init(Card* card) {
    if (auto* skill = dynamic_cast<SkillCard*>(card)) skillCard = skill;
    if (!skillCard) return;
    const SkillCard& c = *skillCard;
    const bool opened = c.Opened();
    if (Image* icon = iconImage.Get()) {
        icon->SetSprite(c.iconSprite);
        icon->color = SkillCardObject::OwnedTint(opened);
    }
    Utilities::SetLocalizedParameterValue(levelText.Get(), "x", std::to_string(c.Level() + 1));
    // Star 2 lights images 0 and 1; star 0 lights none.
    for (size_t i = 0; i < starImages.size(); ++i)
        if (Image* star = starImages[i].Get())
            star->GetGameObject()->SetActive(static_cast<int32_t>(i) < c.Star());
    if (Image* lock = lockImage.Get()) lock->GetGameObject()->SetActive(!opened);
    for (auto& o : ownedOnlyObjects)
        if (GameObject* object = o.Get()) object->SetActive(opened);
    // The popup marks the card as checked while drawing it, so the badge goes out when the popup
    // initialises this tile again, at the latest in Close.
    if (Image* badge = isNewCardImage.Get())
        badge->GetGameObject()->SetActive(opened && !c.CheckedInformation());
    if (Image* mark = canUpgradeIcon.Get())
        mark->GetGameObject()->SetActive(opened &&
                                         (c.CanUpgradeStar() || c.UpgradeLevelCondition()));
    ShowCopies(c, cardAmountText.Get(), cardAmountFillSlider.Get(), maxLevelLocalizedString);
    if (Text* equipped = equippedText.Get()) {
        GameStateController* states = GameStateController::Instance();
        SkillsState* screen = states ? states->skillsState.Get() : nullptr;
        equipped->GetGameObject()->SetActive(screen && screen->IsEquipped(c.id));
    }
}

void UpgradeSkillCardButton::OnOpenUpgradeSkillCardPopup() {
    PopupController* popups = PopupController::Instance();
    if (!popups) return;
    if (auto* popup = popups->ShowPopup(popups->upgradeSkillPopup)) popup->Init(this);
}
