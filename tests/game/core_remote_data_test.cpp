// Remote-configured data: the version rule of the update check, the mails' stored flags, the
// play-progress gates matched by id, the test-device list, and the loaders' fallbacks.
#include <fstream>

#include "core/data/DataController.h"
#include "core/remote/InAppUpdateController.h"
#include "core/remote/MailboxData.h"
#include "core/remote/RemoteText.h"
#include "core/unlock/UnlockCondition.h"
#include "engine/core/Application.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/DeviceClock.h"
#include "online/menu/UpdatePopup.h"
#include "platform/device/DeviceInfo.h"
#include "support/GameTest.h"

namespace {

// Runs each test against a temporary content root whose remote texts the test writes itself, and
// collects the log lines so that tests can check what was reported.
class RemoteDataTest : public GameTest {
protected:
    std::filesystem::path root;
    std::vector<std::string> logged;
    void SetUp() override {
        GameTest::SetUp();
        // The process id in the name keeps test processes that run at the same time out of each
        // other's directory.
        root =
            std::filesystem::temp_directory_path() / ("lane-remote-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "remote");
        std::ofstream(root / ".content-root");
        // The scene is loaded before the root is switched, because the temporary root holds no
        // scene content, only a remote folder.
        ASSERT_TRUE(SceneManager::LoadScene("Loading"));
        Engine::Step(kFrame);
        Content::SetRoot(root);
        // Installed last, so the lines from loading the scene are not collected and a test can
        // expect an empty list.
        Log::SetSink([this](LogLevel, std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to go before the fixture does. The pinned
        // clock and the content root are global too and would otherwise leak into the next test.
        Log::SetSink({});
        DeviceClock::Release();
        Content::SetRoot({});
        std::filesystem::remove_all(root);
        GameTest::TearDown();
    }
    // Replaces the whole text of a key. The temporary stream closes at the end of the statement,
    // so the text is on disk before the next load reads it.
    void BuiltIn(const std::string& key, const std::string& text) {
        std::ofstream(root / "remote" / (key + ".txt")) << text;
    }
    bool Logged(const std::string& text) const {
        for (const auto& line : logged)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(RemoteDataTest, AVersionIsNewerPartByPartWithMissingPartsAsZero) {
    struct Case {
        const char* config;
        const char* current;
        bool newer;
    } cases[] = {
        {"1.4.2", "1.4.1", true}, {"1.10", "1.9.9", true},  {"2", "1.99", true},
        {"1.4", "1.4.0", false},  {"1.4.0.1", "1.4", true}, {"1.4.1", "1.4.1", false},
        {"1.3.9", "1.4", false},  {"1.x", "1.0", false},    {"", "1.0", false},
        {"1..2", "1.0", false},   {"1.5", "abc", false},    {" 2.0", "1.0", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InAppUpdateController::HasNewerVersion(c.config, c.current), c.newer)
            << c.config << " vs " << c.current;
}

TEST_F(RemoteDataTest, OnlyAForcedNewerVersionAsksForTheUpdate) {
    Application::SetVersion("1.2.0");
    auto* update = InAppUpdateController::Instance();
    ASSERT_NE(update, nullptr);
    BuiltIn("app_update_infor", R"({"force": true, "configVersion": "1.2.0"})");
    update->CheckForUpdate();
    // Shows that the record was read, so the missing popup comes from the version rule and not
    // from a text that failed to load.
    ASSERT_TRUE(update->appUpdateInfo);
    EXPECT_EQ(FindObjectOfType<UpdatePopup>(), nullptr) << "the app's own version is not newer";
    // The opposite half of the condition: far newer, but not forced, and so still no popup.
    BuiltIn("app_update_infor", R"({"force": false, "configVersion": "9.0"})");
    update->CheckForUpdate();
    EXPECT_EQ(FindObjectOfType<UpdatePopup>(), nullptr);
    // 1.3 is newer than 1.2.0 in its second part and the update is forced, so both conditions
    // hold. The popup exists as soon as the call returns, without an engine step.
    BuiltIn("app_update_infor", R"({"force": true, "configVersion": "1.3"})");
    update->CheckForUpdate();
    EXPECT_NE(FindObjectOfType<UpdatePopup>(), nullptr) << "the update popup opens";
}

TEST_F(RemoteDataTest, APermanentMailReturnsTheDayAfterItsClaimAWindowedOneNever) {
    DeviceClock::PinLocal(DateTime(2026, 3, 9, 15, 0, 0));
    Mail daily;
    daily.id = "daily";
    Mail windowed;
    windowed.id = "welcome";
    // A start and an end make this mail a windowed one. The daily mail has neither and is
    // therefore permanent.
    windowed.timeStart = "2025-01-01T00:00:00";
    windowed.timeEnd = "2035-01-01T00:00:00";
    for (Mail* mail : {&daily, &windowed}) {
        EXPECT_FALSE(mail->Claimed());
        mail->SetClaimed(true);
        mail->SetDeleted(true);
    }
    // What is kept is the midnight after the claim, not its moment: claimed at 15:00 on 9 March,
    // the mail returns at 00:00 on 10 March.
    EXPECT_EQ(daily.TimeClaim(), DateTime(2026, 3, 10));
    DeviceClock::PinLocal(DateTime(2026, 3, 9, 23, 59, 59));
    // One second before midnight the claim still holds. At midnight exactly it is gone, and the
    // deleted mark goes with it, so the mail shows up again.
    EXPECT_TRUE(daily.Claimed());
    DeviceClock::PinLocal(DateTime(2026, 3, 10, 0, 0, 0));
    EXPECT_FALSE(daily.Claimed());
    EXPECT_FALSE(daily.Deleted());
    // The windowed mail's marks do not expire with the day, so its reward can be claimed once
    // only.
    EXPECT_TRUE(windowed.Claimed());
    EXPECT_TRUE(windowed.Deleted());

    // A mail without a code counts as entered and stores nothing for it.
    EXPECT_TRUE(daily.Entered());
    Mail coded;
    coded.giftCode = "SPRING";
    EXPECT_FALSE(coded.Entered());
    coded.SetEntered(true);
    // The key is built from the gift code and not from the mail's id, which is empty here.
    EXPECT_EQ(KeyValueStore::GetInt("SPRING_Entered"), 1);
    EXPECT_TRUE(coded.Entered());
}

TEST_F(RemoteDataTest, PlayProgressGatesTakeTheFirstEntryWithTheirId) {
    PlayProgressUnlockCondition twinA, twinB, alone;
    // Two conditions share one id, and both must receive the values of the first matching entry.
    // The second entry's count of 9 is never used.
    twinA.id = twinB.id = "Shop_Screen";
    alone.id = "Cards_Screen";
    alone.battlePlayCount = 2;
    DataController* data = DataController::Instance();
    data->playProgressUnlockConditions = {&twinA, &twinB, &alone};
    BuiltIn("play_progress_unlock_condition_data",
            R"({"data": [{"id": "Shop_Screen", "timelineId": 1, "ageId": 2, "battlePlayCount": 3},
                         {"id": "Shop_Screen", "battlePlayCount": 9},
                         {"id": "Nobody", "battlePlayCount": 7}]})");
    data->LoadPlayProgressUnlockConditionsData();
    for (auto* c : {&twinA, &twinB}) {
        EXPECT_EQ(c->timelineId, 1);
        EXPECT_EQ(c->ageId, 2);
        EXPECT_EQ(c->battlePlayCount, 3);
    }
    EXPECT_EQ(alone.battlePlayCount, 2) << "no entry: the editor's value stays";

    // Text without the list, or no text: nothing changes, and nothing is logged as an error.
    for (const char* text : {R"({"other": []})", ""}) {
        BuiltIn("play_progress_unlock_condition_data", text);
        data->LoadPlayProgressUnlockConditionsData();
        EXPECT_EQ(twinA.battlePlayCount, 3) << text;
    }
    // The sink takes lines of every level, so this also rules out warnings. Absent settings are an
    // ordinary case.
    EXPECT_TRUE(logged.empty());
    // The list points at the local conditions above while the controller outlives this function,
    // so it is emptied before they go out of scope.
    data->playProgressUnlockConditions.clear();
}

// The id has to match exactly. The row that adds a space after this device's id is refused, and in
// the last row the id is found although it is not first in the list.
TEST_F(RemoteDataTest, OnlyAListedDeviceIsATestUser) {
    DataController* data = DataController::Instance();
    std::string me = DeviceInfo::DeviceUniqueIdentifier();
    ASSERT_FALSE(me.empty());
    struct Case {
        std::string text;
        bool testUser;
    } cases[] = {
        {"", false},
        {R"({"other": ["x"]})", false},
        {R"({"deviceId": ["someone-else"]})", false},
        {R"({"deviceId": [")" + me + R"( "]})", false},
        {R"({"deviceId": ["x", ")" + me + R"("]})", true},
    };
    for (const auto& c : cases) {
        // Drops the record of the previous row, so that a text which yields none cannot pass or
        // fail on an older list.
        data->deviceIdData.reset();
        BuiltIn("deviceid_data", c.text);
        data->LoadDeviceIdData();
        EXPECT_EQ(data->IsTestUser(), c.testUser) << c.text;
    }
}

TEST_F(RemoteDataTest, ATextThatDoesNotReadNamesItsKeyAndKeepsTheValues) {
    DataController* data = DataController::Instance();
    BuiltIn("mail_box_and_gift_code_data",
            R"({"mails": [{"id": "m1", "reward": {"id": "Gem", "amount": 20},
                           "wayToReceiveReward": "Normal"}]})");
    data->LoadMailboxData();
    ASSERT_EQ(data->mailboxData.mails.size(), 1u);
    EXPECT_EQ(data->mailboxData.mails[0].reward.amount, 20);
    EXPECT_EQ(data->mailboxData.mails[0].WayToReceive(), WayToReceiveReward::Normal);

    // Two ways to be unreadable: text that is not JSON, and valid JSON that is a list where an
    // object is expected.
    for (const char* bad : {"{not json", "[1, 2]"}) {
        BuiltIn("mail_box_and_gift_code_data", bad);
        // Cleared for each text, so the line found below belongs to this load and not to the one
        // before.
        logged.clear();
        data->LoadMailboxData();
        EXPECT_TRUE(Logged("mail_box_and_gift_code_data: the remote text")) << bad;
        // The mail from the good load survives, so a broken remote text leaves the player with the
        // last values that could be read.
        EXPECT_EQ(data->mailboxData.mails.size(), 1u) << "kept: " << bad;
    }
}

TEST_F(RemoteDataTest, TheShippedTextsReadAsTheirRecordsAndTheSeedServesThem) {
    // Leaves the temporary root for the shipped content. TearDown still resets the root and
    // deletes only the temporary directory.
    Content::SetRoot(std::filesystem::path(LANE_SOURCE_DIR) / "content");
    auto mailbox = RemoteText::Load<MailboxData>(
        "mail_box_and_gift_code_data", RemoteText::BuiltIn("mail_box_and_gift_code_data"));
    ASSERT_TRUE(mailbox);
    ASSERT_EQ(mailbox->mails.size(), 5u);
    EXPECT_TRUE(mailbox->mails[0].IsPermanent());
    EXPECT_EQ(mailbox->mails[2].WayToReceive(), WayToReceiveReward::Ads);
    // A gift-code mail names the public id the services answer, never a code.
    for (const auto& mail : mailbox->mails)
        EXPECT_TRUE(mail.giftCode.empty() || mail.giftCode.rfind("gc_", 0) == 0) << mail.id;
    auto gates = RemoteText::Load<PlayProgressUnlockConditionDatas>(
        "play_progress_unlock_condition_data",
        RemoteText::BuiltIn("play_progress_unlock_condition_data"));
    ASSERT_TRUE(gates);
    EXPECT_EQ(gates->data.size(), 6u);

    // The services' seed holds the same texts, so a run with the services reads what a run
    // without them reads, the event windows among them.
    auto seed = Content::ReadJson("services/seed.json");
    ASSERT_TRUE(seed);
    const auto& values = (*seed)["cloud"]["remoteConfig"]["values"];
    // Goes from files to seed: each remote file's name without its extension must be a key there.
    // Both sides are compared as parsed JSON, so spacing and the order of object keys do not
    // matter. Keys that only the seed has are not checked by this loop.
    for (const auto& entry : std::filesystem::directory_iterator(Content::Root() / "remote")) {
        std::string key = entry.path().stem().string();
        ASSERT_TRUE(values.contains(key)) << key;
        EXPECT_EQ(values[key], nlohmann::json::parse(RemoteText::BuiltIn(key))) << key;
    }
    // These settings are the strings "true" and "false", not JSON booleans. A missing flag reads
    // as empty text and fails the comparison.
    for (const char* flag : {"use_discount_no_ads_pack", "use_old_ad_reward_unit_id"})
        EXPECT_EQ(values.value(flag, ""), "false") << flag;
    // The world chat is on in the shipped services.
    EXPECT_EQ(values.value("enable_online_chat_btn", ""), "true");
}

}  // namespace
