// A signed-in rename reaches the profile the backend keeps (the name beside chat messages),
// pressed by name from the home screen's profile bar.
#include "core/popups/PopupController.h"
#include "online/BattleInfo.h"
#include "online/profile/ChangeNicknamePopup.h"
#include "signed_out_flow_fixture.h"

namespace {

class ProfileFlowTest : public SignedOutFlowTest {
protected:
    // Asks the server's own table instead of the client, so a match proves the rename arrived. A
    // failed query and a missing row both give "", which can't equal the awaited name, so a caller
    // that polls just goes on.
    std::string StoredName(const std::string& uid) {
        auto rows = backend->server->Store().Query(
            "SELECT display_name FROM cloud_users WHERE uid = ?", {uid});
        return rows && !rows->empty() ? (*rows)[0].Text("display_name") : "";
    }
};

TEST_F(ProfileFlowTest, ARenameOfASignedInPlayerIsToldToTheProfile) {
    Boot();
    ASSERT_TRUE(CloudTestBackend::StepUntil(
        [this] { return Firebase() && Firebase()->RemoteConfigLoaded(); }));
    PopupController::Instance()->ShowPopup(PopupController::Instance()->signInPopup);
    ASSERT_NO_FATAL_FAILURE(SignInFromThePopup());
    const std::string uid = Firebase()->UserId();

    ASSERT_TRUE(Click("UserInforBarButton"));
    RunSeconds(0.7);
    ASSERT_TRUE(Click("ChangeNicknameButton"));
    auto* rename = WaitForPopup<ChangeNicknamePopup>();
    ASSERT_NE(rename, nullptr);
    RunSeconds(0.7);
    // The padding has to be gone both from the local name and from the stored row.
    rename->nickNameInputField->SetText(" Lane Hero ");
    ASSERT_TRUE(Click("FreeChangeButton"));
    EXPECT_EQ(Data()->NickName(), "Lane Hero");
    // The local name changes with the click, but the row changes only after a network round trip,
    // hence the polling.
    ASSERT_TRUE(CloudTestBackend::StepUntil([&] { return StoredName(uid) == "Lane Hero"; }));
    EXPECT_EQ(BattleInfo::Instance()->userName->text, "Lane Hero");
}

}  // namespace
