// The popup that tells the player why a rewarded video did not play: none is loaded, or the
// device is offline. A plain big popup with a message and its close button; nothing is granted.
#pragma once

#include "core/popups/BigPopup.h"

class PopupController;

class AdNotReadyYetPopup : public BigPopup {
public:
    // Builds the template (title, message, "CloseButton") and sets the controller's
    // `adNotReadyYetPopup`.
    static void Register(PopupController* popups);
};
