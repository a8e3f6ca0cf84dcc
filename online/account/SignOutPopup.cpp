/*
 * Yes waits for the service's callback before closing, while No closes directly.
 */
#include "online/account/SignOutPopup.h"

#include "battle/popups/ButtonBinding.h"
#include "online/firebase/FirebaseServiceController.h"

void SignOutPopup::OnCreated() {
    BigPopup::OnCreated();
    BindClick(yesButton, this, &SignOutPopup::OnClickYes);
    BindClick(noButton, static_cast<BigPopup*>(this), &BigPopup::Close);
}

void SignOutPopup::OnClickYes() {
    FirebaseServiceController* firebase = FIREBASE_SERVICE();
    if (!firebase) return;
    // The popup may be gone when the callback runs, so it is looked up again there.
    Ref<SignOutPopup> self(this);
    firebase->SignOut([self] {
        if (SignOutPopup* live = self.Get()) live->Close();
    });
}
