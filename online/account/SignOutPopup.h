// Sign out: Yes signs out and closes once it has (it stays open without internet); No closes.
#pragma once

#include "core/popups/BigPopup.h"
#include "engine/ui/Button.h"

class SignOutPopup : public BigPopup {
public:
    Ref<Button> yesButton;
    Ref<Button> noButton;

    void OnClickYes();

protected:
    void OnCreated() override;
};
