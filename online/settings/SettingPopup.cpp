/*
 * Runs the settings popup: it fills the language list, account rows and version at each activation
 * and turns button presses into popups, links or an upload. The account state last drawn is
 * remembered and compared on every tick, so the rows are redrawn only when the account changes.
 * Actions that need the network go through one check that also tells the player when it fails.
 */
#include "online/settings/SettingPopup.h"

#include "core/data/DataController.h"
#include "core/popups/PopupController.h"
#include "core/ui/UIController.h"
#include "core/utilities/Utilities.h"
#include "engine/core/GameObject.h"
#include "engine/events/EventBus.h"
#include "engine/localization/Localization.h"
#include "engine/net/NetworkReachability.h"
#include "engine/settings/RuntimeSettings.h"
#include "online/account/DeleteAccountPopup.h"
#include "online/account/SignInPopup.h"
#include "online/account/SignOutPopup.h"
#include "online/firebase/FirebaseServiceController.h"
#include "online/mail/GiftCodePopup.h"
#include "online/menu/AppRatingPopup.h"
#include "online/menu/OnlineLinks.h"
#include "online/profile/CheatPopup.h"
#include "online/settings/LanguageButton.h"
#include "platform/browser/UrlOpener.h"
#include "platform/device/DeviceInfo.h"

namespace {
// An unset reference is passed over, so a layout may leave out a row without the callers checking
// for it.
void Show(const Ref<GameObject>& o, bool shown) {
    if (GameObject* g = o.Get()) g->SetActive(shown);
}
}  // namespace

std::string SettingPopup::UidLine(const std::string& userId) {
    constexpr size_t kShown = 15;
    if (userId.empty()) return "UID: ...";
    if (userId.size() > kShown) return "UID: " + userId.substr(0, kShown) + "...";
    return "UID: " + userId;
}

bool SettingPopup::CheatAllowed() {
    DataController* data = DataController::Instance();
    return RuntimeSettings::DeveloperMode() && data && data->IsTestUser();
}

void SettingPopup::OnCreated() {
    BigPopup::OnCreated();
    // An address already set on the popup wins; the shared links only fill an empty one.
    if (policyURL.empty()) policyURL = OnlineLinks::Get().policyURL;
    if (communityURL.empty()) communityURL = OnlineLinks::Get().communityURL;
    for (const Ref<LanguageButton>& b : languageButtons) {
        LanguageButton* language = b.Get();
        if (!language || !language->button) continue;
        // The callback holds references instead of raw pointers and looks the popup up at the
        // click, so a click after the popup is gone does nothing. Each callback carries its own
        // button, which is how OnChangeLanguage learns the language pressed.
        Ref<SettingPopup> self(this);
        Ref<LanguageButton> which(language);
        language->button->onClick.Add([self, which] {
            if (SettingPopup* live = self.Get()) live->OnChangeLanguage(which.Get());
        });
    }
}

void SettingPopup::InitLanguages() {
    for (const Ref<LanguageButton>& b : languageButtons) {
        LanguageButton* language = b.Get();
        if (!language) continue;
        if (language->languageName == Localization::CurrentLanguage())
            if (Text* current = currentLanguageText.Get()) {
                // The heading copies the text of the button's first child, so it reads exactly as
                // the list does. A button with no child, or no text on it, leaves the heading
                // unchanged.
                GameObject* o = language->GetGameObject();
                Text* name = o->ChildCount() > 0 ? o->Child(0)->GetComponent<Text>() : nullptr;
                if (name) current->SetText(name->text);
            }
        // Done for each button and not just the current one, since the language left behind has to
        // go back to its off look.
        language->Init();
    }
}

void SettingPopup::OnActivated() {
    BigPopup::OnActivated();
    InitLanguages();
    InitAccountRows();
    // Decided anew at each activation, so a change in developer mode shows the next time the popup
    // is activated.
    Show(cheatButton, CheatAllowed());
    if (Text* t = versionText.Get()) t->SetParameter("x", DeviceInfo::AppVersion());
}

void SettingPopup::InitAccountRows() {
    FirebaseServiceController* firebase = FIREBASE_SERVICE();
    // These two fields record what the rows are about to show, and Tick compares against them.
    // They must be updated together with the rows, or Tick would redraw on every pass or miss a
    // change.
    shownSignedIn_ = firebase && firebase->IsSignedIn();
    shownUid_ = firebase ? firebase->UserId() : "";
    Show(signInButton, !shownSignedIn_);
    Show(signOutButton, shownSignedIn_);
    Show(deleteAccountButton, shownSignedIn_);
    // Copying depends on there being an id, while the three buttons above depend on the signed-in
    // flag.
    if (ButtonStatus* copy = copyUidTextButton.Get()) copy->Init(!shownUid_.empty());
    if (Text* t = uidText.Get()) t->SetText(UidLine(shownUid_));
}

void SettingPopup::Tick() {
    // A sign-in, sign-out or deletion started from these rows ends after its own popups have
    // closed over them; the rows follow it instead of offering what no longer applies.
    FirebaseServiceController* firebase = FIREBASE_SERVICE();
    const bool signedIn = firebase && firebase->IsSignedIn();
    // The id is compared as well as the flag: going from one account to another between two ticks
    // leaves the flag true, and only the id shows the change.
    if (signedIn != shownSignedIn_ || (firebase ? firebase->UserId() : "") != shownUid_)
        InitAccountRows();
}

bool SettingPopup::Online() const {
    if (NetworkReachability::IsReachable()) return true;
    if (UIController* ui = UIController::CachedInstance())
        if (DataController* data = DATA()) ui->ShowNotificationBar(data->noInternetLocalizedString);
    // Still false when there is no UI or data controller to show the notification, so the caller
    // stops either way.
    return false;
}

void SettingPopup::CopyUidText() {
    FirebaseServiceController* firebase = FIREBASE_SERVICE();
    const std::string uid = firebase ? firebase->UserId() : "";
    // The whole id is copied, not the line shortened by UidLine.
    if (!uid.empty()) Utilities::CopyToClipboard(uid);
}

void SettingPopup::UpdateLanguagesGroupStatus() {
    GameObject* group = languagesGroupObject.Get();
    if (!group) return;
    // The new state is taken from the group itself and not from a separate flag, so the two icons
    // agree with it even if something else opened or closed the group.
    const bool shown = !group->ActiveSelf();
    group->SetActive(shown);
    Show(openlanguagesGroupIconObject, !shown);
    Show(closelanguagesGroupIconObject, shown);
}

void SettingPopup::OnChangeLanguage(LanguageButton* languageButton) {
    if (!languageButton) return;
    // A switch is announced by the localization as it happens; the listeners hear of a press
    // once either way.
    const bool announced = languageButton->SetLanguage();
    // Comes after SetLanguage because it reads the current language to choose the lit button and
    // the heading.
    InitLanguages();
    if (!announced) EventBus::Emit("OnChangeLanguage");
}

void SettingPopup::OnOpenAppRatingPopup() {
    if (PopupController* popups = POPUP()) popups->ShowPopup(popups->appRatingPopup);
}

void SettingPopup::OnOpenDeleteAccountPopup() {
    if (PopupController* popups = POPUP()) popups->ShowPopup(popups->deleteAccountPopup);
}

void SettingPopup::OnOpenPrivacyPolicyURL() {
    if (Online()) UrlOpener::Current().Open(policyURL);
}

void SettingPopup::OnOpenCommunityURL() {
    if (Online()) UrlOpener::Current().Open(communityURL);
}

void SettingPopup::ShowGiftCodePopup() {
    if (!Online()) return;
    if (PopupController* popups = POPUP()) popups->ShowPopup(popups->giftCodePopup);
}

void SettingPopup::ShowCheatPopup() {
    if (PopupController* popups = POPUP()) popups->ShowPopup(popups->cheatPopup);
}

void SettingPopup::SaveData() {
    if (!Online()) return;
    FirebaseServiceController* firebase = FIREBASE_SERVICE();
    // Signed out, the press leads to the sign-in popup and nothing is uploaded; this method does
    // not resume the save afterwards.
    if (firebase && firebase->IsSignedIn()) {
        firebase->UploadUserData(false);
    } else if (PopupController* popups = POPUP()) {
        popups->ShowPopup(popups->signInPopup);
    }
}

void SettingPopup::SignIn() {
    if (!Online()) return;
    if (PopupController* popups = POPUP()) popups->ShowPopup(popups->signInPopup);
}

void SettingPopup::SignOut() {
    if (!Online()) return;
    if (PopupController* popups = POPUP()) popups->ShowPopup(popups->signOutPopup);
}
