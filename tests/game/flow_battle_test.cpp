// The main road, headless: from the home screen into the first battle, allies bought with food,
// the win, the collect in the result popup and the home screen after the reload.
#include "flow_fixture.h"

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
    WinPopup* win = WaitForPopup<WinPopup>();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->coinsCollected, 12);
    EXPECT_EQ(Data()->NumberOfTimePlayBattle(), 1);
    ASSERT_TRUE(Click("CollectButton"));
    ASSERT_TRUE(WaitForReload(screen));
    EXPECT_EQ(Data()->CurrentBattleIndex(), 1);
    EXPECT_EQ(Data()->NumberOfTimePlayBattle(), 1);
    EXPECT_EQ(KeyValueStore::GetInt("Play_count_0_0", 0), -1);
    EXPECT_EQ(Data()->coin->Quantity(), 12);
    EXPECT_TRUE(errors.empty()) << errors.front();
}
}  // namespace
