/*
 * Binds the profile popup's buttons once at creation and reloads its contents at each activation.
 * A non-empty uid is its test for being signed in. Controllers are looked up at each use and may
 * be absent, in which case that part is skipped.
 */
#include "online/profile/UserInforPopup.h"

#include "battle/BattleController.h"
#include "battle/popups/ButtonBinding.h"
#include "core/data/DataController.h"
#include "core/popups/PopupController.h"
#include "core/utilities/Utilities.h"
#include "online/firebase/FirebaseServiceController.h"
#include "online/profile/ChangeAvatarPopup.h"
#include "online/profile/ChangeNicknamePopup.h"

namespace {
// A missing service gives the same empty id as a signed-out player, so callers have one case to
// test.
std::string UserId(const FirebaseServiceController* firebase) {
    return firebase ? firebase->UserId() : "";
}
}  // namespace

void UserInforPopup::OnCreated() {
    BigPopup::OnCreated();
    if (ButtonStatus* b = copyUidTextButton.Get())
        BindClick(b->button, this, &UserInforPopup::CopyUidText);
    if (ButtonStatus* b = changeNicknameButton.Get())
        BindClick(b->button, this, &UserInforPopup::ShowChageNickNamePopUp);
    // Bound directly, with no signed-in state: Refresh leaves this button alone.
    BindClick(changeAvatarButton, this, &UserInforPopup::ShowChangeAvatarPopup);
}

void UserInforPopup::OnActivated() {
    BigPopup::OnActivated();
    Refresh();
}

void UserInforPopup::Refresh() {
    if (BattleController* battle = BattleController::CachedInstance())
        battle->SetDifficultyLocalizeText(battleIdText.Get());
    const std::string uid = UserId(FIREBASE_SERVICE());
    const bool signedIn = !uid.empty();
    if (ButtonStatus* b = copyUidTextButton.Get()) b->Init(signedIn);
    if (Text* t = uidText.Get()) t->SetText(signedIn ? uid : "...");
    for (CardStatModifierText& text : modifierTexts) text.LoadValueText();
    if (ButtonStatus* b = changeNicknameButton.Get()) b->Init(signedIn);
    DataController* data = DATA();
    // The name needs both a uid and the data controller; a name held in the data is not shown
    // while signed out.
    if (Text* t = nickNameText.Get()) t->SetText(signedIn && data ? data->NickName() : "...");
}

void UserInforPopup::CopyUidText() {
    // Asked from the service again, since the label may hold "..." instead of an id.
    const std::string uid = UserId(FIREBASE_SERVICE());
    if (!uid.empty()) Utilities::CopyToClipboard(uid);
}

void UserInforPopup::ShowChageNickNamePopUp() {
    if (PopupController* popups = POPUP()) popups->ShowPopup(popups->changeNicknamePopup);
}

void UserInforPopup::ShowChangeAvatarPopup() {
    if (PopupController* popups = POPUP()) popups->ShowPopup(popups->changeAvatarPopup);
}
