// The menu's popups without a network: the settings' uid line and switches, the languages kept
// across runs, the rating's gift and store page, the update popup's link, the news once per run,
// the rating prompt once per install, and the cheat button only for a developer's test device.
#include "core/audio/AudioController.h"
#include "core/data/SaveSnapshot.h"
#include "core/popups/PopupController.h"
#include "engine/audio/Audio.h"
#include "engine/events/EventBus.h"
#include "engine/localization/Localization.h"
#include "engine/settings/RuntimeSettings.h"
#include "engine/ui/RectTransform.h"
#include "flow_fixture.h"
#include "online/firebase/FirebaseServiceController.h"
#include "online/menu/AppRatingPopup.h"
#include "online/menu/MenuPopup.h"
#include "online/menu/NewVersionNoticeItem.h"
#include "online/menu/NewVersionPopup.h"
#include "online/menu/UpdatePopup.h"
#include "online/profile/CheatPopup.h"
#include "online/settings/LanguageButton.h"
#include "online/settings/SettingComponent.h"
#include "online/settings/SettingPopup.h"
#include "platform/browser/UrlOpener.h"
#include "platform/device/DeviceInfo.h"

namespace {

// Fixture that swaps the link opener for one that records, so a test can read which addresses
// would have been opened, and that keeps the log text. Boot is left to each test, because several
// must store values or set switches before the game starts.
class MenuTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        auto opener = std::make_unique<RecordingUrlOpener>();
        // Ownership goes to UrlOpener on the next line, so this plain pointer is taken first and
        // is not for the fixture to delete.
        opened = opener.get();
        UrlOpener::Install(std::move(opener));
        Log::SetSink([this](LogLevel level, std::string_view line) {
            logged += std::string(line) + "\n";
            if (level == LogLevel::Error && line.find("Tovra") == std::string_view::npos &&
                line.find("Firebase dependencies") == std::string_view::npos)
                errors.emplace_back(line);
        });
    }
    // The opener and the developer switch are global and would otherwise carry over into the next
    // test. The recorded links are not to be read after this point.
    void TearDown() override {
        UrlOpener::Install(nullptr);
        RuntimeSettings::SetDeveloperMode(false);
        FlowTest::TearDown();
    }
    PopupController* Popups() { return PopupController::Instance(); }
    // The popup's type is deduced from the controller's field, so the test gets a typed pointer
    // without a cast. The frames run here let the popup start before it is checked.
    template <class T>
    T* Open(const PopupTemplate<T>& field) {
        T* popup = Popups()->ShowPopup(field);
        RunSeconds(0.7);
        return popup;
    }
    // Puts this device's own id on the list, which makes it a test device. Resetting deviceIdData
    // undoes it.
    void MakeTestDevice() {
        DeviceIdData list;
        list.deviceId = {DeviceInfo::DeviceUniqueIdentifier()};
        Data()->deviceIdData = list;
    }
    RecordingUrlOpener* opened = nullptr;
    std::string logged;
};

// A plain TEST without the fixture, since UidLine works on its argument alone. The limit is 15
// characters: of the 16 in the second line the final p is dropped and dots take its place.
TEST(SettingUid, FifteenCharactersShowWholeSixteenAreCutAndNoneIsDots) {
    EXPECT_EQ(SettingPopup::UidLine("abcdefghijklmno"), "UID: abcdefghijklmno");
    EXPECT_EQ(SettingPopup::UidLine("abcdefghijklmnop"), "UID: abcdefghijklmno...");
    EXPECT_EQ(SettingPopup::UidLine(""), "UID: ...");
    EXPECT_EQ(SettingPopup::UidLine("u1"), "UID: u1");
}

TEST_F(MenuTest, SignedOutTheSettingsOfferSignInAndNoUidToCopy) {
    Boot();
    SettingPopup* settings = Open(Popups()->settingPopup);
    ASSERT_NE(settings, nullptr);
    // The same text that UidLine gives for an empty uid; the copy button is disabled with it.
    EXPECT_EQ(settings->uidText->text, "UID: ...");
    EXPECT_FALSE(settings->copyUidTextButton->button->interactable);
    EXPECT_TRUE(settings->signInButton->ActiveSelf());
    EXPECT_FALSE(settings->signOutButton->ActiveSelf());
    EXPECT_FALSE(settings->deleteAccountButton->ActiveSelf());
    EXPECT_FALSE(settings->cheatButton->ActiveSelf());
}

TEST_F(MenuTest, ASwitchStoredAtTwoReadsOffAndTurnsOnAtTheNextClick) {
    // Stored before Boot so that the game starts with these values. Only 1 reads as on, so the 2
    // shows as off, and the click stores 1.
    KeyValueStore::SetInt("Sound", 2);
    KeyValueStore::SetInt("Music", 1);
    Boot();
    SettingPopup* settings = Open(Popups()->settingPopup);
    ASSERT_NE(settings, nullptr);
    auto* sound = Input::FindUIObject("Switch_Sound")->GetComponent<SettingComponent>();
    EXPECT_FALSE(sound->Value());
    EXPECT_TRUE(sound->offObject->ActiveSelf());
    ASSERT_TRUE(Click("Switch_Sound"));
    EXPECT_EQ(KeyValueStore::GetInt("Sound", 0), 1);
    EXPECT_TRUE(sound->onObject->ActiveSelf());
    ASSERT_TRUE(Click("Switch_Music"));
    // The default of 1 differs from the expected 0, so a missing key fails the check.
    EXPECT_EQ(KeyValueStore::GetInt("Music", 1), 0);
    // The switch must reach the playing source at once, not only the stored value.
    EXPECT_TRUE(AudioController::Instance()->musicSource->Mute());
    ASSERT_TRUE(Click("Switch_Music"));
    EXPECT_FALSE(AudioController::Instance()->musicSource->Mute());
}

TEST_F(MenuTest, TheChosenLanguageIsKeptBesideTheSaveAndComesBack) {
    Boot();
    Open(Popups()->settingPopup);
    ASSERT_TRUE(Click("LanguagesButton"));
    int announced = 0;
    // The listener holds a reference to a local counter, so it is removed by its token right after
    // the click, before the further language switches below.
    const uint64_t token =
        EventBus::StartListening("OnChangeLanguage", [&announced] { ++announced; });
    ASSERT_TRUE(Click("LanguageButton_Spanish"));
    EventBus::StopListening("OnChangeLanguage", token);
    EXPECT_EQ(announced, 1) << "the listeners hear of a switch once";
    EXPECT_EQ(Localization::CurrentLanguage(), "Spanish");
    // The name of the language could change without its texts, so one translated entry is checked
    // as well.
    EXPECT_EQ(Localization::Translate("Menu/Mailbox"), "Buzón");
    EXPECT_EQ(KeyValueStore::GetString(LanguageButton::kLanguageKey, ""), "Spanish");
    auto json = Data()->DataToJson();
    ASSERT_TRUE(json);
    EXPECT_EQ(json->find("Current_Language"), std::string::npos) << "never in the cloud save";

    // Stands in for a new run that starts in English. The stored key still says Spanish, so
    // setting the language this way does not overwrite the player's choice.
    Localization::SetCurrentLanguage("English");
    LanguageButton::RestoreSavedLanguage();
    EXPECT_EQ(Localization::CurrentLanguage(), "Spanish");
    KeyValueStore::SetString(LanguageButton::kLanguageKey, "Klingon");
    // English is set again first, so that a restore which did change the language would be
    // noticed.
    Localization::SetCurrentLanguage("English");
    LanguageButton::RestoreSavedLanguage();
    EXPECT_EQ(Localization::CurrentLanguage(), "English") << "an unknown language is ignored";
}

TEST_F(MenuTest, OneStarPaysFortyGemsOnceAndFiveStarsOpenTheStorePage) {
    Boot();
    const int64_t gems = Data()->gem->Quantity();
    AppRatingPopup* rating = Open(Popups()->appRatingPopup);
    ASSERT_NE(rating, nullptr);
    EXPECT_TRUE(rating->giftBadge->ActiveSelf());
    ASSERT_TRUE(Click("StarButton_1"));
    // The gift is checked after 1.2 seconds of play, not straight after the press.
    RunSeconds(1.2);
    EXPECT_EQ(Data()->gem->Quantity(), gems + 40);
    EXPECT_TRUE(AppRatingPopup::RatingFirstTime());
    EXPECT_TRUE(opened->Opened().empty()) << "one star does not open the store";

    // Opened a second time after the gift was paid, so the badge that promised it must be gone.
    rating = Open(Popups()->appRatingPopup);
    EXPECT_FALSE(rating->giftBadge->ActiveSelf());
    ASSERT_TRUE(Click("StarButton_5"));
    // The click itself still lands, which is why it is asserted; what must not follow is a second
    // link, and the list below holds exactly one.
    ASSERT_TRUE(Click("StarButton_4")) << "the press after the first is ignored";
    RunSeconds(1.2);
    EXPECT_EQ(Data()->gem->Quantity(), gems + 40) << "once per install";
    EXPECT_EQ(opened->Opened(),
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=" +
                                       DeviceInfo::PackageName()});
}

TEST_F(MenuTest, TheUpdatePopupFreezesTheGameAndOpensTheStoreOverHttps) {
    Boot();
    UpdatePopup* update = Open(Popups()->updatePopup);
    ASSERT_NE(update, nullptr);
    // The game's time stands still while the popup is open.
    EXPECT_EQ(Time::TimeScale(), 0);
    ASSERT_TRUE(Click("UpdateButton"));
    // Asserted, because the next lines read element 0.
    ASSERT_EQ(opened->Opened().size(), 1u);
    EXPECT_EQ(opened->Opened()[0].rfind("https://", 0), 0u);
    EXPECT_EQ(opened->Opened()[0].find("market:"), std::string::npos);
    // Other schemes are handed straight to the opener. It must return false and record nothing, so
    // the count stays at 1.
    for (const char* refused : {"market://details?id=x", "javascript:alert(1)", "file:///etc"})
        EXPECT_FALSE(UrlOpener::Current().Open(refused)) << refused;
    EXPECT_EQ(opened->Opened().size(), 1u);
}

TEST_F(MenuTest, TheNewsOpensOncePerRunAndItsEntriesCountAsSeenWhenItCloses) {
    // Set before Boot: this test needs the news that opens by itself at startup, so the fixture
    // must not close it.
    closeStartupNotices = false;
    Boot();
    auto* news = WaitForPopup<NewVersionPopup>(1);
    ASSERT_NE(news, nullptr) << "on the first home screen of the run";
    ASSERT_FALSE(news->newVersionNoticeItems.empty());
    for (const Ref<NewVersionNoticeItem>& item : news->newVersionNoticeItems) {
        // Being on show and expanded does not yet count as seen; that comes when the popup closes.
        EXPECT_FALSE(item->Viewed());
        EXPECT_TRUE(item->details->ActiveSelf()) << "unseen entries open by themselves";
    }
    EXPECT_TRUE(Screen()->menuNoticeIcon->ActiveSelf());
    ASSERT_TRUE(Click("MoreInforButton"));
    ASSERT_EQ(opened->Opened().size(), 1u);
    EXPECT_EQ(opened->Opened()[0].rfind("https://", 0), 0u);
    // A collapsed entry takes only its title row's height in the list, an expanded one all.
    NewVersionNoticeItem* first = news->newVersionNoticeItems.front().Get();
    // Reads the size afresh at each call, so the same lambda serves before and after the entry is
    // collapsed.
    const auto height = [first] {
        return first->GetGameObject()->GetComponent<RectTransform>()->SizeDelta().y;
    };
    EXPECT_EQ(height(), first->expandedHeight);
    // Closes this one entry, not the popup around it.
    first->Close();
    RunSeconds(0.5);
    EXPECT_FALSE(first->details->ActiveSelf());
    EXPECT_EQ(height(), first->collapsedHeight);
    EXPECT_LT(first->collapsedHeight, first->expandedHeight);
    first->Open();
    RunSeconds(0.2);
    EXPECT_EQ(height(), first->expandedHeight);
    news->Close();
    RunSeconds(0.5);
    // Read from the controller's own popup and not through news, whose object may be gone once its
    // close is over.
    for (const Ref<NewVersionNoticeItem>& item :
         Popups()->newVersionPopup.Get()->newVersionNoticeItems)
        EXPECT_TRUE(item->Viewed());
    // Asked for directly, a second time in the same run; no popup may appear even so.
    Screen()->ShowNewVersionPopup();
    Frames(2);
    EXPECT_EQ(FindObjectOfType<NewVersionPopup>(), nullptr) << "once per run";
}

// Leaving the news uncovers the menu at once, while the news still plays its close: the badges
// already know that the news has been seen.
TEST_F(MenuTest, LeavingTheNewsClearsItsBadgesBeforeItsCloseIsOver) {
    // With the rating marked as given and the mails cleared below, the news is the sole cause left
    // for a badge, so a badge that goes out can be put down to the news.
    KeyValueStore::SetInt("FirstTimeRate", 1);
    Boot();
    // The news is the only thing left to see.
    Data()->mailboxData.mails.clear();
    // The mails were cleared directly in the data, so the icon is refreshed by hand before it is
    // read.
    Screen()->UpdateMenuNoticeIcon();
    EXPECT_TRUE(Screen()->menuNoticeIcon->ActiveSelf());
    ASSERT_TRUE(Click("MenuButton"));
    auto* menu = WaitForPopup<MenuPopup>(1);
    ASSERT_NE(menu, nullptr);
    RunSeconds(0.7);
    EXPECT_TRUE(menu->newVersionNoticeIcon->ActiveSelf());
    ASSERT_TRUE(Click("MenuNewsButton"));
    auto* news = WaitForPopup<NewVersionPopup>(1);
    ASSERT_NE(news, nullptr);
    RunSeconds(0.7);
    news->Close();
    // A single frame, because the test is about the time while the close still plays. A longer
    // wait would reach the end of the close and miss that stretch.
    Frames(1);
    ASSERT_TRUE(news->isClosing) << "still closing";
    // The menu must be uncovered already; otherwise the player could not see the badge checked
    // next.
    ASSERT_TRUE(menu->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(menu->newVersionNoticeIcon->ActiveSelf());
    EXPECT_FALSE(Screen()->menuNoticeIcon->ActiveSelf());
    // Once the close is over the badges are checked again: its end must not bring them back.
    RunSeconds(0.5);
    EXPECT_EQ(FindObjectOfType<NewVersionPopup>(), nullptr);
    EXPECT_FALSE(menu->newVersionNoticeIcon->ActiveSelf());
    EXPECT_FALSE(Screen()->menuNoticeIcon->ActiveSelf());
}

TEST_F(MenuTest, TheRatingPromptOpensOnceAfterItsTutorialForAPlayerWhoHasNotRated) {
    closeStartupNotices = false;
    // The prompt waits for this tutorial, so it is stored as completed before the boot.
    KeyValueStore::SetInt("Tutorial_Exchange_Gems_For_Coins_Pack_Completed", 1);
    Boot();
    // Whatever opened at startup is cleared away to give the prompt its turn; the stored mark then
    // tells that it was shown.
    Popups()->DisableAllPopup();
    Frames(2);
    EXPECT_EQ(KeyValueStore::GetInt("Showed_App_Rating_Popup", 0), 1);
    // A second run. Both keys are written again after it, so this half does not depend on what
    // Restart keeps.
    Restart();
    KeyValueStore::SetInt("Tutorial_Exchange_Gems_For_Coins_Pack_Completed", 1);
    KeyValueStore::SetInt("Showed_App_Rating_Popup", 1);
    closeStartupNotices = true;
    Boot();
    EXPECT_EQ(FindObjectOfType<AppRatingPopup>(), nullptr);
}

TEST_F(MenuTest, TheCheatButtonNeedsTheDeveloperSwitchOnATestDevice) {
    Boot();
    // All four combinations of the two conditions; only both together show the button.
    struct Case {
        bool developer, testDevice, shown;
    } cases[] = {
        {false, false, false}, {true, false, false}, {false, true, false}, {true, true, true}};
    for (const Case& c : cases) {
        // Both conditions are set before the popup is opened, and it is opened anew for each row.
        RuntimeSettings::SetDeveloperMode(c.developer);
        if (c.testDevice)
            MakeTestDevice();
        else
            Data()->deviceIdData.reset();
        SettingPopup* settings = Open(Popups()->settingPopup);
        EXPECT_EQ(settings->cheatButton->ActiveSelf(), c.shown) << c.developer << c.testDevice;
        settings->Close();
        RunSeconds(0.5);
    }
    // Opened another way, the panel says so and goes at once.
    RuntimeSettings::SetDeveloperMode(false);
    Popups()->ShowPopup(Popups()->cheatPopup);
    RunSeconds(0.6);
    EXPECT_EQ(FindObjectOfType<CheatPopup>(), nullptr);
    // The refusal must also leave a line in the log.
    EXPECT_NE(logged.find("cheat panel: refused"), std::string::npos);
}

TEST_F(MenuTest, TheCheatPanelChecksItsNumbers) {
    // The switch is on and the device listed before the panel opens, since it would otherwise
    // refuse and close.
    RuntimeSettings::SetDeveloperMode(true);
    Boot();
    MakeTestDevice();
    CheatPopup* cheat = Open(Popups()->cheatPopup);
    ASSERT_NE(cheat, nullptr);
    // Valid ids run from 0 to count - 1, so -1 and count lie just outside either end; "x" and the
    // empty text are not numbers at all.
    const int count = static_cast<int>(Data()->items.size());
    for (const std::string& index :
         {std::string("-1"), std::to_string(count), std::string("x"), std::string("")}) {
        // Changing the text is enough to refresh the quantity line; nothing is confirmed here.
        cheat->itemIdInputField->SetText(index);
        EXPECT_EQ(cheat->currentItemQuantityText->text, "Incorrect item id") << index;
    }
    // The coin's place in the list is looked up by identity, so the test does not rely on the
    // order of the items.
    int coinIndex = 0;
    for (int i = 0; i < count; ++i)
        if (Data()->items[i] == Data()->coin) coinIndex = i;
    cheat->itemIdInputField->SetText(std::to_string(coinIndex));
    const int64_t coins = Data()->coin->Quantity();
    EXPECT_EQ(cheat->currentItemQuantityText->text, "Current Quantity: " + std::to_string(coins));
    // An amount of 0 leaves the balance alone. The steps after it add 500 and take 200 away, which
    // makes the 300 checked below.
    cheat->itemAmountInputField->SetText("0");
    cheat->OnCheatItem();
    EXPECT_EQ(Data()->coin->Quantity(), coins);
    cheat->itemAmountInputField->SetText("500");
    cheat->OnCheatItem();
    cheat->itemAmountInputField->SetText("-200");
    cheat->OnCheatItem();
    EXPECT_EQ(Data()->coin->Quantity(), coins + 300);

    // An unknown age id leaves the current age as it was, at 0.
    cheat->ageInputField->SetText("99");
    cheat->OnCheatAge();
    EXPECT_EQ(Data()->CurrentAge(), 0) << "no age has that id";
    // The accepted case beside it: battle id 1 becomes the current battle index.
    cheat->battleIdInputField->SetText("1");
    cheat->OnCheatBattleId();
    EXPECT_EQ(Data()->CurrentBattleIndex(), 1);
}

}  // namespace
