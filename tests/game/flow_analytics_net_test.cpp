// A won battle's analytics reach the services once: the SDK started from its settings against
// services on an ephemeral port, the battle started, won and collected by pressing buttons.
#include "engine/net/HttpClient.h"
#include "engine/net/NetworkReachability.h"
#include "flow_fixture.h"
#include "sdk/TovraCore.h"
#include "sdk/TovraInitialization.h"
#include "sdk/TovraSettings.h"
#include "services/ServicesLog.h"
#include "services/ServicesModules.h"
#include "services/ServicesServer.h"

namespace {

// Plays one battle and counts what it leaves in the services' database. The fixture starts a
// server, points the SDK's addresses at it and loads the settings, all before the test boots the
// game. The test waits for the stored events, quits the game and only then counts them, so that
// late duplicates are seen too. The SDK's state is static and is reset both before the settings
// are given and at teardown.
class FlowAnalyticsTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // Set before the server exists, so its log lines are dropped from the start.
        ServicesLog::SetSink([](ServicesLog::Level, std::string_view) {});
        server = std::make_unique<ServicesServer>();
        AddDefaultServicesModules(*server);
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
        // Makes the result independent of the network of the machine running the test.
        NetworkReachability::SetOverrideForTests(true);
        TovraBehaviour::ResetForTests();
        TovraCore::ResetForTests();
        TovraInitialization::ResetForTests();
        // The port is chosen at start, so the address can be read only after Start has succeeded.
        const std::string a = "\"" + server->BaseUrl() + "\"";
        TovraInitialization::SetSettings(TovraSettings::FromText(
            "{\"appId\": \"lane-battle\", \"autoInit\": false, \"addresses\": {\"sso\": " + a +
            ", \"tovraProd\": " + a + ", \"tovraDev\": " + a + ", \"tovraAnalytic\": " + a +
            ", \"tovraSessionTime\": " + a + ", \"tovraConfig\": " + a + ", \"geoLocation\": " + a +
            "}}"));
        TovraInitialization::LoadSettings();
    }
    void TearDown() override {
        // The client goes first, so that no request is still running against a server that has
        // stopped.
        HttpClient::Shutdown();
        server->Stop();
        TovraBehaviour::ResetForTests();
        TovraCore::ResetForTests();
        TovraInitialization::ResetForTests();
        // The override and the log sink are global, so both are taken back here.
        NetworkReachability::SetOverrideForTests(std::nullopt);
        ServicesLog::SetSink(nullptr);
        FlowTest::TearDown();
    }
    // The stored events of that name whose parameter has that value.
    std::vector<nlohmann::json> Stored(const std::string& name) {
        std::vector<nlohmann::json> out;
        auto rows =
            server->Store().Query("SELECT parameters FROM sdk_events WHERE name = ?", {name});
        for (const StoreRow& row : rows.value_or(std::vector<StoreRow>{})) {
            nlohmann::json values;
            for (const auto& p : nlohmann::json::parse(row.Text("parameters")))
                values[p["name"].get<std::string>()] = p["value"];
            out.push_back(values);
        }
        return out;
    }

    std::unique_ptr<ServicesServer> server;
};

TEST_F(FlowAnalyticsTest, AWonBattlesLevelAndResourceEventsArriveOnce) {
    Boot();
    ASSERT_TRUE(StepUntil([] { return TovraCore::Instance()->IsLoggedIn(); }, 10));
    BattleState* screen = Screen();
    ASSERT_TRUE(Click("StartButton"));
    ASSERT_EQ(PlayUntilTheEnd(), BattleStatus::Win);
    ASSERT_NE(WaitForPopup<WinPopup>(), nullptr);
    ASSERT_TRUE(Click("CollectButton"));
    ASSERT_TRUE(WaitForReload(screen));
    auto collected = [&] {
        for (const auto& e : Stored("resource_log"))
            if (e["sourceDetail"] == "win_popup") return true;
        return false;
    };
    // Waits for at least two and not exactly two: a surplus event ends the wait as well and is
    // then caught by the exact count below.
    ASSERT_TRUE(StepUntil([&] { return Stored("level_log").size() >= 2 && collected(); }, 20));
    Engine::Quit();
    // Half a second more of stepping, so that anything sent again on quitting is stored before the
    // count.
    StepUntil([] { return false; }, 0.5);

    auto levels = Stored("level_log");
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0]["levelStatus"], "start");
    EXPECT_EQ(levels[1]["levelStatus"], "win");
    for (const auto& e : levels) {
        EXPECT_EQ(e["currentLevel"], "0_0");
        EXPECT_EQ(e["userType"], "f");
        EXPECT_EQ(e["eventId"].get<std::string>().size(), 32u);
    }
    int coins = 0;
    for (const auto& e : Stored("resource_log")) {
        // Coins can come from other sources too; the count of one applies to the win popup's
        // entry.
        if (e["sourceDetail"] != "win_popup") continue;
        ++coins;
        EXPECT_EQ(e["currency"], "Coin");
        EXPECT_EQ(e["flowType"], "1");
        EXPECT_EQ(e["targetLevel"], "0_0");
    }
    EXPECT_EQ(coins, 1);
    auto copies = server->Store().Query("SELECT COUNT(*) AS n FROM sdk_event_copies");
    // COUNT gives one row even for an empty table, so row 0 exists whenever the query succeeds.
    EXPECT_EQ((*copies)[0].Int("n"), 0);
}

}  // namespace
