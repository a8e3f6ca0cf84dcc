/*
 * Leads from the home screen into a survival run: the button opens the popup, whose start button
 * closes it and calls the controller.
 */
#include "live/events/SurvivalEventPopup.h"

#include "battle/popups/ButtonBinding.h"
#include "core/popups/PopupController.h"
#include "engine/core/GameObject.h"
#include "live/events/SurvivalEventController.h"

void SurvivalEventPopup::OnCreated() {
    BigPopup::OnCreated();
    BindClick(startButton, this, &SurvivalEventPopup::OnStart);
}

void SurvivalEventPopup::OnStart() {
    if (isClosing) return;
    // Closed first: the run opens its first choice over the screen at once.
    Close();
    if (SurvivalEventController* run = SURVIVAL_EVENT()) run->StartBattle();
}

void SurvivalEventButton::Init() {
    // An entry without a condition counts as unlocked.
    const bool unlocked = !unlockCondition || unlockCondition->Unlocked();
    if (Button* b = button.Get()) b->GetGameObject()->SetActive(unlocked);
}

void SurvivalEventButton::ShowSurvivalEventPopup() {
    // Checked again on the click, since the button's visibility is only as recent as the last
    // Init.
    if (unlockCondition && !unlockCondition->Unlocked()) return;
    if (PopupController* popups = POPUP(); popups && popupTemplate)
        popups->ShowPopup(popupTemplate);
}
