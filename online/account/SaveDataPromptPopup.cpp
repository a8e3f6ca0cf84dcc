/*
 * Yes and No both end in the overridden Close, which is where the toggle's state is stored, so the
 * choice is kept whichever button is used.
 */
#include "online/account/SaveDataPromptPopup.h"

#include "battle/popups/ButtonBinding.h"
#include "core/data/StoredValues.h"
#include "online/firebase/FirebaseServiceController.h"

bool SaveDataPromptPopup::ShowAgain() {
    // With nothing stored yet the prompt is allowed.
    return StoredValues::GetTextBool(kShowAgainKey, true);
}

void SaveDataPromptPopup::SetShowAgain(bool value) {
    StoredValues::SetTextBool(kShowAgainKey, value);
}

void SaveDataPromptPopup::OnCreated() {
    BigPopup::OnCreated();
    BindClick(yesButton, this, &SaveDataPromptPopup::OnClickYes);
    BindClick(noButton, this, &SaveDataPromptPopup::Close);
}

void SaveDataPromptPopup::OnClickYes() {
    if (FirebaseServiceController* firebase = FIREBASE_SERVICE()) firebase->UploadUserData(false);
    Close();
}

void SaveDataPromptPopup::Close() {
    // A second call while closing must not write the setting again.
    if (isClosing) return;
    BigPopup::Close();
    const Toggle* toggle = dontShowAgainToggle.Get();
    // A missing toggle counts as off, so the prompt keeps appearing.
    SetShowAgain(!(toggle && toggle->IsOn()));
}
