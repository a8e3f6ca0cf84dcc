/*
 * Pauses the time scale while the popup is active and has it recalculated on deactivation. Retry
 * closes the popup only if the network is reachable and no close is running; otherwise the press
 * does nothing.
 */
#include "online/menu/NoInternetPopup.h"

#include "battle/popups/ButtonBinding.h"
#include "core/time/TimeController.h"
#include "engine/net/NetworkReachability.h"

void NoInternetPopup::OnCreated() {
    BigPopup::OnCreated();
    BindClick(retryButton, this, &NoInternetPopup::OnRetry);
}

void NoInternetPopup::OnActivated() {
    BigPopup::OnActivated();
    if (TimeController* time = TIME_CONTROLLER()) time->PauseTimeScale();
}

void NoInternetPopup::OnDeactivated() {
    if (TimeController* time = TIME_CONTROLLER()) time->CalculateTimeScale();
    BigPopup::OnDeactivated();
}

void NoInternetPopup::OnRetry() {
    if (!isClosing && NetworkReachability::IsReachable()) Close();
}
