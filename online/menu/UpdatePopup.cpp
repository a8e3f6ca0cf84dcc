/*
 * Holds the time scale paused from activation to deactivation, when it is recalculated. Update
 * leads to the store page, while Cancel asks the engine to quit and closes the popup.
 */
#include "online/menu/UpdatePopup.h"

#include "battle/popups/ButtonBinding.h"
#include "core/time/TimeController.h"
#include "engine/core/Engine.h"
#include "online/menu/AppRatingPopup.h"

void UpdatePopup::OnCreated() {
    BigPopup::OnCreated();
    BindClick(updateButton, this, &UpdatePopup::OnUpdate);
    BindClick(cancelButton, this, &UpdatePopup::OnCancel);
}

void UpdatePopup::OnActivated() {
    BigPopup::OnActivated();
    if (TimeController* time = TIME_CONTROLLER()) time->PauseTimeScale();
}

void UpdatePopup::OnDeactivated() {
    if (TimeController* time = TIME_CONTROLLER()) time->CalculateTimeScale();
    BigPopup::OnDeactivated();
}

// This handler does not call Close, so opening the store does not by itself resume the game.
void UpdatePopup::OnUpdate() {
    // The store's page on the web, not a store scheme the desktop cannot open.
    AppRatingPopup::DirectlyOpen();
}

void UpdatePopup::OnCancel() {
    Engine::Quit();
    Close();
}
