// The main road, headless: from the home screen into the first battle, allies bought with food,
// the win, the collect in the result popup and the home screen after the reload.
#include "flow_fixture.h"

#include "battle/campaign/Timeline.h"
#include "engine/ui/Text.h"

namespace {
TEST_F(FlowTest, TheFirstBattleIsWonAndItsRewardArrivesAfterTheReload) {
    Boot();
    BattleState* screen = Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->startUI->ActiveInHierarchy());
    EXPECT_FALSE(screen->playUI->ActiveInHierarchy());
    ASSERT_TRUE(Click("StartButton"));
    EXPECT_EQ(Battle()->status, BattleStatus::InProgress);
    EXPECT_EQ(PlayUntilTheEnd(), BattleStatus::Win);
    // The enemies' and the base's drops, above the minimum of 12.
    const int64_t dropped = screen->coinsCollected;
    EXPECT_GT(dropped, 12);
    WinPopup* win = WaitForPopup<WinPopup>();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->coinsCollected, dropped);
    EXPECT_EQ(Data()->NumberOfTimePlayBattle(), 1);
    ASSERT_TRUE(Click("CollectButton"));
    ASSERT_TRUE(WaitForReload(screen));
    EXPECT_EQ(Data()->CurrentBattleIndex(), 1);
    EXPECT_EQ(Data()->NumberOfTimePlayBattle(), 1);
    EXPECT_EQ(KeyValueStore::GetInt("Play_count_0_0", 0), -1);
    EXPECT_EQ(Data()->coin->Quantity(), dropped);
    // The win destroyed the whole base: both chests of the battle can be collected now.
    for (const char* key :
         {"Battle_Rewards_T0_A0_Chest_0_Can_Collect", "Battle_Rewards_T0_A0_Chest_1_Can_Collect"})
        EXPECT_EQ(KeyValueStore::GetString(key, ""), "True") << key;
    EXPECT_EQ(KeyValueStore::GetString("Battle_Rewards_T0_A0_Chest_0_Collected", "False"), "False");
    // The home screen shows the next battle and the new progress.
    EXPECT_EQ(Screen()->battleIdChoose, 1);
    EXPECT_TRUE(Screen()->startUI->ActiveInHierarchy());
    RunSeconds(1.5);  // the coins' icons land on the counter
    EXPECT_EQ(Input::FindUIObject("CoinBar/Amount")->GetComponent<Text>()->PlainText(),
              std::to_string(dropped));
    EXPECT_EQ(Battle()->status, BattleStatus::None);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A save edited past the campaign (an age and a battle the timeline does not have) opens on the
// timeline's last battle with its battlefield, as a save that had reached it would.
TEST_F(FlowTest, AnOutOfRangeAgeAndBattleOpenOnTheLastRealBattle) {
    KeyValueStore::SetInt("Current_Age", 99);
    KeyValueStore::SetInt("Current_Battle_Index", 4);
    Boot();
    BattleState* screen = Screen();
    ASSERT_NE(screen, nullptr);
    const int ages = static_cast<int>(Data()->timelines[Data()->TimelineId()]->ages.size());
    ASSERT_LT(ages, 5);
    EXPECT_EQ(screen->battleIdChoose, ages - 1);
    const std::string* shown = screen->battleNumberText->Parameter("x");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(*shown, std::to_string(ages));
    EXPECT_NE(screen->FieldAllyBase(), nullptr);
    EXPECT_NE(screen->FieldEnemyBase(), nullptr);
    EXPECT_EQ(Data()->CurrentAge(), ages - 1);
    EXPECT_EQ(KeyValueStore::GetInt("Current_Age"), 99) << "reading does not rewrite the save";
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_TRUE(Click("StartButton"));
    EXPECT_EQ(Battle()->status, BattleStatus::InProgress);
}
}  // namespace
