// The account popups without a backend: the prompts' "don't show again", the deletion keyword,
// and the sign-out that stays open offline.
#include "core/popups/PopupController.h"
#include "core/ui/UIController.h"
#include "engine/net/NetworkReachability.h"
#include "flow_fixture.h"
#include "online/account/DeleteAccountPopup.h"
#include "online/account/SaveDataPromptPopup.h"
#include "online/account/SignInPromptPopup.h"
#include "online/account/SignOutPopup.h"

namespace {

// Each test boots the game, opens popups through the shared controller, lets about half a second
// run for them to settle, and presses buttons by name. Results are read from stored keys, from the
// last notification and from whether the popup can still be found.
class AccountPopupTest : public FlowTest {
protected:
    PopupController* Popups() { return PopupController::Instance(); }
};

TEST_F(AccountPopupTest, ThePromptsRememberDontShowAgainWhenTheyClose) {
    Boot();
    EXPECT_TRUE(SignInPromptPopup::ShowAgain());
    auto* prompt = Popups()->ShowPopup(Popups()->signInPromptPopup);
    ASSERT_NE(prompt, nullptr);
    RunSeconds(0.7);
    EXPECT_FALSE(Pressable("SignInWithAppleButton")) << "no Sign in with Apple here";
    prompt->dontShowAgainToggle->SetIsOn(true);
    prompt->Close();
    RunSeconds(0.5);
    EXPECT_EQ(KeyValueStore::GetString("Sign_In_Prompt_Popup_Show_Again"), "False");
    EXPECT_FALSE(SignInPromptPopup::ShowAgain());

    auto* save = Popups()->ShowPopup(Popups()->saveDataPromptPopup);
    ASSERT_NE(save, nullptr);
    RunSeconds(0.7);
    // This prompt's toggle is left alone, so answering "No" stores "True": the key is written on
    // closing either way, not just after a tick.
    ASSERT_TRUE(Click("NoButton"));
    RunSeconds(0.5);
    EXPECT_EQ(KeyValueStore::GetString("Save_Data_Prompt_Popup_Show_Again"), "True");
}

TEST_F(AccountPopupTest, OfflineTheSignOutPopupStaysAndAWrongKeywordDeletesNothing) {
    Boot();
    NetworkReachability::SetOverrideForTests(false);
    Popups()->ShowPopup(Popups()->signOutPopup);
    RunSeconds(0.7);
    ASSERT_TRUE(Click("YesButton"));
    RunSeconds(0.5);
    EXPECT_NE(WaitForPopup<SignOutPopup>(1), nullptr) << "its completion never ran";
    EXPECT_EQ(UIController::Instance()->LastNotification().localizedString,
              "Notification/NoInternet");
    // Clearing the override ends the forced offline state before the deletion half, and the open
    // sign-out popup is disabled because both popups have a "YesButton".
    NetworkReachability::SetOverrideForTests(std::nullopt);
    Popups()->DisableAllPopup();
    Frames(2);

    auto* deletion = Popups()->ShowPopup(Popups()->deleteAccountPopup);
    RunSeconds(0.7);
    // "confirm" is not the accepted keyword, so "YesButton" brings up the popup's own notification
    // and leaves it open.
    deletion->deleteKeywordInputField->SetText("confirm");
    ASSERT_TRUE(Click("YesButton"));
    EXPECT_EQ(UIController::Instance()->LastNotification().localizedString,
              deletion->nullNameNotificationLocalizedString);
    EXPECT_NE(WaitForPopup<DeleteAccountPopup>(1), nullptr);
}

}  // namespace
