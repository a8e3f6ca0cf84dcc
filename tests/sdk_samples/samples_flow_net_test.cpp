// The sample scenes end to end against the seeded services: the hub logs in, the leaderboard
// shows the board and takes a score, and the ads scene plays an in-house video to its reward.
#include <httplib.h>

#include <filesystem>

#include "../sdk/SdkTestSupport.h"
#include "engine/content/Content.h"
#include "engine/files/DataFolder.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "sdk/AdInhouseController.h"
#include "sdk/CustomAdsController.h"
#include "sdk_samples/SampleScenes.h"

namespace {

namespace fs = std::filesystem;

// Plays a user's walk through the sample scenes against a local services server filled from the
// shipped seed. The fixture starts the server, points the SDK's addresses at it and registers the
// scenes. The test then finds UI objects by name, clicks and types through Input, and steps the
// engine by hand. What happened is read from three places: the texts on screen, the captured log
// and the requests the server recorded.
class SamplesFlowTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        // Both ad controllers are reached through statics, so state from an earlier test could
        // carry over; TearDown clears them again.
        AdInhouseController::ResetForTests();
        CustomAdsController::ResetForTests();
        ServicesLog::SetSink([](ServicesLog::Level, std::string_view) {});
        // Rooted in the source tree, so the test doesn't depend on the directory it is started
        // from.
        Content::SetRoot(fs::path(LANE_SOURCE_DIR) / "content");
        ServicesSettings settings;
        settings.seedPath = (fs::path(LANE_SOURCE_DIR) / "content/services/seed.json").string();
        server = std::make_unique<ServicesServer>(settings);
        AddDefaultServicesModules(*server);
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
        data = fs::temp_directory_path() / ("samples-flow-" + std::to_string(::getpid()));
        fs::remove_all(data);
        fs::create_directories(data);
        DataFolder::SetCurrent(data);
        // Read after Start, when the server's port is settled. The nine addresses below all get
        // this one server.
        std::string a = "\"" + server->BaseUrl() + "\"";
        StartSdk("{\"appId\": \"samples\", \"autoInit\": false, \"addresses\": {\"sso\": " + a +
                 ", \"tovraProd\": " + a + ", \"tovraDev\": " + a + ", \"game\": " + a +
                 ", \"ads\": " + a + ", \"tovraAnalytic\": " + a + ", \"tovraSessionTime\": " + a +
                 ", \"tovraConfig\": " + a + ", \"geoLocation\": " + a + "}}");
        SampleScenes::Register();
    }
    void TearDown() override {
        // HTTP work is ended first, while the engine's objects and the server that requests may
        // refer to still exist.
        HttpClient::Shutdown();
        Engine::Reset();
        // Null when SetUp stopped before it made the server.
        if (server) server->Stop();
        server.reset();
        AdInhouseController::ResetForTests();
        CustomAdsController::ResetForTests();
        ServicesLog::SetSink(nullptr);
        SdkTest::TearDown();
        DataFolder::SetCurrent({});
        fs::remove_all(data);
    }
    // The limit is wall-clock time, while each step advances the engine by one frame. The short
    // sleep lets the network threads and the server get on with their work, and the last check
    // catches a result that came in during it.
    bool StepUntil(const std::function<bool()>& done, double seconds = 8) {
        auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < limit) {
            Engine::Step(kFrame);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // A missing object or Text component reads as an empty string, so a caller can poll while a
    // scene is still loading.
    std::string TextOf(const std::string& name) {
        GameObject* o = Input::FindUIObject(name);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "";
    }
    // The two frames let the click's effects, such as a scene change, take hold before the caller
    // looks for the next object. The result speaks for the click alone, not for what followed.
    bool Click(const std::string& name) {
        bool clicked = Input::ClickByName(name);
        Engine::Step(kFrame);
        Engine::Step(kFrame);
        return clicked;
    }
    std::vector<RecordedRequest> Received(const std::string& prefix) {
        return server->Recorder().List(prefix);
    }

    std::unique_ptr<ServicesServer> server;
    fs::path data;
};

TEST_F(SamplesFlowTest, LogInShowTheBoardUpdateAScoreAndWatchAnInHouseVideo) {
    ASSERT_TRUE(SceneManager::LoadScene("MainSampleScene"));
    ASSERT_TRUE(StepUntil([&] { return TextOf("txtLoginStatus") == "Tovra Logged"; })) << AllLogs();
    EXPECT_EQ(TextOf("txtDeviceId"), "DeviceId: device-1");
    EXPECT_EQ(TextOf("txtUpdateMessage"), "Nothing Update");

    ASSERT_TRUE(Click("btnLeaderboard"));
    ASSERT_TRUE(StepUntil([&] { return !TextOf("txtLeaderboard").empty(); }));
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // board begins with that row.
    EXPECT_EQ(TextOf("txtLeaderboard").rfind("Aiko - 980\n", 0), 0u) << TextOf("txtLeaderboard");
    // The click puts the focus on the input field, where the simulated text is meant to go.
    ASSERT_TRUE(Click("inputScore"));
    Input::SimulateText("12");
    Engine::Step(kFrame);
    ASSERT_TRUE(Click("btnUpdateScore"));
    // The first request came from opening the board; the second shows that it was fetched again
    // after the update.
    ASSERT_TRUE(StepUntil([&] { return Received("/api/leaderboard/global").size() == 2; }));
    ASSERT_EQ(Received("/api/leaderboard/update").size(), 1u);
    // The typed text has to go out as a JSON number, not as the string "12".
    EXPECT_EQ(Received("/api/leaderboard/update")[0].body, R"({"score":12})");
    ASSERT_TRUE(
        StepUntil([&] { return TextOf("txtLeaderboard").find(" - 12\n") != std::string::npos; }));

    ASSERT_TRUE(Click("btnBack"));
    ASSERT_TRUE(Click("btnAdsInhouse"));
    ASSERT_TRUE(StepUntil([&] {
        // The instance can still be null while the scene is coming up, so it is checked on every
        // pass.
        auto* ads = AdInhouseController::Instance();
        return ads && ads->IsVideoRewardAdsReady();
    })) << AllLogs();
    ASSERT_TRUE(Click("ShowVideoAds"));
    ASSERT_TRUE(StepUntil([&] { return Input::FindUIObject("TovraVideoAdsVertical") != nullptr; }));
    // 15 s of real time with the video playing, then the reward.
    for (int frame = 0; frame < 60 * 14; ++frame) Engine::Step(kFrame);
    // At 60 frames a second, the 840 frames so far make 14 s, one short of the reward. The next
    // 120 bring it to 16 s.
    EXPECT_FALSE(Logged(LogLevel::Info, "User nhan thuong"));
    for (int frame = 0; frame < 60 * 2; ++frame) Engine::Step(kFrame);
    EXPECT_TRUE(Logged(LogLevel::Info, "User nhan thuong"));
    // The parent's name in the path picks this ad's own close button.
    ASSERT_TRUE(Click("TovraVideoAdsVertical/btnClose"));
    EXPECT_TRUE(Logged(LogLevel::Info, "Video Ad closed"));
    EXPECT_TRUE(Logged(LogLevel::Info, "Close Ad: "));
    // The show was reported; the video slot was loaded (at the start and after the show).
    ASSERT_TRUE(StepUntil([&] { return !Received("/api/ads/interact").empty(); }));
    EXPECT_NE(Received("/api/ads/interact")[0].body.find("\"act\":1"), std::string::npos);
    size_t videoLoads = 0;
    // The comparison adds 0 or 1, so loads with another query are passed over.
    for (const auto& r : Received("/api/ads/load")) videoLoads += r.query == "type=6";
    EXPECT_GE(videoLoads, 2u);
    EXPECT_EQ(Received("/api/ads/getAdSource")[0].query, "type=6");
}

}  // namespace
