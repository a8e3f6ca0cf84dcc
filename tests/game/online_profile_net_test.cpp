// A signed-in rename reaches the profile the backend keeps (the name beside chat messages),
// pressed by name from the home screen's profile bar.
#include "core/popups/PopupController.h"
#include "flow_fixture.h"
#include "online/BattleInfo.h"
#include "online/account/NoDataSavedPopup.h"
#include "online/account/SignInPopup.h"
#include "online/firebase/FirebaseServiceController.h"
#include "online/profile/ChangeNicknamePopup.h"
#include "platform/cloud/CloudAuth.h"
#include "platform/signin/AccountChooser.h"
#include "support/CloudTestBackend.h"

namespace {

class ProfileFlowTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        unsetenv("LANE_BATTLE_TEST_ACCOUNT");
        backend = std::make_unique<CloudTestBackend>();
        backend->StartShipped();
    }
    void TearDown() override {
        CloudAuth::ResetDefaultInstance();
        backend.reset();
        FlowTest::TearDown();
    }
    FirebaseServiceController* Firebase() { return FirebaseServiceController::Instance(); }
    std::string StoredName(const std::string& uid) {
        auto rows = backend->server->Store().Query(
            "SELECT display_name FROM cloud_users WHERE uid = ?", {uid});
        return rows && !rows->empty() ? (*rows)[0].Text("display_name") : "";
    }
    std::unique_ptr<CloudTestBackend> backend;
};

TEST_F(ProfileFlowTest, ARenameOfASignedInPlayerIsToldToTheProfile) {
    Boot();
    ASSERT_TRUE(CloudTestBackend::StepUntil(
        [this] { return Firebase() && Firebase()->RemoteConfigLoaded(); }));
    PopupController::Instance()->ShowPopup(PopupController::Instance()->signInPopup);
    ASSERT_NE(WaitForPopup<SignInPopup>(), nullptr);
    ASSERT_TRUE(Click("SignInWithGoogleButton"));
    ASSERT_TRUE(CloudTestBackend::StepUntil([] { return AccountChooser::IsOpen(); }));
    ASSERT_TRUE(Click("SignInAccount_0"));
    ASSERT_TRUE(CloudTestBackend::StepUntil([this] { return Firebase()->IsSignedIn(); }));
    // The sign-in asks whether to save to the cloud, whenever the services answer; not now.
    // Answered before going on: opening later, it would close the profile under the clicks.
    Ref<NoDataSavedPopup> question(WaitForPopup<NoDataSavedPopup>());
    ASSERT_TRUE(question);
    ASSERT_TRUE(Click("NoButton"));
    ASSERT_TRUE(CloudTestBackend::StepUntil([&] { return !question; }));
    const std::string uid = Firebase()->UserId();

    ASSERT_TRUE(Click("UserInforBarButton"));
    RunSeconds(0.7);
    ASSERT_TRUE(Click("ChangeNicknameButton"));
    auto* rename = WaitForPopup<ChangeNicknamePopup>();
    ASSERT_NE(rename, nullptr);
    RunSeconds(0.7);
    rename->nickNameInputField->SetText(" Lane Hero ");
    ASSERT_TRUE(Click("FreeChangeButton"));
    EXPECT_EQ(Data()->NickName(), "Lane Hero");
    ASSERT_TRUE(CloudTestBackend::StepUntil([&] { return StoredName(uid) == "Lane Hero"; }));
    EXPECT_EQ(BattleInfo::Instance()->userName->text, "Lane Hero");
}

}  // namespace
