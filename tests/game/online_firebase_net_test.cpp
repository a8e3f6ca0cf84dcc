// The cloud service controller's start-up against the cloud backend on loopback: one
// remote-config-loaded event per run whatever the backend does, the readiness signals, the
// log lines, the values the listeners read, and the readers' fallbacks.
#include <fstream>

#include "core/data/DataController.h"
#include "core/remote/RemoteText.h"
#include "online/analytics/TovraController.h"
#include "online/firebase/FirebaseServiceController.h"
#include "platform/cloud/CloudRemoteConfig.h"
#include "platform/device/DeviceInfo.h"
#include "progression/items/Resource.h"
#include "sdk/TovraCore.h"
#include "support/CloudTestBackend.h"
#include "support/GameTest.h"

namespace {

using nlohmann::json;

// Starts the controller with the "Loading" scene and records what its two signals and the log say.
// The backend object exists from SetUp on, but each test decides when its server starts.
class FirebaseStartupTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        backend = std::make_unique<CloudTestBackend>();
        // The sink holds a pointer to this fixture, so TearDown has to take it away before the
        // fixture is destroyed.
        Log::SetSink([this](LogLevel, std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override {
        Log::SetSink({});
        backend.reset();
        GameTest::TearDown();
    }

    // Loads "Loading" (where the controller lives) and counts its signals until the event
    // has been raised and a few frames more have passed.
    void RunStartup(double limit = 10) {
        // Loading the scene creates the controller, and the listeners are added before the first
        // frame is stepped, so an early signal is not missed.
        ASSERT_TRUE(SceneManager::LoadScene("Loading"));
        firebase = FirebaseServiceController::Instance();
        ASSERT_NE(firebase, nullptr);
        firebase->OnFirebaseReady.Add([this] {
            ++ready;
            // Read inside the listener on purpose: it keeps the text active at that very moment,
            // which may change by the time the event for the loaded config comes.
            atReady = firebase->GetMailboxData();
        });
        firebase->onFireBaseRemoteConfigLoad.Add([this] {
            ++loaded;
            atLoad = firebase->GetMailboxData();
        });
        ASSERT_TRUE(CloudTestBackend::StepUntil([this] { return loaded > 0; }, limit));
        // The extra frames give a second event the chance to show up in the counter.
        for (int i = 0; i < 10; ++i) Engine::Step(kFrame);
    }
    bool Logged(const std::string& text) const {
        for (const auto& line : logged)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    void SetRemote(const json& values) {
        ASSERT_EQ(backend->PutJson("/__admin/cloud/remote-config", {{"values", values}}), 200);
    }
    void AddFault(const json& fault) {
        auto r = backend->Raw()->Post("/__admin/faults", fault.dump(), "application/json");
        ASSERT_TRUE(r && r->status == 200);
    }
    // A new run of the app on the same device and data folder.
    void NextRun() {
        // Ends the objects, listeners and cloud app of the last run but leaves the backend and the
        // data on disk. The controller's pointer is stale from here until RunStartup fetches it
        // again.
        Engine::Reset();
        EventBus::Clear();
        CloudApp::Reset();
        GameScenes::Register();
        ready = loaded = 0;
        atReady.clear();
        atLoad.clear();
        logged.clear();
    }

    std::unique_ptr<CloudTestBackend> backend;
    FirebaseServiceController* firebase = nullptr;
    int ready = 0, loaded = 0;
    std::string atReady, atLoad;
    std::vector<std::string> logged;
};

const char* kRemoteMail = R"({"mails":[{"id":"remote"}]})";

// Each case is a full run of its own: set up the backend and its fault, start, check the signals
// and the log, then clear away what the run left.
TEST_F(FirebaseStartupTest, EveryStartRaisesTheEventOnceAndSaysHowTheFetchWent) {
    struct Case {
        const char* name;
        // Without a backend the config event still comes, from the built-in texts, but the ready
        // signal does not.
        bool backend;
        json fault;
        int ready;
        std::vector<const char*> lines;
        bool remoteValue;
    } cases[] = {
        {"no backend",
         false,
         nullptr,
         0,
         {"Could not resolve all Firebase dependencies: UnavailableOther"},
         false},
        {"success",
         true,
         nullptr,
         1,
         {"Remote config ready!", "Fetching data...", "Fetch completed successfully!",
          "Remote data loaded and ready (last fetch time "},
         true},
        {"500",
         true,
         {{"path", "/cloud/v1/remote-config"}, {"status", 500}},
         1,
         {"Fetch encountered an error.", "Fetch failed for unknown reason"},
         false},
        {"dropped",
         true,
         {{"path", "/cloud/v1/remote-config"}, {"drop", true}},
         1,
         {"Fetch encountered an error."},
         false},
        {"429",
         true,
         {{"path", "/cloud/v1/remote-config"},
          {"status", 429},
          {"body", {{"throttledUntil", "2030-01-01T00:00:00.000000+00:00"}}}},
         1,
         {"Fetch throttled until 2030-01-01 00:00:00"},
         false},
        {"slow",
         true,
         {{"path", "/cloud/v1/remote-config"}, {"delayMs", 3000}},
         1,
         {"Fetch encountered an error."},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.backend) {
            backend->Start();
            // The settings are read after the server has started and just one member is changed,
            // so the rest, such as where the services are, stays as the start left it.
            CloudSettings settings = CloudApp::Settings();
            // Half a second is shorter than the 3000 ms delay of the "slow" case, which therefore
            // ends as a timeout.
            settings.fetchTimeoutSeconds = 0.5;
            CloudApp::SetSettingsForTests(settings);
            CloudApp::Reset();
            // The value is set in the failing cases too, so reading the built-in text there shows
            // that the fetch brought nothing.
            SetRemote({{"mail_box_and_gift_code_data", kRemoteMail}});
            if (!c.fault.is_null()) AddFault(c.fault);
        } else {
            CloudTestBackend::PointAt("");
        }
        RunStartup();
        EXPECT_EQ(loaded, 1);
        EXPECT_EQ(ready, c.ready);
        EXPECT_EQ(firebase->IsFirebaseReady(), c.ready == 1);
        for (const char* line : c.lines) EXPECT_TRUE(Logged(line)) << line;
        // The listeners read what is active when the event comes: the fetched value after a
        // good fetch, else the built-in text.
        EXPECT_EQ(atLoad == kRemoteMail, c.remoteValue) << atLoad;
        // Guards the comparison above, which an empty text would also pass in the cases without a
        // remote value.
        EXPECT_FALSE(atLoad.empty());

        // Nothing raises it again in the run.
        for (int i = 0; i < 30; ++i) Engine::Step(kFrame);
        EXPECT_EQ(loaded, 1);
        // In the first case no server was started, so there may be nothing to stop.
        if (backend->server) backend->server->Stop();
        backend->server.reset();
        CloudApp::SetSettingsForTests(std::nullopt);
        NextRun();
        // Removed so that nothing a case stored there, such as a fetched config, can be read by
        // the next one.
        std::filesystem::remove_all(backend->dataDir / "cloud");
    }
}

TEST_F(FirebaseStartupTest, ARunReadsTheLastRunsValuesUntilItsOwnActivation) {
    backend->Start();
    SetRemote({{"mail_box_and_gift_code_data", R"({"mails":[{"id":"first"}]})"}});
    RunStartup();
    EXPECT_EQ(atLoad, R"({"mails":[{"id":"first"}]})");

    SetRemote({{"mail_box_and_gift_code_data", R"({"mails":[{"id":"second"}]})"}});
    // The data folder stays this time, so the second run starts with the values the first one
    // activated.
    NextRun();
    RunStartup();
    // The ready signal comes before this run's fetch is activated, so its listeners still read
    // "first". The config event comes after it and reads "second".
    EXPECT_EQ(atReady, R"({"mails":[{"id":"first"}]})") << "ready, before the fetch has ended";
    EXPECT_EQ(atLoad, R"({"mails":[{"id":"second"}]})");
    ASSERT_EQ(DataController::Instance()->mailboxData.mails.size(), 1u);
    EXPECT_EQ(DataController::Instance()->mailboxData.mails[0].id, "second");
}

TEST_F(FirebaseStartupTest, RemoteReadersFallBackAndReadOnlyTrueOrFalseAsBooleans) {
    backend->Start();
    // The values cover the ways a flag may be typed: case and surrounding blanks don't matter.
    SetRemote({{"app_update_infor", ""},
               {"b_upper", "TRUE"},
               {"b_blank", "  true \n"},
               {"b_one", "1"},
               {"b_yes", "yes"},
               {"b_false", "False"},
               {"enable_online_chat_btn", "TRUE"},
               {"use_old_ad_reward_unit_id", "true"}});
    RunStartup();
    // An empty remote value gives the built-in text of the key.
    EXPECT_EQ(firebase->GetAppUpdateInfor(), RemoteText::BuiltIn("app_update_infor"));
    EXPECT_NE(firebase->GetAppUpdateInfor(), "");
    struct Case {
        const char* key;
        // Only the word "true" counts as true. "1", "yes" and a missing key read as false instead
        // of raising an error.
        bool value;
    } cases[] = {{"b_upper", true}, {"b_blank", true},  {"b_one", false},
                 {"b_yes", false},  {"b_false", false}, {"b_missing", false}};
    for (const auto& c : cases) EXPECT_EQ(firebase->GetRemoteBool(c.key), c.value) << c.key;
    EXPECT_TRUE(firebase->IsOnlineChatEnabled());
    EXPECT_TRUE(firebase->UseOldAdRewardUnitId());
    EXPECT_FALSE(firebase->UseDiscountNoAdsPack());
    // The numbers go into the key as they are, starting at 0.
    EXPECT_EQ(FirebaseServiceController::EnemyWaveKey(0, 0), "timeline_0_age_0_enemy_wave_data");
    EXPECT_EQ(FirebaseServiceController::DungeonEnemyWaveKey(3, 0),
              "dungeon_3_chapter_0_enemy_wave_data");
}

TEST_F(FirebaseStartupTest, ABadMailboxStillLoadsTheRestAndStartsTheSdk) {
    backend->Start();
    // One broken text among valid ones. The device list holds this device's own id, so it also
    // shows that the texts after the mailbox are still read.
    SetRemote(
        {{"mail_box_and_gift_code_data", "{not json"},
         {"deviceid_data", json{{"deviceId", {DeviceInfo::DeviceUniqueIdentifier()}}}},
         {"play_progress_unlock_condition_data",
          R"({"data":[{"id":"Shop_Screen","timelineId":0,"ageId":0,"battlePlayCount":0}]})"}});
    RunStartup();
    EXPECT_TRUE(Logged("mail_box_and_gift_code_data: the remote text is not valid JSON"));
    DataController* data = DataController::Instance();
    // Checked with ASSERT because the next line takes the first mail, which an empty list doesn't
    // have.
    ASSERT_FALSE(data->mailboxData.mails.empty()) << "the built-in mailbox instead";
    EXPECT_EQ(data->mailboxData.mails[0].id, "daily_coins");
    EXPECT_TRUE(data->IsTestUser());
    // The SDK is not expected to be up when the config event comes, so its start is waited for
    // over further frames.
    ASSERT_TRUE(CloudTestBackend::StepUntil(
        [] { return TovraController::Instance() && TovraController::Instance()->SdkStarted(); }));
    EXPECT_EQ(TovraCore::Instance()->GetEnvironment(), Environment::Development)
        << "a listed device runs the SDK's test environment";
}

TEST_F(FirebaseStartupTest, CloudAnalyticsSendOnlyOnceReadyAndNameTheirParameters) {
    backend->Start();
    RunStartup();
    // Level 2 and 5 are joined to the name "2_5", and the status becomes a parameter of its own:
    // "Quit" with the value 1.
    firebase->LogLevelStatus(2, 5, LevelLogStatus::Quit);
    firebase->LogResourcesEarned(ResourceType::Coin, 40, "battle_win");
    firebase->LogShowAdsReward("x2_speed");
    // The events reach the backend some time after the calls. The count has to be exactly three,
    // so an event sent by the start-up itself would fail the test here.
    ASSERT_TRUE(CloudTestBackend::StepUntil(
        [&] { return backend->GetJson("/__admin/cloud/analytics").size() == 3; }));
    json events = backend->GetJson("/__admin/cloud/analytics");
    EXPECT_EQ(events[0]["name"], "track_level");
    EXPECT_EQ(events[0]["params"], (json{{"level_name", "2_5"}, {"Quit", 1}}));
    EXPECT_EQ(events[1]["name"], "earn_virtual_currency");
    EXPECT_EQ(
        events[1]["params"],
        (json{{"virtual_currency_name", "Coin"}, {"value", 40}, {"item_name", "battle_win"}}));
    EXPECT_EQ(events[2]["params"], (json{{"source", "x2_speed"}, {"adshow", 1}}));
}

}  // namespace
