// The account has a cloud save and this device has progress of its own: restore the cloud's
// (the game reloads) or overwrite it with this device's.
#pragma once

#include "core/popups/BigPopup.h"
#include "engine/ui/Button.h"

class RestoreSaveDataPopup : public BigPopup {
public:
    Ref<Button> restoreButton;
    Ref<Button> overwriteButton;

    void OnClickRestore();
    void OnClickOverwrite();

protected:
    void OnCreated() override;
};
