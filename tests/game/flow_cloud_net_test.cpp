// A player's run against the services' cloud backend, seeded as the run command seeds it: a
// remote gate opens the shop on a new save, a won battle reaches the cloud analytics, and a
// device on the remote test list starts the SDK in its test environment.
#include "core/remote/RemoteText.h"
#include "core/screens/GameStateController.h"
#include "flow_fixture.h"
#include "online/firebase/FirebaseServiceController.h"
#include "platform/device/DeviceInfo.h"
#include "sdk/TovraCore.h"
#include "support/CloudTestBackend.h"

namespace {

using nlohmann::json;

class CloudFlowTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        backend = std::make_unique<CloudTestBackend>();
        backend->StartShipped();
    }
    void TearDown() override {
        backend.reset();
        FlowTest::TearDown();
    }
    // Boots and waits until the remote configuration has been loaded.
    void BootOnline() {
        Boot();
        ASSERT_TRUE(CloudTestBackend::StepUntil(
            [] { return FirebaseServiceController::Instance()->RemoteConfigLoaded(); }));
        Frames(2);
    }
    std::unique_ptr<CloudTestBackend> backend;
};

TEST_F(CloudFlowTest, ARemoteGateOpensTheShopAndAWonBattleReachesTheCloudAnalytics) {
    json gates = json::parse(RemoteText::BuiltIn("play_progress_unlock_condition_data"));
    for (auto& entry : gates["data"])
        if (entry["id"] == "Shop_Screen") entry["battlePlayCount"] = 0;
    ASSERT_EQ(
        backend->PutJson("/__admin/cloud/remote-config",
                         {{"values",
                           {{"play_progress_unlock_condition_data", gates.dump()},
                            {"deviceid_data",
                             json{{"deviceId", {DeviceInfo::DeviceUniqueIdentifier()}}}.dump()}}}}),
        200);
    BootOnline();
    ASSERT_TRUE(FirebaseServiceController::Instance()->IsFirebaseReady());

    ASSERT_TRUE(Click("NavButton4"));
    RunSeconds(0.3);
    EXPECT_EQ(GameStateController::Instance()->currentMainGamePanelId, 4)
        << "a new save opens the shop with no battle played";
    ASSERT_TRUE(Click("NavButton1"));
    RunSeconds(0.3);

    ASSERT_TRUE(Click("StartButton"));
    ASSERT_EQ(PlayUntilTheEnd(), BattleStatus::Win);
    ASSERT_NE(WaitForPopup<WinPopup>(), nullptr);
    ASSERT_TRUE(Click("CollectButton"));
    ASSERT_TRUE(CloudTestBackend::StepUntil([&] {
        json list = backend->GetJson("/__admin/cloud/analytics");
        for (const auto& e : list)
            if (e["name"] == "level_end") return true;
        return false;
    }));
    std::vector<std::pair<std::string, json>> seen;
    for (const auto& e : backend->GetJson("/__admin/cloud/analytics"))
        if (e["name"] != "earn_virtual_currency" && e["name"] != "spend_virtual_currency")
            seen.emplace_back(e["name"], e["params"]);
    // The battle screen records the first win (with the plays before it) ahead of the win.
    std::vector<std::pair<std::string, json>> expected = {
        {"level_start", {{"level_name", "0_0"}}},
        {"track_level", {{"level_name", "0_0"}, {"Start", 1}}},
        {"first_win", {{"level_name", "0_0"}, {"numValue", 0}}},
        {"track_level", {{"level_name", "0_0"}, {"Win", 1}}},
        {"level_end", {{"level_name", "0_0"}}},
    };
    EXPECT_EQ(seen, expected);

    EXPECT_TRUE(DataController::Instance()->IsTestUser());
    EXPECT_EQ(TovraCore::Instance()->GetEnvironment(), Environment::Development);
}

}  // namespace
