/*
 * Each button hands one choice to the Firebase service and closes without waiting for the result.
 */
#include "online/account/NoDataSavedPopup.h"

#include "battle/popups/ButtonBinding.h"
#include "engine/core/GameObject.h"
#include "online/firebase/FirebaseServiceController.h"

void NoDataSavedPopup::OnCreated() {
    BigPopup::OnCreated();
    BindClick(yesButton, this, &NoDataSavedPopup::OnClickYes);
    BindClick(noButton, static_cast<BigPopup*>(this), &BigPopup::Close);
    BindClick(startAfreshButton, this, &NoDataSavedPopup::OnClickStartAfresh);
    // Start afresh is hidden from creation on, so whoever opens the popup must call
    // SetStartAfreshOffered(true) after this to show it.
    SetStartAfreshOffered(false);
}

void NoDataSavedPopup::SetStartAfreshOffered(bool offered) {
    if (Button* button = startAfreshButton.Get()) button->GetGameObject()->SetActive(offered);
}

void NoDataSavedPopup::OnClickYes() {
    // Without a service the click just closes the popup.
    if (FirebaseServiceController* firebase = FIREBASE_SERVICE()) firebase->UploadUserData(false);
    Close();
}

void NoDataSavedPopup::OnClickStartAfresh() {
    if (FirebaseServiceController* firebase = FIREBASE_SERVICE()) firebase->StartAfresh();
    Close();
}
