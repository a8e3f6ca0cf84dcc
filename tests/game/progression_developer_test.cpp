// The booster cheat of the debug harness: the A key starts 30 s of double event points only in
// developer mode, which the command line or the environment switch on and nothing else does.
#include <cstdlib>

#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameOptions.h"
#include "progression/boosters/TestTimedBooster.h"
#include "progression/boosters/TimedBooster.h"
#include "support/EngineTest.h"

namespace {
// Presses the A key on a live harness that knows a single booster, and checks whether the press
// starts a run. Developer mode is static and can also come from an environment variable, so both
// would outlast a test. SetUp and TearDown therefore each reset the two of them. A key press takes
// effect in the engine step after it is queued.
class DeveloperTest : public EngineTest {
protected:
    TimedBoosterX2EventPoints booster;
    TestTimedBooster* harness = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        KeyValueStore::OpenInMemory();
        unsetenv("LANE_BATTLE_DEVELOPER");
        TestTimedBooster::SetDeveloperMode(false);
        booster.cardName = "X2_Event_Points";
        harness = GameObject::Create("TestTimedBooster")->AddComponent<TestTimedBooster>();
        harness->timedBoosters = {&booster};
        // One frame lets the new component come alive before the first key press.
        Engine::Step(kFrame);
    }
    void TearDown() override {
        unsetenv("LANE_BATTLE_DEVELOPER");
        TestTimedBooster::SetDeveloperMode(false);
        KeyValueStore::Close();
        EngineTest::TearDown();
    }
    void PressA() {
        Input::QueueKeyDown(Key::A);
        Engine::Step(kFrame);
    }
};

TEST_F(DeveloperTest, TheAKeyGivesBoosterTimeOnlyInDeveloperMode) {
    PressA();
    EXPECT_FALSE(booster.IsActive()) << "a shipped game ignores the key";
    TestTimedBooster::SetDeveloperMode(true);
    PressA();
    EXPECT_TRUE(booster.IsActive());
    EXPECT_EQ(booster.Duration(), TestTimedBooster::kCheatSeconds);
    EXPECT_TRUE(harness->IsBoosterActive("X2_Event_Points"));
    // The harness looks boosters up by cardName in its own list, and no Damage booster is in it.
    EXPECT_FALSE(harness->IsBoosterActive("Damage"));
}

TEST_F(DeveloperTest, TheSwitchComesFromTheCommandLineOrTheEnvironment) {
    std::string error;
    EXPECT_FALSE(GameOptions::Parse({}, error)->developer);
    EXPECT_TRUE(GameOptions::Parse({"--developer"}, error)->developer);
    // Parsing the flag only fills in the options; it does not switch the mode on by itself.
    EXPECT_FALSE(TestTimedBooster::DeveloperMode());
    for (const char* value : {"0", "", "yes"}) {
        setenv("LANE_BATTLE_DEVELOPER", value, 1);
        EXPECT_FALSE(TestTimedBooster::DeveloperMode()) << value;
    }
    // Of the values tried only 1 counts, and it is picked up at the next query without a call to
    // SetDeveloperMode.
    setenv("LANE_BATTLE_DEVELOPER", "1", 1);
    EXPECT_TRUE(TestTimedBooster::DeveloperMode());
}
}  // namespace
