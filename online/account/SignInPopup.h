// The sign-in choice: Google (shown), Facebook, and Apple (hidden on this platform). Each starts
// that sign-in and closes the popup at once.
#pragma once

#include "core/popups/BigPopup.h"
#include "engine/ui/Button.h"

class SignInPopup : public BigPopup {
public:
    Ref<Button> signInWithGoogleButton;
    Ref<Button> signInWithFacebookButton;
    Ref<Button> signInWithAppleButton;

    void SignInWithGoogle();
    void SignInWithFacebook();
    void SignInWithApple();

protected:
    void OnCreated() override;
    void OnActivated() override;
};
