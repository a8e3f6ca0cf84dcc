/*
 * Button bindings and sign-in handlers come from SignInPopup; since those handlers call the
 * virtual Close, signing in stores the toggle too.
 */
#include "online/account/SignInPromptPopup.h"

#include "core/data/StoredValues.h"
#include "engine/core/GameObject.h"
#include "platform/signin/AppleSignInManager.h"

bool SignInPromptPopup::ShowAgain() {
    return StoredValues::GetTextBool(kShowAgainKey, true);
}

void SignInPromptPopup::SetShowAgain(bool value) {
    StoredValues::SetTextBool(kShowAgainKey, value);
}

void SignInPromptPopup::OnActivated() {
    // The prompt offers Apple only where the platform has it.
    BigPopup::OnActivated();
    // SignInPopup's own activation is bypassed, as it would hide this button everywhere.
    if (Button* apple = signInWithAppleButton.Get())
        apple->GetGameObject()->SetActive(AppleSignInManager::IsSupported());
}

void SignInPromptPopup::Close() {
    if (isClosing) return;
    BigPopup::Close();
    const Toggle* toggle = dontShowAgainToggle.Get();
    // On stores false; off or missing stores true.
    SetShowAgain(!(toggle && toggle->IsOn()));
}
