// The settings: the switches, the languages, the account rows (sign in, sign out, delete, save,
// the uid), the links, the gift code, the rating, and the cheat panel of a developer's test
// device. Every online action checks the network first and says so when there is none.
#pragma once

#include <string>
#include <vector>

#include "core/popups/BigPopup.h"
#include "core/widgets/UIStatus.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class LanguageButton;

class SettingPopup : public BigPopup {
public:
    std::string policyURL;
    std::string communityURL;
    Ref<GameObject> languagesGroupObject;
    Ref<GameObject> openlanguagesGroupIconObject;
    Ref<GameObject> closelanguagesGroupIconObject;
    Ref<GameObject> cheatButton;
    Ref<GameObject> signInButton;
    Ref<GameObject> signOutButton;
    Ref<GameObject> deleteAccountButton;
    Ref<ButtonStatus> copyUidTextButton;
    Ref<Text> currentLanguageText;
    Ref<Text> uidText;
    std::vector<Ref<LanguageButton>> languageButtons;
    // Its parameter "x" is the app's version.
    Ref<Text> versionText;

    // "UID: " and the first 15 characters of the id with "..." when longer, the id itself
    // up to 15, "..." when signed out.
    static std::string UidLine(const std::string& userId);
    // The cheat panel's button: developer mode on and this device on the test-device list.
    static bool CheatAllowed();

    void CopyUidText();
    void UpdateLanguagesGroupStatus();
    void OnChangeLanguage(LanguageButton* languageButton);
    void OnOpenAppRatingPopup();
    void OnOpenDeleteAccountPopup();
    void OnOpenPrivacyPolicyURL();
    void OnOpenCommunityURL();
    void ShowGiftCodePopup();
    void ShowCheatPopup();
    void SaveData();
    void SignIn();
    void SignOut();

protected:
    void OnCreated() override;
    void OnActivated() override;

private:
    void Tick() override;
    void InitLanguages();
    // The sign-in, sign-out and delete buttons and the uid line, as the account is now.
    void InitAccountRows();
    // Online: true; offline: the no-internet notification, false.
    bool Online() const;

    bool shownSignedIn_ = false;
    std::string shownUid_;
};
