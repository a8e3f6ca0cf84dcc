#include "online/account/SignInPromptPopup.h"

#include "core/data/StoredValues.h"

bool SignInPromptPopup::ShowAgain() {
    return StoredValues::GetTextBool(kShowAgainKey, true);
}

void SignInPromptPopup::SetShowAgain(bool value) {
    StoredValues::SetTextBool(kShowAgainKey, value);
}

void SignInPromptPopup::OnActivated() {
    // Unlike the plain sign-in popup, the prompt keeps every provider button it was built with.
    BigPopup::OnActivated();
}

void SignInPromptPopup::Close() {
    if (isClosing) return;
    BigPopup::Close();
    const Toggle* toggle = dontShowAgainToggle.Get();
    SetShowAgain(!(toggle && toggle->IsOn()));
}
