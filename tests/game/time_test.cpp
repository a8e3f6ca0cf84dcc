// The game clock without a network: the service's datetime text, the time scale and the host
// setting.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "battle/BattleController.h"
#include "core/data/DataController.h"
#include "core/time/TimeController.h"
#include "engine/content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/settings/RuntimeSettings.h"
#include "engine/store/KeyValueStore.h"
#include "support/EngineTest.h"

namespace {

TEST(TimeApiDateTime, ParsingTable) {
    struct Case {
        const char* text;
        bool ok;
        DateTime expected;
    };
    // The first three rows differ in their zone suffix yet expect the same 21:04:17: the offset is
    // cut off, not converted.
    const std::vector<Case> cases = {
        {"2024-03-09T21:04:17.123456+07:00", true, DateTime(2024, 3, 9, 21, 4, 17)},
        {"2024-03-09T21:04:17Z", true, DateTime(2024, 3, 9, 21, 4, 17)},
        {"2024-03-09T21:04:17-05:30", true, DateTime(2024, 3, 9, 21, 4, 17)},
        // No time of day: handed to the shared parser as it is.
        {"2024-03-09", true, DateTime(2024, 3, 9)},
        // A date that is not at the very start is not found; the text is parsed as it is.
        {" 2024-03-09T21:04:17", true, DateTime(2024, 3, 9, 21, 4, 17)},
        {"x2024-03-09T21:04:17", false, DateTime()},
        {"2024-13-09T21:04:17", false, DateTime()},
        {"soon", false, DateTime()},
        {"", false, DateTime()},
    };
    for (const Case& c : cases) {
        // Starts from a date no row expects, so a failed parse must reset the output to DateTime()
        // and not merely leave it alone.
        DateTime parsed(1999, 1, 1);
        EXPECT_EQ(TimeController::TryParseApiDateTime(c.text, parsed), c.ok) << c.text;
        EXPECT_EQ(parsed, c.expected) << c.text;
        if (c.ok) {
            EXPECT_EQ(parsed.Kind(), DateTimeKind::Unspecified) << c.text;
        }
    }
}

// Keeps the process environment as it was.
class ScopedEnv {
public:
    // A null value removes the variable while "" sets it to an empty string, two states the host
    // lookup treats differently. The name is kept as a pointer, so it must outlive this object.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string, because the setenv or unsetenv below may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    // Empty when the variable was not set at all, so that the destructor removes it again and does
    // not leave an empty one behind.
    std::optional<std::string> old_;
};

TEST(TimeHost, EnvironmentOverridesTheSettingsFile) {
    // The shipped settings file, wherever the build folder lies.
    Content::SetRoot(std::filesystem::path(LANE_SOURCE_DIR) / "content");
    {
        ScopedEnv env(TimeController::kUrlEnvironment, nullptr);
        EXPECT_EQ(TimeController::WorldTimeHost(), "http://127.0.0.1:8765");
    }
    {
        ScopedEnv env(TimeController::kUrlEnvironment, "http://127.0.0.1:9999/");
        // The trailing slash is trimmed from the host.
        EXPECT_EQ(TimeController::WorldTimeHost(), "http://127.0.0.1:9999");
    }
    // A variable that is set but empty still overrides the file. The result is an empty host,
    // which the fixture below uses to run without a service.
    ScopedEnv env(TimeController::kUrlEnvironment, "");
    EXPECT_EQ(TimeController::WorldTimeHost(), "");
}

TEST(TimeHost, TheRunsServicesAddressStandsForTheSettingsFile) {
    Content::SetRoot(std::filesystem::path(LANE_SOURCE_DIR) / "content");
    std::string error;
    ASSERT_TRUE(RuntimeSettings::Configure("http://127.0.0.1:9912", error));
    {
        ScopedEnv env(TimeController::kUrlEnvironment, nullptr);
        EXPECT_EQ(TimeController::WorldTimeHost(), "http://127.0.0.1:9912");
    }
    // The world-time variable is the more specific: it still wins (tests switch the fetch off).
    ScopedEnv env(TimeController::kUrlEnvironment, "");
    EXPECT_EQ(TimeController::WorldTimeHost(), "");
    // The configured address is shared by the whole process and would otherwise reach later tests.
    RuntimeSettings::Reset();
}

class TimeControllerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Opened before DataController is added and closed only after the engine's teardown, so
        // the components have a store for as long as they live.
        KeyValueStore::OpenInMemory();
        data = GameObject::Create("DataController")->AddComponent<DataController>();
        clock = GameObject::Create("TimeController")->AddComponent<TimeController>();
        Engine::Step(kFrame);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Time::SetTimeScale(1);
        KeyValueStore::Close();
    }
    // As a member it is set before SetUp adds the controller, and it puts the old value back only
    // after TearDown.
    ScopedEnv noService{TimeController::kUrlEnvironment, ""};
    DataController* data = nullptr;
    TimeController* clock = nullptr;
};

TEST_F(TimeControllerTest, DeviceClockWithoutService) {
    EXPECT_EQ(clock->API_URL, "");
    EXPECT_FALSE(clock->IsTimeLodaed());
    const DateTime before = DateTime::Now();
    const DateTime now = clock->GetDateTimeNow();
    // The clock is read after the device time, so it must lie between that reading and 2 s later.
    EXPECT_GE(now, before);
    EXPECT_LE(now - before, TimeSpan::FromSeconds(2));
    EXPECT_EQ(clock->GetDateTimeToday(), clock->GetDateTimeNow().Date());
    EXPECT_EQ(clock->GetCurrentDateTime().Date(), clock->GetDateTimeToday());
}

TEST_F(TimeControllerTest, FastOnlyWhileTheBattleRunsWithFastSpeed) {
    struct Case {
        int x2SpeedTime;
        bool battle;
        BattleStatus status;
        float expected;
    };
    // With a battle in progress, -2 and 45 give 1.5 while -1 and 0 give 1. With -2 held fixed, any
    // other status, or no battle at all, gives 1 as well.
    const std::vector<Case> cases = {
        {-2, true, BattleStatus::InProgress, 1.5f}, {45, true, BattleStatus::InProgress, 1.5f},
        {-1, true, BattleStatus::InProgress, 1.0f}, {0, true, BattleStatus::InProgress, 1.0f},
        {-2, true, BattleStatus::None, 1.0f},       {-2, true, BattleStatus::Win, 1.0f},
        {-2, true, BattleStatus::Lose, 1.0f},       {-2, false, BattleStatus::None, 1.0f},
    };
    for (const Case& c : cases) {
        data->SetX2SpeedTime(c.x2SpeedTime);
        BattleController* battle = nullptr;
        if (c.battle) {
            battle = GameObject::Create("Battle")->AddComponent<BattleController>();
            battle->status = c.status;
        }
        // No case expects 0.25, so a call that leaves the scale untouched fails in every row.
        Time::SetTimeScale(0.25f);
        clock->CalculateTimeScale();
        EXPECT_FLOAT_EQ(Time::TimeScale(), c.expected)
            << "x2 " << c.x2SpeedTime << " status " << static_cast<int>(c.status);
        // Removed at once, so that the next case, above all the one without a battle, does not
        // find this one.
        if (battle) DestroyImmediate(battle->GetGameObject());
    }
    EXPECT_EQ(FindObjectOfType<BattleController>(), nullptr)
        << "computing the scale makes no battle controller";
}

// The window losing the focus with running in the background off (what DataController sets):
// the game stops and comes back at the scale CalculateTimeScale gives, unless a popup had
// frozen it; with running in the background on, nothing changes.
TEST_F(TimeControllerTest, LosingTheFocusPausesTheGameUntilItComesBack) {
    ASSERT_FALSE(Application::RunInBackground());
    data->SetX2SpeedTime(-2);
    auto* battle = GameObject::Create("Battle")->AddComponent<BattleController>();
    battle->status = BattleStatus::InProgress;
    clock->CalculateTimeScale();
    Engine::SendAppPause(true);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    // The scale is already 0 here. Were this second call to take that for a popup's freeze, the
    // game would stay frozen when the focus returns.
    Engine::SendAppPause(true);          // a second loss changes nothing
    // Makes the two ways of resuming differ: putting back the scale from before the pause would
    // give 1.5, working it out anew gives 1.
    battle->status = BattleStatus::Win;  // the battle ended meanwhile (a late network reply)
    Engine::SendAppPause(false);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f) << "through CalculateTimeScale";

    // This time the scale is 0 before the focus is lost, so its return must leave it at 0.
    clock->PauseTimeScale();  // a pause popup is open
    Engine::SendAppPause(true);
    Engine::SendAppPause(false);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f) << "the popup's freeze stays";

    Application::SetRunInBackground(true);
    // Undoes the popup's freeze, so that a pause taking effect would show as a change from 1 to 0.
    Time::SetTimeScale(1);
    Engine::SendAppPause(true);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    Engine::SendAppPause(false);
    // The setting belongs to the application, not to this fixture, so it is put back to the value
    // asserted at the top.
    Application::SetRunInBackground(false);
}

TEST_F(TimeControllerTest, PausePopupDuringAFastBattle) {
    data->SetX2SpeedTime(-2);
    auto* battle = GameObject::Create("Battle")->AddComponent<BattleController>();
    battle->status = BattleStatus::InProgress;
    clock->CalculateTimeScale();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.5f);
    clock->PauseTimeScale();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    const double gameTime = Time::GameTime();
    RunSeconds(1);
    EXPECT_DOUBLE_EQ(Time::GameTime(), gameTime) << "game time stands still while paused";
    // There is no separate call to resume: closing a pause works the scale out again from the
    // battle and the speed setting, which returns 1.5 while the battle still runs.
    clock->CalculateTimeScale();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.5f);
    battle->status = BattleStatus::Win;
    clock->CalculateTimeScale();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

}  // namespace
