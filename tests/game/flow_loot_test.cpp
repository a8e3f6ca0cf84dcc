// Loot in a played battle: the first battle's drops fly to the HUD counter, and collecting the
// result credits what the counter shows.
#include "core/utilities/Utilities.h"
#include "engine/ui/Text.h"
#include "flow_fixture.h"

namespace {
class LootFlowTest : public FlowTest {};

TEST_F(LootFlowTest, TheFirstBattlesDropsReachTheCounterAndArePaidOnCollect) {
    Boot();
    BattleState* screen = Screen();
    ASSERT_TRUE(Click("StartButton"));
    ASSERT_EQ(PlayUntilTheEnd(), BattleStatus::Win);
    const int64_t dropped = screen->coinsCollected;
    // Tuned so that the first evolve (600) takes two or three wins.
    EXPECT_GE(dropped, 250);
    EXPECT_LE(dropped, 400);
    WinPopup* win = WaitForPopup<WinPopup>();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->coinsCollected, dropped);
    ASSERT_TRUE(Click("CollectButton"));
    ASSERT_TRUE(WaitForReload(screen));
    EXPECT_EQ(Data()->coin->Quantity(), dropped);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LootFlowTest, DropsLandOnTheHudCounterDuringTheBattle) {
    Boot();
    BattleState* screen = Screen();
    ASSERT_TRUE(Click("StartButton"));
    // Damage the enemy base a little: each hit pays a tenth of it, at least one coin.
    BaseEnemy* base = screen->FieldEnemyBase();
    ASSERT_NE(base, nullptr);
    base->TakeDamage(100, false);
    base->TakeDamage(5, false);
    EXPECT_EQ(screen->coinsCollected, 11);
    EXPECT_EQ(screen->coinsCollectedText->PlainText(), "0");
    RunSeconds(2);
    EXPECT_EQ(screen->coinsCollectedText->PlainText(), Utilities::ConvertNumber(11));
}
}  // namespace
