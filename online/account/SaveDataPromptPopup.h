// After an evolve, a signed-in player is offered to save to the cloud; "don't show again" is
// kept in "Save_Data_Prompt_Popup_Show_Again" when the popup closes.
#pragma once

#include "core/popups/BigPopup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

class SaveDataPromptPopup : public BigPopup {
public:
    static constexpr const char* kShowAgainKey = "Save_Data_Prompt_Popup_Show_Again";
    Ref<Toggle> dontShowAgainToggle;
    Ref<Button> yesButton;
    Ref<Button> noButton;

    static bool ShowAgain();
    static void SetShowAgain(bool value);
    // Uploads without a reload, then closes.
    void OnClickYes();
    void Close() override;

protected:
    void OnCreated() override;
};
