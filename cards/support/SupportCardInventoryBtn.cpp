/*
 * Opens the inventory popup through the popup controller; without one, a click does nothing.
 */
#include "cards/support/SupportCardInventoryBtn.h"

#include "cards/support/SupportCardInventoryPopup.h"
#include "core/popups/PopupController.h"

void SupportCardInventoryBtn::OnClick() {
    if (PopupController* popups = POPUP()) popups->ShowPopup(popups->supportCardInventoryPopup);
}
