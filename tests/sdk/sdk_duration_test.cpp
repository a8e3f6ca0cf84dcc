// The duration trackers on the SDK object's seconds clock, across pauses, quits and restarts.
#include "SdkTestSupport.h"

namespace {

class DurationTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        NetworkReachability::SetOverrideForTests(false);
        wall = DateTime(2026, 1, 1, 12, 0, 0);
        TovraDuration::SetWallClockForTests([this] { return wall; });
        sdk = StartSdk(R"({"appId": "app-1", "autoInit": false})");
        ASSERT_NE(sdk, nullptr);
        Engine::Step(kFrame);  // the SDK object's start loads the trackers
    }
    // A quit and a fresh process: the store stays, everything else starts again.
    void Restart(const std::function<void()>& whileAway = nullptr) {
        Engine::Quit();
        Engine::Reset();
        if (whileAway) whileAway();
        TovraBehaviour::ResetForTests();
        TovraCore::ResetForTests();
        TovraInitialization::ResetForTests();
        TovraDuration::ResetInstancesForTests();
        sdk = StartSdk(R"({"appId": "app-1", "autoInit": false})");
        Engine::Step(kFrame);
    }

    TovraCore* sdk = nullptr;
    DateTime wall;
};

TEST_F(DurationTest, ALevelPausedForTenMinutesCountsOnlyItsForegroundTime) {
    TovraLevelDuration::StartLevel("1_0");
    RunSeconds(20);
    Engine::SendAppPause(true);
    wall = wall.AddMinutes(10);  // no frames run while the app is away
    Engine::SendAppPause(false);
    RunSeconds(30);
    EXPECT_EQ(TovraLevelDuration::EndLevel("1_0"), 50);
    EXPECT_EQ(TovraLevelDuration::EndLevel("1_0"), 0);
    // A pause wrote the accumulated seconds as a JSON object.
    EXPECT_EQ(KeyValueStore::GetString("tovra_level_duration"), R"({"1_0":20.0})");
}

TEST_F(DurationTest, ARunningLevelSurvivesARestartWithoutCountingTheTimeAway) {
    TovraLevelDuration::StartLevel("2_3");
    TovraTaskQuestDuration::StartTask("tutorial");
    RunSeconds(12);
    Restart();
    RunSeconds(5);
    EXPECT_EQ(TovraLevelDuration::EndLevel("2_3"), 17);
    EXPECT_EQ(TovraTaskQuestDuration::GetTaskDuration("tutorial"), 17);
    EXPECT_GE(TovraTotalTimePlay::GetTotalTimePlay(), 17);
}

TEST_F(DurationTest, SingleKeyStartsDropOthersAndMultipleKeysRestartFromZero) {
    TovraLevelDuration::StartLevel("a");
    RunSeconds(3);
    TovraLevelDuration::StartLevel("b");
    EXPECT_EQ(TovraLevelDuration::EndLevel("a"), 0);
    TovraTaskQuestDuration::StartTask("x");
    TovraTaskQuestDuration::StartTask("y");
    RunSeconds(4);
    TovraTaskQuestDuration::StartTask("x");
    RunSeconds(2);
    EXPECT_EQ(TovraTaskQuestDuration::GetTaskDuration("x"), 2);
    EXPECT_EQ(TovraTaskQuestDuration::GetTaskDuration("y"), 6);
    TovraTaskQuestDuration::RemoveTask("y");
    EXPECT_EQ(TovraTaskQuestDuration::GetTaskDuration("y"), 0);
    EXPECT_EQ(TovraLevelMiniGameDuration::GetKey("Dungeon", "1_2"), "Dungeon_1_2");
}

TEST_F(DurationTest, StoredFractionsRoundHalfToEvenAndBadTextIsLogged) {
    Restart([] {
        KeyValueStore::SetString("DurationWatcher", R"({"a": 2.5, "b": 3.5})");
        KeyValueStore::SetString("tovra_task_duration", "[oops");
    });
    EXPECT_EQ(DurationWatcher::StopWatch("a"), 2);
    EXPECT_EQ(DurationWatcher::StopWatch("b"), 4);
    EXPECT_TRUE(Logged(LogLevel::Error, "TovraDuration From Cache: "));
    EXPECT_TRUE(TovraTaskQuestDuration::GetInstance().Keys().empty());
}

TEST_F(DurationTest, AnAdPauseAfterAMarkIsCreditedToPlayAndSessionTime) {
    RunSeconds(10);
    int before = TovraTotalTimePlay::GetTotalTimePlay();
    sdk->OnApplicationPause();  // an ad is about to cover the game
    Engine::SendAppPause(true);
    wall = wall.AddSeconds(40);
    Engine::SendAppPause(false);
    sdk->OnApplicationResume();
    EXPECT_EQ(TovraTotalTimePlay::GetTotalTimePlay(), before + 40);
    // The resume began a new session; its report adds the credit.
    RunSeconds(5);
    EXPECT_EQ(TovraSessionTime::GetDuration(), 45);
    EXPECT_EQ(TovraSessionTime::GetDuration(), 0);

    // A mark without a pause credits nothing, and a later ordinary pause is not credited.
    sdk->OnApplicationPause();
    sdk->OnApplicationResume();
    int now = TovraTotalTimePlay::GetTotalTimePlay();
    Engine::SendAppPause(true);
    wall = wall.AddSeconds(100);
    Engine::SendAppPause(false);
    EXPECT_EQ(TovraTotalTimePlay::GetTotalTimePlay(), now);
}

TEST_F(DurationTest, TheClockCountsRealSecondsOnlyWhileFramesRun) {
    int start = sdk->TimeCount;
    Time::SetTimeScale(0);  // real time, whatever the time scale
    RunSeconds(10);
    EXPECT_EQ(sdk->TimeCount - start, 10);
    EXPECT_TRUE(TovraSessionTime::IsFirstSessionTime());
    EXPECT_FALSE(TovraSessionTime::IsFirstSessionTime());
    // Neither the session tracker nor the single watcher writes to the store.
    Engine::SendAppPause(true);
    EXPECT_FALSE(KeyValueStore::HasKey("TovraSessionTime"));
    EXPECT_FALSE(KeyValueStore::HasKey("SingleDurationWatcher"));
    EXPECT_TRUE(KeyValueStore::HasKey("TovraTotalTimePlay"));
}

}  // namespace
