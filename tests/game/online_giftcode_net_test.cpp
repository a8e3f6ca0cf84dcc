// Gift codes typed in the game against the services on an ephemeral port: the right code in any
// letter case unlocks its mail once, a used, expired or empty code says so, the test-device word
// copies the device id, the sixth wrong code asks to try later, and with the services gone
// nothing is entered. End to end by name: "lanebattle" unlocks the 300-coin mail.
#include "core/popups/PopupController.h"
#include "core/ui/UIController.h"
#include "core/utilities/Clipboard.h"
#include "flow_fixture.h"
#include "online/firebase/FirebaseServiceController.h"
#include "online/mail/GiftCodePopup.h"
#include "online/mail/MailBoxPopup.h"
#include "online/mail/MailItem.h"
#include "online/menu/MenuPopup.h"
#include "online/settings/SettingPopup.h"
#include "platform/device/DeviceInfo.h"
#include "support/CloudTestBackend.h"

namespace {

using nlohmann::json;

// Fixture that gives each test its own backend, started before the game boots against it. A test
// opens the popup, sends codes through Enter and then looks the mail up again by id, so both the
// message and the stored state are checked.
class GiftCodeFlowTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        backend = std::make_unique<CloudTestBackend>();
        // The services must already be running when a test boots, because BootOnline waits for
        // their remote config to arrive.
        backend->StartShipped();
    }
    void TearDown() override {
        // Torn down in the reverse order of SetUp: the backend first, then the base fixture's
        // game.
        backend.reset();
        FlowTest::TearDown();
    }
    // Returns void because ASSERT_TRUE can only be used in a function that returns nothing. Tests
    // call this in place of Boot, so no code is typed before the config has loaded.
    void BootOnline() {
        Boot();
        ASSERT_TRUE(CloudTestBackend::StepUntil(
            [] { return FirebaseServiceController::Instance()->RemoteConfigLoaded(); }));
        Frames(2);
    }
    PopupController* Popups() { return PopupController::Instance(); }
    // Types `code`, confirms, and waits for the services' answer; the message shown.
    std::string Enter(GiftCodePopup* popup, const std::string& code) {
        popup->giftCodeInputField->SetText(code);
        // The count is read before OnConfirm so that an answer shown inside that call is not
        // missed. Comparing counts and not texts also tells two equal messages in a row apart, as
        // with the repeated wrong codes below.
        const int before = UIController::Instance()->NotificationCount();
        popup->OnConfirm();
        // EXPECT and not ASSERT, since this helper returns a string. After a timeout the text
        // returned is that of an older notification.
        EXPECT_TRUE(CloudTestBackend::StepUntil(
            [&] { return UIController::Instance()->NotificationCount() > before; }));
        return UIController::Instance()->LastNotification().localizedString;
    }
    GiftCodePopup* OpenGiftCode() {
        auto* popup = Popups()->ShowPopup(Popups()->giftCodePopup);
        RunSeconds(0.7);
        return popup;
    }
    // The reference points into the live mailbox list, so a later change to the mail is seen
    // through it, but replacing the list leaves it dangling. The tests look the mail up afresh for
    // each check.
    const Mail& MailNamed(const std::string& id) {
        for (const Mail& m : Data()->mailboxData.mails)
            if (m.id == id) return m;
        // Static, so that the reference returned for an unknown id outlives the call; the test is
        // already marked as failed by then.
        static Mail none;
        ADD_FAILURE() << "no mail " << id;
        return none;
    }
    std::unique_ptr<CloudTestBackend> backend;
};

TEST_F(GiftCodeFlowTest, TheServicesDecideAndTheMailIsEnteredOnce) {
    BootOnline();
    GiftCodePopup* popup = OpenGiftCode();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(MailNamed("gift_welcome").Entered());
    // Mixed case here and lower case in the second try: the two count as one code, so the second
    // answer is "used" and not "incorrect".
    EXPECT_EQ(Enter(popup, "LaneBattle"), popup->correctCodeLocalizedString);
    EXPECT_TRUE(MailNamed("gift_welcome").Entered());
    // The key is built on gc_welcome, not on the mail's own id gift_welcome. The default of 0
    // makes a missing key fail the check.
    EXPECT_EQ(KeyValueStore::GetInt("gc_welcome_Entered", 0), 1) << "stored under the public id";
    EXPECT_EQ(Enter(popup, "lanebattle"), popup->codeUsedLocalizedString);
    EXPECT_EQ(Enter(popup, "nosuchcode"), popup->incorrectCodeLocalizedString);
    EXPECT_FALSE(MailNamed("gift_gems").Entered());

    // A code the services know whose mail has ended in this mailbox is not entered.
    for (Mail& m : Data()->mailboxData.mails)
        if (m.id == "gift_gems") m.timeEnd = "2020-01-01T00:00:00";
    // An ended mail gets the same text as an unknown code, so the locked state is checked as well.
    EXPECT_EQ(Enter(popup, "gemrain"), popup->incorrectCodeLocalizedString);
    EXPECT_FALSE(MailNamed("gift_gems").Entered());

    // Enter is not used here because it waits. The count must rise by exactly one within OnConfirm
    // itself, with no step in between for an answer to arrive.
    const int before = UIController::Instance()->NotificationCount();
    popup->giftCodeInputField->SetText("");
    popup->OnConfirm();
    EXPECT_EQ(UIController::Instance()->NotificationCount(), before + 1) << "no request for it";
    EXPECT_EQ(UIController::Instance()->LastNotification().localizedString,
              popup->nullInputTextLocalizedString);
}

TEST_F(GiftCodeFlowTest, TheTestDeviceWordCopiesTheIdAndTheSixthWrongCodeWaits) {
    BootOnline();
    GiftCodePopup* popup = OpenGiftCode();
    // Emptied first, so that an id left by an earlier copy cannot satisfy the check below.
    Clipboard::SetText("");
    EXPECT_EQ(Enter(popup, "PqrnmhkobuzlW"), popup->incorrectCodeLocalizedString);
    EXPECT_EQ(Clipboard::GetText(), DeviceInfo::DeviceUniqueIdentifier());
    // The test-device word was already the first wrong code, so four more, wrong1 to wrong4, make
    // five.
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(Enter(popup, "wrong" + std::to_string(i)), popup->incorrectCodeLocalizedString);
    // The sixth try is deliberately the right code: it is turned away too, and its mail stays
    // locked.
    EXPECT_EQ(Enter(popup, "lanebattle"), popup->tryLaterLocalizedString);
    EXPECT_FALSE(MailNamed("gift_welcome").Entered());
}

TEST_F(GiftCodeFlowTest, WithTheServicesGoneNothingIsEntered) {
    BootOnline();
    GiftCodePopup* popup = OpenGiftCode();
    // Stopped only after the boot and the opening of the popup, so the code's request is the one
    // that meets the dead server.
    backend->server->Stop();
    EXPECT_EQ(Enter(popup, "lanebattle"), Data()->noInternetLocalizedString);
    EXPECT_FALSE(MailNamed("gift_welcome").Entered());
}

TEST_F(GiftCodeFlowTest, LaneBattleUnlocksTheThreeHundredCoinMailPressedByName) {
    BootOnline();
    // The balance is read up front and compared as a difference, so the test does not depend on
    // the starting amount.
    const int64_t coins = Data()->coin->Quantity();
    ASSERT_TRUE(Click("MenuButton"));
    RunSeconds(0.7);
    ASSERT_TRUE(Click("MenuSettingButton"));
    RunSeconds(0.7);
    ASSERT_TRUE(Click("GiftCodeButton"));
    RunSeconds(0.7);
    auto* popup = WaitForPopup<GiftCodePopup>();
    ASSERT_NE(popup, nullptr);
    popup->giftCodeInputField->SetText("lanebattle");
    ASSERT_TRUE(Click("ConfirmButton"));
    // The button was pressed by name, without Enter, so the wait is on the mail's own state.
    ASSERT_TRUE(CloudTestBackend::StepUntil([&] { return MailNamed("gift_welcome").Entered(); }));
    popup->Close();
    RunSeconds(0.5);
    // Back to the menu, then the mailbox.
    for (const Ref<BigPopup>& p : Popups()->Stack())
        if (auto* settings = dynamic_cast<SettingPopup*>(p.Get())) settings->Close();
    RunSeconds(0.5);
    ASSERT_TRUE(Click("MenuMailBoxButton"));
    auto* box = WaitForPopup<MailBoxPopup>();
    ASSERT_NE(box, nullptr);
    RunSeconds(0.7);
    MailItem* gift = nullptr;
    for (const Ref<MailItem>& r : box->mailItems)
        if (r && r->mail.id == "gift_welcome") gift = r.Get();
    ASSERT_NE(gift, nullptr) << "the mail shows once its code is entered";
    EXPECT_EQ(gift->reward.CalculatedAmount(), 300);
    // Clicked through this row's own object, since a click by name could land on another mail's
    // button.
    ASSERT_TRUE(Input::ClickObject(gift->freeClaimButton->GetGameObject()));
    RunSeconds(1.5);
    EXPECT_EQ(Data()->coin->Quantity(), coins + 300);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
