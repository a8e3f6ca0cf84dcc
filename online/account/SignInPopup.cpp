/*
 * Creation binds the three buttons and activation decides which are visible. Each handler starts
 * its provider's sign-in through the Firebase service, then calls the virtual Close, so a derived
 * popup can add its own closing step.
 */
#include "online/account/SignInPopup.h"

#include "battle/popups/ButtonBinding.h"
#include "engine/core/GameObject.h"
#include "online/firebase/FirebaseServiceController.h"

void SignInPopup::OnCreated() {
    BigPopup::OnCreated();
    BindClick(signInWithGoogleButton, this, &SignInPopup::SignInWithGoogle);
    BindClick(signInWithFacebookButton, this, &SignInPopup::SignInWithFacebook);
    BindClick(signInWithAppleButton, this, &SignInPopup::SignInWithApple);
}

void SignInPopup::OnActivated() {
    BigPopup::OnActivated();
    if (Button* google = signInWithGoogleButton.Get()) google->GetGameObject()->SetActive(true);
    // Visibility is set on every activation; the Apple button stays bound, so a derived popup only
    // has to show it.
    if (Button* apple = signInWithAppleButton.Get()) apple->GetGameObject()->SetActive(false);
}

void SignInPopup::SignInWithGoogle() {
    // The sign-in's outcome is not awaited here.
    if (FirebaseServiceController* firebase = FIREBASE_SERVICE()) firebase->SignInWithGoogle();
    Close();
}

void SignInPopup::SignInWithFacebook() {
    if (FirebaseServiceController* firebase = FIREBASE_SERVICE()) firebase->SignInWithFacebook();
    Close();
}

void SignInPopup::SignInWithApple() {
    if (FirebaseServiceController* firebase = FIREBASE_SERVICE()) firebase->SignInWithApple();
    Close();
}
