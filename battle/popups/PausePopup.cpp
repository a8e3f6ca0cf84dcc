/*
 * Pauses time while shown, recalculates it when hidden, and lets subclasses leave the battle
 * through a single guarded reload.
 */
#include "battle/popups/PausePopup.h"

#include "battle/popups/ButtonBinding.h"
#include "core/scenes/SceneTransitionController.h"
#include "core/time/TimeController.h"

void PausePopup::OnCreated() {
    BigPopup::OnCreated();
    BindClick(resumeButton, static_cast<BigPopup*>(this), &BigPopup::Close);
}

void PausePopup::OnActivated() {
    BigPopup::OnActivated();
    if (TimeController* clock = TIME_CONTROLLER()) clock->PauseTimeScale();
}

void PausePopup::OnDeactivated() {
    BigPopup::OnDeactivated();
    if (TimeController* clock = TIME_CONTROLLER()) clock->CalculateTimeScale();
}

void PausePopup::Leave(std::function<void()> afterReload) {
    if (isClosing || ending_) return;
    ending_ = true;
    Close();
    // The callback goes straight to the reload and must not rely on this popup, which has already
    // been told to close.
    SceneTransitionController::ReloadGame(std::move(afterReload));
}
