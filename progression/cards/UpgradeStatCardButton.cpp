/*
 * Draws a stat card's state onto its tile and opens the detail popup for it. Init repaints from
 * the card's current values, so the popup calls it again to refresh the tile after a change.
 * ShowCopies serves both views, which keeps their text and bar in step.
 */
#include "progression/cards/UpgradeStatCardButton.h"

#include "core/popups/PopupController.h"
#include "core/utilities/Utilities.h"
#include "progression/cards/StatCard.h"
#include "progression/cards/UpgradeStatCardPopup.h"

void UpgradeStatCardButton::ShowCopies(const StatCard& card, Text* text, Slider* slider,
                                       const std::string& maxLevelLocalizedString) {
    if (card.IsAtLastLevel()) {
        if (text) text->SetTerm(maxLevelLocalizedString);
        if (slider) slider->SetValue(0);
        return;
    }
    // With 3 copies left and 10 needed the text is "3/10" and the bar 0.3; integer division would
    // give 0.
    const int64_t left = card.CopiesLeft();
    const int32_t next = card.CopiesForNextLevel();
    if (text) {
        text->SetTerm("");
        text->SetText(std::to_string(left) + "/" + std::to_string(next));
    }
    // A level that takes no copies is as good as full.
    if (slider)
        slider->SetValue(next > 0 ? static_cast<float>(left) / static_cast<float>(next) : 1.0f);
}

void UpgradeStatCardButton::Init(Card* card) {
    // A failed cast keeps the earlier card and redraws the tile with it.
    if (auto* stat = dynamic_cast<StatCard*>(card)) statCard = stat;
    if (!statCard) return;
    if (Image* icon = iconImage.Get()) icon->SetSprite(statCard->iconSprite);
    // Levels are stored from 0, so a stored 0 is shown as 1.
    Utilities::SetLocalizedParameterValue(levelText.Get(), "x",
                                          std::to_string(statCard->Level() + 1));
    if (Image* badge = isNewCardImage.Get())
        badge->GetGameObject()->SetActive(!statCard->CheckedInformation());
    if (Image* mark = canUpgradeIcon.Get())
        mark->GetGameObject()->SetActive(statCard->CanLevelUp());
    ShowCopies(*statCard, cardAmountText.Get(), cardAmountFillSlider.Get(),
               maxLevelLocalizedString);
}

void UpgradeStatCardButton::OnOpenUpgradeCardPopup() {
    PopupController* popups = PopupController::Instance();
    if (!popups) return;
    if (auto* popup = popups->ShowPopup(popups->upgradeStatCardPopup)) popup->Init(this);
}
