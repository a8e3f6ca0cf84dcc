/*
 * Yes compares the typed keyword before it asks the service to delete, and the popup closes only
 * from the service's callback.
 */
#include "online/account/DeleteAccountPopup.h"

#include "battle/popups/ButtonBinding.h"
#include "core/ui/UIController.h"
#include "online/firebase/FirebaseServiceController.h"

void DeleteAccountPopup::OnCreated() {
    BigPopup::OnCreated();
    BindClick(yesButton, this, &DeleteAccountPopup::OnClickYes);
    BindClick(noButton, static_cast<BigPopup*>(this), &BigPopup::Close);
}

void DeleteAccountPopup::OnClickYes() {
    const InputField* input = deleteKeywordInputField.Get();
    // A missing input field counts as a wrong keyword, and so does "confirm", since case matters.
    if (!input || input->GetText() != DELETE_KEYWORD) {
        if (UIController* ui = UIController::CachedInstance())
            ui->ShowNotificationBar(nullNameNotificationLocalizedString);
        return;
    }
    FirebaseServiceController* firebase = FIREBASE_SERVICE();
    if (!firebase) return;
    // The answer may come after the popup is gone, so the callback checks the reference before
    // using it.
    Ref<DeleteAccountPopup> self(this);
    // A deletion that failed leaves the popup open to try again.
    firebase->DeleteAccount([self](bool deleted) {
        if (DeleteAccountPopup* live = self.Get(); live && deleted) live->Close();
    });
}
