/*
 * Both choices are passed to the Firebase service, and the popup closes without waiting for the
 * transfer.
 */
#include "online/account/RestoreSaveDataPopup.h"

#include "battle/popups/ButtonBinding.h"
#include "online/firebase/FirebaseServiceController.h"

// Only these two buttons are bound here; neither of them leaves both saves as they are.
void RestoreSaveDataPopup::OnCreated() {
    BigPopup::OnCreated();
    BindClick(restoreButton, this, &RestoreSaveDataPopup::OnClickRestore);
    BindClick(overwriteButton, this, &RestoreSaveDataPopup::OnClickOverwrite);
}

void RestoreSaveDataPopup::OnClickRestore() {
    if (FirebaseServiceController* firebase = FIREBASE_SERVICE()) firebase->DownloadUserData();
    Close();
}

void RestoreSaveDataPopup::OnClickOverwrite() {
    if (FirebaseServiceController* firebase = FIREBASE_SERVICE()) firebase->UploadUserData(false);
    Close();
}
