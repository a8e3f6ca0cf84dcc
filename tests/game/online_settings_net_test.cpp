// The settings' account rows against the services' backend, pressed as a player does: signed
// in from the settings they offer sign-out, deletion and the uid; signed out again, sign-in.
#include "core/popups/PopupController.h"
#include "online/account/SignOutPopup.h"
#include "online/settings/SettingPopup.h"
#include "signed_out_flow_fixture.h"

namespace {

class SettingsFlowTest : public SignedOutFlowTest {
protected:
    SettingPopup* OpenSettings() {
        EXPECT_TRUE(Click("MenuButton"));
        RunSeconds(0.7);
        EXPECT_TRUE(Click("MenuSettingButton"));
        auto* settings = WaitForPopup<SettingPopup>();
        RunSeconds(0.7);
        return settings;
    }
    // The rows as a player reads them: which account buttons show, the uid line, the copy.
    void ExpectRows(SettingPopup* settings, bool signedIn, const std::string& uid) {
        EXPECT_EQ(settings->signInButton->ActiveInHierarchy(), !signedIn);
        EXPECT_EQ(settings->signOutButton->ActiveInHierarchy(), signedIn);
        EXPECT_EQ(settings->deleteAccountButton->ActiveInHierarchy(), signedIn);
        EXPECT_EQ(settings->uidText->text, SettingPopup::UidLine(uid));
        EXPECT_EQ(settings->copyUidTextButton->button->interactable, signedIn);
    }
};

TEST_F(SettingsFlowTest, TheAccountRowsFollowASignInAndASignOutMadeFromThem) {
    Boot();
    ASSERT_TRUE(CloudTestBackend::StepUntil(
        [this] { return Firebase() && Firebase()->RemoteConfigLoaded(); }));
    Frames(2);
    Ref<SettingPopup> settings(OpenSettings());
    ASSERT_TRUE(settings);
    ExpectRows(settings.Get(), false, "");

    ASSERT_TRUE(Click("SignInButton"));
    ASSERT_NO_FATAL_FAILURE(SignInFromThePopup());
    RunSeconds(0.7);
    const std::string uid = Firebase()->UserId();
    ASSERT_GT(uid.size(), 15u) << "long enough to be cut";
    ASSERT_TRUE(settings) << "the settings stay open under the account popups";
    ExpectRows(settings.Get(), true, uid);
    EXPECT_TRUE(Pressable("SignOutButton"));

    ASSERT_TRUE(Click("SignOutButton"));
    ASSERT_NE(WaitForPopup<SignOutPopup>(), nullptr);
    RunSeconds(0.7);
    ASSERT_TRUE(Click("YesButton"));
    ASSERT_TRUE(CloudTestBackend::StepUntil([this] { return !Firebase()->IsSignedIn(); }));
    RunSeconds(0.7);
    ASSERT_TRUE(settings);
    ExpectRows(settings.Get(), false, "");
    EXPECT_TRUE(Pressable("SignInButton"));
}

}  // namespace
