// The live events as a player meets them: battles played until the milestone event opens, its
// popup with the explanation first, and won battles whose points pay the first ladder step.
#include "battle/units/BaseUnit.h"
#include "battle/units/Enemy.h"
#include "core/data/StoredValues.h"
#include "flow_fixture.h"
#include "live/events/BuyRecurringEventResourcePopup.h"
#include "live/events/MilestoneEvent.h"
#include "live/events/MilestoneEventController.h"
#include "live/events/MilestoneEventPopup.h"
#include "live/events/RecurringEvent.h"
#include "live/events/RecurringEventController.h"
#include "live/events/RecurringEventPopup.h"
#include "progression/items/Resource.h"

namespace {
class EventsFlowTest : public FlowTest {
protected:
    bool Shown(const std::string& name) const { return Input::FindUIObject(name) != nullptr; }
    // A battle won at once through the enemy base, collected, and the reload waited for.
    void WinQuickly() {
        BattleState* before = Screen();
        ASSERT_TRUE(Click("StartButton"));
        Screen()->FieldEnemyBase()->TakeDamage(1e9f, false);
        ASSERT_NE(WaitForPopup<WinPopup>(), nullptr);
        ASSERT_TRUE(Click("CollectButton"));
        ASSERT_TRUE(WaitForReload(before));
    }
    MilestoneEvent* Hunt() const {
        auto* events = MilestoneEventController::CachedInstance();
        return events && !events->events.empty() ? events->events[0].Get() : nullptr;
    }
};

TEST_F(EventsFlowTest, AfterTwoBattlesTheMilestoneHuntOpensAndWonBattlesPayItsFirstStep) {
    Boot();
    EXPECT_FALSE(Shown("MilestoneEventButton"));
    EXPECT_FALSE(Shown("MilestoneEventProgressBar"));
    WinQuickly();
    EXPECT_FALSE(Shown("MilestoneEventButton")) << "one battle is not enough";
    WinQuickly();
    ASSERT_TRUE(Shown("MilestoneEventButton"));
    EXPECT_TRUE(Shown("MilestoneEventProgressBar"));
    ASSERT_NE(Hunt(), nullptr);
    EXPECT_EQ(Hunt()->EventScore(), 0);
    // The button counts the player's seven days down.
    ASSERT_TRUE(Hunt()->timeText);
    EXPECT_NE(Hunt()->timeText->PlainText().find('6'), std::string::npos)
        << Hunt()->timeText->PlainText();

    // The first opening explains the hunt; the same button goes back to the ladder.
    ASSERT_TRUE(Click("MilestoneEventButton"));
    auto* popup = WaitForPopup<MilestoneEventPopup>();
    ASSERT_NE(popup, nullptr);
    Frames(40);
    EXPECT_TRUE(popup->howToPlayUi->ActiveSelf());
    EXPECT_FALSE(popup->mainUi->ActiveSelf());
    ASSERT_TRUE(Click("HowToPlayButton"));
    EXPECT_TRUE(popup->mainUi->ActiveSelf());
    EXPECT_TRUE(Shown("MilestoneReward_0"));
    ASSERT_TRUE(Click("CloseButton"));
    Frames(30);

    // Battles fought for real (the first battle again, which a few clubbers win): their kills
    // and the base earn points, which fly into the bar after the reload and pay the first
    // step (40 points) once they reach it.
    const int64_t coins = Data()->coin->Quantity();
    int64_t earnedInAll = 0;
    for (int battle = 0; battle < 6 && !Hunt()->milestoneDataList[0].Collected(); ++battle) {
        BattleState* before = Screen();
        while (Screen()->battleIdChoose > 0) ASSERT_TRUE(Click("PreviousBattleButton"));
        ASSERT_TRUE(Click("StartButton"));
        const BattleStatus end = PlayUntilTheEnd();
        ASSERT_NE(end, BattleStatus::InProgress);
        const int64_t earned = Hunt()->MatchEarnedPoints();
        if (end == BattleStatus::Win) EXPECT_GE(earned, MilestoneEvent::kPointsForEnemyBase);
        earnedInAll += earned;
        if (end == BattleStatus::Win)
            ASSERT_NE(WaitForPopup<WinPopup>(), nullptr);
        else
            ASSERT_NE(WaitForPopup<LosePopup>(), nullptr);
        ASSERT_TRUE(Click("CollectButton"));
        ASSERT_TRUE(WaitForReload(before));
        // The transfer and the payment run on the battle screen; nothing takes touches meanwhile.
        Frames(60 * 8);
        EXPECT_EQ(Hunt()->MatchEarnedPoints(), 0);
    }
    ASSERT_TRUE(Hunt()->milestoneDataList[0].Collected());
    // Every paid step took exactly its threshold; the rest waits for the next.
    int64_t paid = 0;
    for (const MilestoneRewardData& step : Hunt()->milestoneDataList)
        if (step.Collected()) paid += step.threshold;
    EXPECT_EQ(Hunt()->EventScore(), earnedInAll - paid);
    const int next = Hunt()->GetCurrentMilestoneIndex();
    ASSERT_GE(next, 1);
    EXPECT_LT(Hunt()->EventScore(), Hunt()->milestoneDataList[next].threshold);
    // The step's 100 coins came with the battles' own coins.
    EXPECT_GE(Data()->coin->Quantity(), coins + 100);
    EXPECT_EQ(StoredValues::GetInt64("Milestone_Hunt_Score", -1), earnedInAll - paid);
    EXPECT_TRUE(Pressable("StartButton")) << "the screen is not left blocked";
}
}  // namespace

namespace {
class RecurringFlowTest : public EventsFlowTest {
protected:
    std::vector<ResourceFlow> flows;
    uint64_t flowToken = 0;
    void SetUp() override {
        EventsFlowTest::SetUp();
        flowToken =
            Resource::onFlowLogged().Add([this](const ResourceFlow& f) { flows.push_back(f); });
    }
    void TearDown() override {
        Resource::onFlowLogged().Remove(flowToken);
        EventsFlowTest::TearDown();
    }
    Item* Scrolls() const { return GameContent::FindItem("EventNinjaScroll"); }
};

TEST_F(RecurringFlowTest, TheScrollShopOpensAfterThreeBattlesAndSellsAtTheExactPrice) {
    Boot();
    for (int i = 0; i < 2; ++i) WinQuickly();
    EXPECT_FALSE(Shown("RecurringEventButton")) << "two battles are not enough";
    WinQuickly();
    ASSERT_TRUE(Shown("RecurringEventButton"));
    ASSERT_TRUE(Click("RecurringEventButton"));
    auto* shop = WaitForPopup<RecurringEventPopup>();
    ASSERT_NE(shop, nullptr);
    Frames(40);
    // The first opening explains the event.
    EXPECT_TRUE(shop->howToPlayUi->ActiveSelf());
    ASSERT_TRUE(Click("HideHowToPlayButton"));
    EXPECT_TRUE(shop->mainUi->ActiveSelf());

    // 30 scrolls buy the 150 coins of the first offer and leave none.
    Scrolls()->Add(30, nullptr, nullptr, {}, "");
    EXPECT_TRUE(Pressable("BuyItemButton_0"));
    UIStatus* second = shop->buyItemButtons[1]->uiStatus.Get();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->image->sprite, "button_gray") << "60 scrolls are more than the player has";
    const int64_t coins = Data()->coin->Quantity();
    flows.clear();
    ASSERT_TRUE(Click("BuyItemButton_0"));
    Frames(60);
    EXPECT_EQ(Scrolls()->Quantity(), 0);
    EXPECT_EQ(Data()->coin->Quantity(), coins + 150);
    ASSERT_EQ(flows.size(), 2u);
    EXPECT_EQ(flows[0].placement, "Ninja_Scroll_Event");
    EXPECT_FALSE(flows[0].earned);
    EXPECT_EQ(flows[1].placement, "Ninja_Scroll_Event");
    EXPECT_EQ(shop->buyItemButtons[0]->uiStatus->image->sprite, "button_gray")
        << "the offers follow the currency at once";

    // Too few scrolls: the packs open and nothing is spent.
    ASSERT_TRUE(Click("BuyItemButton_0"));
    EXPECT_NE(WaitForPopup<BuyRecurringEventResourcePopup>(), nullptr);
    EXPECT_EQ(Data()->coin->Quantity(), coins + 150);
}
}  // namespace

namespace {
// The battle's moments reach both events: a wave enemy's death, then the enemy base (a win) or
// the ally base (a loss), each with its amounts.
TEST_F(EventsFlowTest, AWaveKillAndTheBattlesEndReachBothEventsWithTheirAmounts) {
    KeyValueStore::SetInt("Number_Of_Time_Play_Battle", 3);
    Boot();
    ASSERT_TRUE(Shown("MilestoneEventButton"));
    ASSERT_TRUE(Shown("RecurringEventButton"));
    struct Case {
        bool win;
        int64_t score;  // one kill, then 3 for a win or 2 for a loss
        int percent;    // one kill, then 1 more for a win only
        int64_t bonus;  // the enemy base's milestone points
    };
    for (Case c : {Case{true, 1 + 3, 1 + 1, 10}, Case{false, 1 + 2, 1, 0}}) {
        SCOPED_TRACE(c.win ? "win" : "loss");
        RecurringEvent* scrolls = RecurringEventController::CachedInstance()->events[0].Get();
        const int64_t score = scrolls->EventScore();
        const int percent = scrolls->EnemySpawnPercent();
        BattleState* before = Screen();
        ASSERT_TRUE(Click("StartButton"));
        Enemy* first = nullptr;
        for (double t = 0; t < 20 && !first; t += kFrame) {
            Frames(1);
            for (Unit* u : Battle()->enemies)
                if (auto* e = dynamic_cast<Enemy*>(u); e && !e->isDeath) first = e;
        }
        ASSERT_NE(first, nullptr);
        // The bonus enemy is still on its way: the one enemy is the first wave's.
        ASSERT_TRUE(scrolls->spawnEnemyRoutine.IsRunning());
        const int64_t killPoints = Hunt()->currentLevel * 2 + first->id + 1;
        first->TakeDamage(1e9f, false);
        Frames(2);
        EXPECT_EQ(Hunt()->MatchEarnedPoints(), killPoints);
        EXPECT_EQ(scrolls->EventScore(), score + 1);
        EXPECT_EQ(scrolls->EnemySpawnPercent(), percent + 1);
        if (c.win)
            Screen()->FieldEnemyBase()->TakeDamage(1e9f, false);
        else
            Screen()->FieldAllyBase()->TakeDamage(1e9f, false);
        ASSERT_EQ(Battle()->status, c.win ? BattleStatus::Win : BattleStatus::Lose);
        EXPECT_EQ(Hunt()->MatchEarnedPoints(), killPoints + c.bonus);
        EXPECT_EQ(scrolls->EventScore(), score + c.score);
        EXPECT_EQ(scrolls->EnemySpawnPercent(), percent + c.percent);
        if (c.win)
            ASSERT_NE(WaitForPopup<WinPopup>(), nullptr);
        else
            ASSERT_NE(WaitForPopup<LosePopup>(), nullptr);
        // The battle is over when the bonus enemy's roll comes: the percent stays.
        RunSeconds(10);
        EXPECT_EQ(scrolls->EnemySpawnPercent(), percent + c.percent);
        ASSERT_TRUE(Click("CollectButton"));
        ASSERT_TRUE(WaitForReload(before));
        Frames(60 * 6);
        EXPECT_EQ(Hunt()->MatchEarnedPoints(), 0) << "flown into the score after the reload";
    }
}
}  // namespace
