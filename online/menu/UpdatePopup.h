// The forced-update popup: the game stands still while it is open; Update opens the app's store
// page over https, Cancel quits.
#pragma once

#include "core/popups/BigPopup.h"
#include "engine/ui/Button.h"

class UpdatePopup : public BigPopup {
public:
    Ref<Button> updateButton;
    Ref<Button> cancelButton;

    void OnUpdate();
    void OnCancel();

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;
};
