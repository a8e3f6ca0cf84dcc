// After an evolve, a signed-out player is asked to sign in; "don't show again" is kept in
// "Sign_In_Prompt_Popup_Show_Again" when the popup closes.
#pragma once

#include "engine/ui/Toggle.h"
#include "online/account/SignInPopup.h"

class SignInPromptPopup : public SignInPopup {
public:
    static constexpr const char* kShowAgainKey = "Sign_In_Prompt_Popup_Show_Again";
    Ref<Toggle> dontShowAgainToggle;

    // Whether the prompt may appear after an evolve ("True" by default).
    static bool ShowAgain();
    static void SetShowAgain(bool value);
    void Close() override;

protected:
    void OnActivated() override;
};
