// The analytics facade's events: user type, current level and the dungeon's names.
#include "core/data/DataController.h"
#include "online/analytics/TovraController.h"
#include "progression/items/Resource.h"
#include "sdk/TovraBehaviour.h"
#include "support/GameTest.h"

namespace {

// Every test starts in the booted game with an empty SDK queue, calls the analytics facade and
// takes the resulting events off one at a time. Next() returns the oldest, so events must be read
// in the order in which they were sent.
class OnlineAnalyticsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        TovraBehaviour::ResetForTests();
        ASSERT_TRUE(BootToGame());
        Engine::Step(kFrame);
        TovraBehaviour::requestQueue.Clear();
    }
    void TearDown() override {
        TovraBehaviour::ResetForTests();
        GameTest::TearDown();
    }
    EventItem Next() {
        QueuedEvent e;
        // An empty queue marks the test as failed but does not stop it, and the caller then gets a
        // default item.
        EXPECT_TRUE(TovraBehaviour::requestQueue.TryDequeue(e));
        return e.item;
    }
};

TEST_F(OnlineAnalyticsTest, EventsCarryTheUserTypeAndTheCurrentLevel) {
    TovraController* tovra = TovraController::Instance();
    ASSERT_NE(tovra, nullptr);
    DataController* data = DataController::Instance();
    data->SetCurrentTimeline(2);
    data->SetCurrentAge(2);  // the timeline's last age

    tovra->LogResourcesSpent(ResourceType::Gem, 5, "shop");
    EventItem spent = Next();
    EXPECT_EQ(spent.eventName, "resource_log");
    // The level is built from the stored timeline and age, here 2 and 2, and not from an argument.
    EXPECT_EQ(spent.Get("targetLevel"), "2_2");
    EXPECT_EQ(spent.Get("flowType"), "2");
    EXPECT_EQ(spent.Get("currency"), "Gem");
    EXPECT_EQ(spent.Get("userType"), "f");

    // One purchase changes the user type from "f" to "i" for the events that follow.
    data->SetNumberOfIAP(1);
    tovra->DungeonLevelLog(4, 2, LevelTrackingStatus::start);
    EventItem dungeon = Next();
    EXPECT_EQ(dungeon.eventName, "level_log_for_mini_game");
    EXPECT_EQ(dungeon.Get("gameName"), "Dungeon");
    EXPECT_EQ(dungeon.Get("levelName"), "4_2");
    EXPECT_EQ(dungeon.Get("mainLevel"), "2_2");
    EXPECT_EQ(dungeon.Get("userType"), "i");

    tovra->LevelLog(1, 5, LevelTrackingStatus::lose);
    EventItem level = Next();
    // LevelLog reports its own arguments, 1 and 5, although the stored level is still 2_2.
    EXPECT_EQ(level.Get("currentLevel"), "1_5");
    EXPECT_EQ(level.Get("levelStatus"), "lose");
    EXPECT_EQ(level.Get("userType"), "i");
}

}  // namespace
