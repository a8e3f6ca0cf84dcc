// The profile and the rename: signed out everything reads "...", the first rename is free and
// the next ones cost gems (the button follows the gem count live), and a name is trimmed, 1 to
// 16 characters, without control characters, with banned words masked.
#include "core/popups/PopupController.h"
#include "flow_fixture.h"
#include "online/BattleInfo.h"
#include "online/chat/ProfanityFilter.h"
#include "online/firebase/FirebaseServiceController.h"
#include "online/profile/ChangeNicknamePopup.h"
#include "online/profile/ChangeNicknameWithGemButton.h"
#include "online/profile/NicknameRules.h"
#include "online/profile/UserInforPopup.h"

namespace {

TEST(NicknameRules, TrimmedOneToSixteenCharactersNoControlsBannedWordsMasked) {
    // The word list is static and outlives this test, so it is swapped for a known one here and
    // the override is dropped again with nullopt at the end.
    ProfanityFilter::SetWordsForTests(std::vector<std::string>{"darn"});
    struct Case {
        // A kept value of nullopt means the name is refused as a whole, not stored as an empty
        // string.
        std::string typed;
        std::optional<std::string> kept;
    } cases[] = {
        {"  Bob  ", "Bob"},
        {"", std::nullopt},
        {"    ", std::nullopt},
        {"\t\n", std::nullopt},
        {std::string(16, 'a'), std::string(16, 'a')},
        {std::string(17, 'a'), std::nullopt},
        // Sixteen two-byte characters are sixteen characters, not thirty-two.
        {[] {
             std::string s;
             for (int i = 0; i < 16; ++i) s += "\xc3\xb1";
             return s;
         }(),
         [] {
             std::string s;
             for (int i = 0; i < 16; ++i) s += "\xc3\xb1";
             return s;
         }()},
        {[] {
             // Seventeen of them, 34 bytes, are one character over the limit.
             std::string s;
             for (int i = 0; i < 17; ++i) s += "\xc3\xb1";
             return s;
         }(),
         std::nullopt},
        {"Bo\x01"
         "b",
         std::nullopt},
        {"Bo\x7f"
         "b",
         std::nullopt},
        {"Bo\xc2\x85"
         "b",
         std::nullopt},
        {"\xff\xfe", std::nullopt},
        {"\xc3", std::nullopt},
        {"Darn it", "**** it"},
    };
    // The control character rows split their literals because a hex escape would swallow the
    // following b as another digit. C2 85 is a control character that takes two bytes in UTF-8, FF
    // FE can't occur in UTF-8 at all, and a lone C3 announces a second byte that never comes.
    for (const Case& c : cases) EXPECT_EQ(NicknameRules::Clean(c.typed), c.kept) << c.typed;
    ProfanityFilter::SetWordsForTests(std::nullopt);
}

class ProfileTest : public FlowTest {
protected:
    PopupController* Popups() { return PopupController::Instance(); }
    FirebaseServiceController* Firebase() { return FirebaseServiceController::Instance(); }
    // The text drawn in the bar, held apart from Data()->NickName(), so a rename has to be checked
    // in both.
    std::string Label() { return BattleInfo::Instance()->userName->text; }
};

TEST_F(ProfileTest, SignedOutTheProfileReadsDotsAndItsButtonsAreOff) {
    Boot();
    EXPECT_EQ(Label(), "...");
    ASSERT_TRUE(Click("UserInforBarButton"));
    auto* profile = WaitForPopup<UserInforPopup>();
    ASSERT_NE(profile, nullptr);
    RunSeconds(0.7);
    EXPECT_EQ(profile->uidText->text, "...");
    EXPECT_EQ(profile->nickNameText->text, "...");
    EXPECT_FALSE(Pressable("ChangeNicknameButton"));
    EXPECT_FALSE(profile->copyUidTextButton->button->interactable);
}

// Signed in here without a backend: the profile endpoint cannot be told, which is logged.
TEST_F(ProfileTest, TheFirstRenameIsFreeThenGemsPayAndARefusedNameChangesNothing) {
    Boot();
    // Assigning the user directly skips the sign-in flow, so the label has to be refreshed by hand
    // on the next line.
    Firebase()->firebaseUser = CloudUser{"uid-profile-1"};
    BattleInfo::Instance()->SetUserName();
    EXPECT_EQ(Label(), "User");
    ASSERT_TRUE(Click("UserInforBarButton"));
    RunSeconds(0.7);
    ASSERT_TRUE(Click("ChangeNicknameButton"));
    auto* rename = WaitForPopup<ChangeNicknamePopup>();
    ASSERT_NE(rename, nullptr);
    RunSeconds(0.7);
    // While the free rename is unused, the gem button is hidden, not merely disabled.
    EXPECT_FALSE(rename->changeByGemsButton->GetGameObject()->ActiveSelf());
    // Three spaces trim to nothing. The refusal leaves the popup open and the free rename unspent,
    // so the same popup takes the next two attempts.
    rename->nickNameInputField->SetText("   ");
    ASSERT_TRUE(Click("FreeChangeButton"));
    EXPECT_EQ(Data()->NickName(), "User") << "refused";
    // Turns true once the free rename has been used; a refused name must leave it false.
    EXPECT_FALSE(ChangeNicknamePopup::ChangeNickNameFirstTime());
    rename->nickNameInputField->SetText(std::string(17, 'x'));
    ASSERT_TRUE(Click("FreeChangeButton"));
    EXPECT_EQ(Data()->NickName(), "User") << "17 characters";
    rename->nickNameInputField->SetText("  Lane Hero  ");
    ASSERT_TRUE(Click("FreeChangeButton"));
    EXPECT_EQ(Data()->NickName(), "Lane Hero");
    EXPECT_EQ(Label(), "Lane Hero");
    EXPECT_TRUE(ChangeNicknamePopup::ChangeNickNameFirstTime());
    // Gives the popup time to go away, as the profile's button under it is pressed next and a new
    // popup is fetched.
    RunSeconds(0.6);

    // One gem below the price of 50, so that adding a single gem crosses the limit while the popup
    // is open.
    Data()->gem->SetQuantity(49);
    ASSERT_TRUE(Click("ChangeNicknameButton"));
    rename = WaitForPopup<ChangeNicknamePopup>();
    RunSeconds(0.7);
    EXPECT_FALSE(Pressable("FreeChangeButton")) << "the free rename is used";
    ChangeNicknameWithGemButton* paid = rename->changeByGemsButton.Get();
    EXPECT_EQ(paid->price, 50);
    EXPECT_FALSE(Pressable("ChangeByGemsButton")) << "49 gems";
    Data()->gem->Add(1);
    // The button picks up the new gem count in a frame, not inside Add.
    Frames(1);
    EXPECT_TRUE(Pressable("ChangeByGemsButton")) << "the gem count enables it live";
    // A control character is refused before any gems are taken, so the count stays at 50 for the
    // valid name that follows.
    rename->nickNameInputField->SetText("\x01");
    ASSERT_TRUE(Click("ChangeByGemsButton"));
    EXPECT_EQ(Data()->gem->Quantity(), 50) << "a refused name costs nothing";
    rename->nickNameInputField->SetText("Second");
    ASSERT_TRUE(Click("ChangeByGemsButton"));
    EXPECT_EQ(Data()->NickName(), "Second");
    // 50 gems less the price of 50.
    EXPECT_EQ(Data()->gem->Quantity(), 0);
    // Ends the signed-in state that was set by hand above.
    Firebase()->firebaseUser.reset();
}

}  // namespace
