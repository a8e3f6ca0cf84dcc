// The account has no cloud save yet: upload this device's, leave it, or (after a later
// sign-in on this install) start afresh: a save of defaults is uploaded first, and only once
// it is stored is the local save emptied.
#pragma once

#include "core/popups/BigPopup.h"
#include "engine/ui/Button.h"

class NoDataSavedPopup : public BigPopup {
public:
    Ref<Button> yesButton;
    Ref<Button> noButton;
    Ref<Button> startAfreshButton;

    void SetStartAfreshOffered(bool offered);
    void OnClickYes();
    void OnClickStartAfresh();

protected:
    void OnCreated() override;
};
