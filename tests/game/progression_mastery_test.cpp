// The mastery tree on a pinned clock: a stat node raised through the screen's buttons, the
// stored start deciding on every showing, the ad skip and the complete-now price.
#include "core/modifiers/MasteryModifier.h"
#include "engine/time/DeviceClock.h"
#include "flow_fixture.h"
#include "progression/mastery/MasteryContent.h"
#include "progression/mastery/MasteryNode.h"
#include "progression/mastery/MasteryState.h"

namespace {
// Checks the price of finishing an upgrade at once, then works the mastery screen through its
// buttons with the device clock pinned. Two kinds of time are kept apart: DeviceClock::Advance
// moves the date that a newly shown screen compares with the stored start, while RunSeconds plays
// the frames that drive the visible countdown. An upgrade is paid for when it starts and ends by
// elapsed time, ad skips or gems, after which the node's level rises by one.
TEST(MasteryPriceTest, CompleteNowCostsThirtyPerRoundedMinute) {
    struct Case {
        double left;
        int64_t price;
    };
    // Minutes are rounded to the nearest, with halves going to the even number: 150 s is 2.5
    // minutes, counts as 2 and costs 60, while 210 s is 3.5, counts as 4 and costs 120. So 30 s is
    // free and 45 s costs 30. A time already past costs nothing.
    for (Case c : {Case{150, 60}, Case{210, 120}, Case{30, 0}, Case{0, 0}, Case{-5, 0},
                   Case{61, 30}, Case{90, 60}, Case{45, 30}})
        EXPECT_EQ(CompleteUpgradeMasteryNodeLevelButton::PriceFor(c.left), c.price) << c.left;
}

class MasteryTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        DeviceClock::Pin(DateTime(2026, 3, 1, 12, 0, 0));
    }
    // The pinned clock is global, so it is released here or later tests would inherit the frozen
    // date.
    void TearDown() override {
        DeviceClock::Release();
        FlowTest::TearDown();
    }
    // The stored values are written before Boot so that the game starts from them.
    void OpenMastery() {
        KeyValueStore::SetInt("Number_Of_Time_Play_Battle", 3);
        KeyValueStore::SetInt("Current_Age", 1);
        KeyValueStore::SetInt("Show_Ads", 1);  // ads off: a skip is granted at once
        Boot();
        Data()->coin->SetQuantity(1000);
        ASSERT_TRUE(Click("NavButton2"));
        ASSERT_TRUE(Click("EvolutionPanel/SubTabs/SubTab1"));
        Frames(20);
        ASSERT_TRUE(State()->IsActiveAndEnabled());
    }
    // Goes to another screen and back, because the stored start is compared with the clock when
    // the screen is shown.
    void Reopen() {
        ASSERT_TRUE(Click("NavButton1"));
        ASSERT_TRUE(Click("NavButton2"));
        ASSERT_TRUE(Click("EvolutionPanel/SubTabs/SubTab1"));
        Frames(2);
    }
    MasteryState* State() const { return GameStateController::Instance()->masteryState.Get(); }
    MasteryNode* First() const { return MasteryContent::Find("Ally_Damage_1"); }
};

TEST_F(MasteryTest, AnUpgradePaysStartsAndCompletesWhenTheScreenIsShownAfterItsTime) {
    OpenMastery();
    ASSERT_EQ(State()->currentMasteryNodeObject->node, First());
    ASSERT_TRUE(Pressable("UpgradeNodeButton"));
    ASSERT_TRUE(Click("UpgradeNodeButton"));
    // The first level costs 150 of the 1000 coins.
    EXPECT_EQ(Data()->coin->Quantity(), 850);
    EXPECT_TRUE(First()->IsUpgrading());
    EXPECT_EQ(State()->upgradeDuration, 60);
    // Another node cannot start meanwhile.
    EXPECT_FALSE(State()->CanUpgradeLevel(MasteryContent::Find("Ally_Health_1")));
    ASSERT_TRUE(Click("NavButton1"));
    // Only the date moves, five seconds past the 60 needed; no countdown frames run while the
    // screen is away.
    DeviceClock::Advance(60 + 5);
    ASSERT_TRUE(Click("NavButton2"));
    ASSERT_TRUE(Click("EvolutionPanel/SubTabs/SubTab1"));
    Frames(2);
    EXPECT_EQ(First()->Level(), 1);
    EXPECT_FALSE(First()->IsUpgrading());
    Reopen();
    EXPECT_EQ(First()->Level(), 1) << "completes once";
    // The level feeds the soldiers' damage modifier.
    EXPECT_FLOAT_EQ(MasteryContent::ModifierOf("Ally_Damage")->Value(), 2.0f);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MasteryTest, TheCountdownCompletesWhileTheScreenIsShown) {
    OpenMastery();
    ASSERT_TRUE(Click("UpgradeNodeButton"));
    // The date moves first, so the countdown finds the time already over when its frames run.
    DeviceClock::Advance(61);
    RunSeconds(61);
    EXPECT_EQ(First()->Level(), 1);
    EXPECT_EQ(State()->upgradeDuration, 0);
    // The next level is paid in enhancement potions.
    EXPECT_TRUE(State()->upgradeLevelButton->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Pressable("UpgradeNodeButton"));
    Data()->enhancementPotion->SetQuantity(5);
    // The quantity was set behind the screen's back, so the button is refreshed by hand.
    State()->UpdateUI(State()->currentMasteryNodeObject.Get());
    EXPECT_TRUE(Pressable("UpgradeNodeButton"));
}

TEST_F(MasteryTest, AnAdSkipTakesTenMinutesAndFinishesWhatIsLeftBelowThat) {
    auto* node = dynamic_cast<MasteryNodeModifier*>(First());
    ASSERT_NE(node, nullptr);
    const int64_t saved = node->levelInfors[1].upgradeDuration;
    // Entry 1 describes the step from level 0 to 1. At 650 s it is 50 s longer than one skip of
    // 600 s, so the first skip leaves 50 and the second completes the level.
    node->levelInfors[1].upgradeDuration = 650;
    OpenMastery();
    ASSERT_TRUE(Click("UpgradeNodeButton"));
    EXPECT_EQ(SkipTimeMasteryNodeButton::AdsAmount(), 3);
    ASSERT_TRUE(Pressable("SkipTimeButton"));
    ASSERT_TRUE(Click("SkipTimeButton"));
    EXPECT_EQ(State()->upgradeDuration, 50);
    EXPECT_EQ(node->Level(), 0);
    EXPECT_EQ(SkipTimeMasteryNodeButton::AdsAmount(), 2);
    ASSERT_TRUE(Click("SkipTimeButton"));
    EXPECT_EQ(node->Level(), 1);
    EXPECT_FALSE(node->IsUpgrading());
    // Nothing upgrades now: a further skip does nothing and costs nothing.
    State()->OnClickSkipTime();
    EXPECT_EQ(node->Level(), 1);
    EXPECT_EQ(SkipTimeMasteryNodeButton::AdsAmount(), 1);
    // The node's data was changed in place, so the old duration is put back.
    node->levelInfors[1].upgradeDuration = saved;
}

TEST_F(MasteryTest, CompleteNowChargesThePriceOfTheTimeLeftOnlyWhenItIsHeld) {
    OpenMastery();
    ASSERT_TRUE(Click("UpgradeNodeButton"));
    // With half a second gone, the time left still rounds to one minute, which costs 30 gems.
    DeviceClock::Advance(0.5);
    Data()->gem->SetQuantity(0);
    State()->UpdateUI(State()->currentMasteryNodeObject.Get());
    EXPECT_EQ(State()->completeUpgradeButton->resourceAmount, 30);
    EXPECT_FALSE(Pressable("CompleteUpgradeButton"));
    // Called directly because the button cannot be pressed: the handler must check the gems
    // itself.
    State()->OnClickCompleteUpgrade();
    EXPECT_EQ(First()->Level(), 0) << "not paid, not done";
    Data()->gem->SetQuantity(100);
    State()->UpdateUI(State()->currentMasteryNodeObject.Get());
    ASSERT_TRUE(Click("CompleteUpgradeButton"));
    EXPECT_EQ(First()->Level(), 1);
    EXPECT_EQ(Data()->gem->Quantity(), 70);
}

TEST_F(MasteryTest, NodesWaitForTheirPrerequisitesAndNeverPassTheirTop) {
    OpenMastery();
    MasteryNode* base = MasteryContent::Find("Base_Health_1");
    ASSERT_NE(base, nullptr);
    // The node is picked by its position, so the next check makes sure it is the expected one.
    State()->OnClickNode(State()->nodeObjects[2].Get());
    ASSERT_EQ(State()->currentMasteryNodeObject->node, base);
    EXPECT_TRUE(State()->maxPreviousMasteriesObject->ActiveSelf());
    EXPECT_FALSE(State()->upgradeLevelButton->GetGameObject()->ActiveSelf());
    // Sets the top level without cost or waiting; one more upgrade must then leave it unchanged.
    First()->SetLevel(First()->MaxLevel());
    First()->OnUpgradeLevel();
    EXPECT_EQ(First()->Level(), First()->MaxLevel());
}
}  // namespace
