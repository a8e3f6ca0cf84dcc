// The evolution screen, reached by its navigation button: evolving spends the next age's cost,
// grants its rewards and emits "OnEvolve" once the screen unblocks; the last age offers travel.
#include "battle/campaign/Timeline.h"
#include "engine/events/EventBus.h"
#include "flow_fixture.h"
#include "progression/evolution/EvolutionState.h"

namespace {
class EvolutionTest : public FlowTest {
protected:
    int evolves = 0;
    uint64_t token = 0;

    void OpenEvolution() {
        KeyValueStore::SetInt("Number_Of_Time_Play_Battle", 3);
        // A save that has had its earlier timelines' chests: their card gift would summon now.
        KeyValueStore::SetString("Temp_Battle_Chest_Rewards_Collected", "True");
        Boot();
        token = EventBus::StartListening("OnEvolve", [this] { ++evolves; });
        ASSERT_TRUE(Click("NavButton2"));
        Frames(30);
        ASSERT_TRUE(State()->IsActiveAndEnabled());
    }
    void TearDown() override {
        EventBus::StopListening("OnEvolve", token);
        FlowTest::TearDown();
    }
    EvolutionState* State() const { return GameStateController::Instance()->evolutionState.Get(); }
    Age* AgeAt(int i) const { return Data()->timelines[0]->ages[i]; }
};

TEST_F(EvolutionTest, EvolvingSpendsTheCostGrantsTheRewardsAndTellsOthersAfterTheBlock) {
    OpenEvolution();
    Age* next = AgeAt(1);
    std::vector<ItemStack> saved = next->rewards;
    next->rewards.clear();
    next->rewards.push_back({Data()->gem, {}});
    next->rewards.back().amount.baseValue = 50;
    next->rewards.push_back({Data()->coin, {}});
    next->rewards.back().amount.baseValue = 30;
    State()->UpdateStatus();

    Data()->coin->SetQuantity(599);
    State()->UpdateStatus();
    EXPECT_FALSE(Pressable("EvolveButton"));
    State()->OnEvolve();
    EXPECT_EQ(Data()->CurrentAge(), 0);

    Data()->coin->SetQuantity(1000);
    State()->UpdateStatus();
    ASSERT_TRUE(Pressable("EvolveButton"));
    ASSERT_TRUE(Click("EvolveButton"));
    EXPECT_EQ(KeyValueStore::GetInt("Current_Age", 0), 1);
    // The age change resets the coins; the age's 30 coins are granted after it.
    EXPECT_EQ(KeyValueStore::GetString("Coins", ""), "30");
    EXPECT_EQ(Data()->gem->Quantity(), 50);
    RunSeconds(1.7);
    EXPECT_EQ(evolves, 0);
    RunSeconds(0.2);
    EXPECT_EQ(evolves, 1);
    // The new age's tile is in colour, the next one dimmed.
    EXPECT_FLOAT_EQ(State()->TileOf(1)->ageImage->color.r, 1.0f);
    EXPECT_FLOAT_EQ(State()->TileOf(2)->ageImage->color.r, 0.4f);
    next->rewards = saved;
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(EvolutionTest, TheLastAgeOffersTravelOnlyOnceTheLastBattleIsWon) {
    KeyValueStore::SetInt("Current_Timeline", 2);
    const int last = 2;
    KeyValueStore::SetInt("Current_Age", last);
    OpenEvolution();
    EXPECT_FALSE(State()->evolveButton->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(State()->travelToNextTimelineButton->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Pressable("TravelButton"));
    State()->OnTravelToNextTimeline();
    EXPECT_EQ(Data()->CurrentTimeline(), 2);
    // The label reads timeline-age: the second age of the fourth timeline reads 4-2.
    KeyValueStore::SetInt("Current_Timeline", 3);
    State()->TileOf(1)->Init(State()->TileOf(1)->age);
    EXPECT_NE(State()->TileOf(1)->battleIdText->Rendered().find("4-2"), std::string::npos);
    KeyValueStore::SetInt("Current_Timeline", 2);

    Data()->SetCanGoToNextTimeline(true);
    State()->UpdateStatus();
    ASSERT_TRUE(Pressable("TravelButton"));
    ASSERT_TRUE(Click("TravelButton"));
    EXPECT_EQ(Data()->CurrentTimeline(), 3);
    EXPECT_EQ(Data()->CurrentAge(), 0);
}

TEST_F(EvolutionTest, TheLastTimelineShowsNeitherButton) {
    KeyValueStore::SetInt("Current_Timeline", 9);
    KeyValueStore::SetInt("Current_Age", 2);
    KeyValueStore::SetInt("Can_Go_To_Next_Timeline", 1);
    OpenEvolution();
    EXPECT_FALSE(State()->evolveButton->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(State()->travelToNextTimelineButton->GetGameObject()->ActiveSelf());
    State()->OnTravelToNextTimeline();
    EXPECT_EQ(Data()->CurrentTimeline(), 9);
}

TEST_F(EvolutionTest, ShowingTwiceBuildsOneLadder) {
    OpenEvolution();
    ASSERT_TRUE(Click("NavButton1"));
    ASSERT_TRUE(Click("NavButton2"));
    Frames(30);
    const size_t ages = Data()->timelines[0]->ages.size();
    EXPECT_EQ(State()->ageInformationUis.size(), ages);
    // The fixed band, the portal and one tile per age.
    int live = 0;
    for (GameObject* c : State()->ageInformationUIsGroup->GetGameObject()->Children())
        live += c->IsPendingDestroy() ? 0 : 1;
    EXPECT_EQ(live, static_cast<int>(ages) + 2);
    for (auto& t : State()->ageInformationUis)
        EXPECT_EQ(t->rewardObjects.size(), t->age->rewards.size());
}
}  // namespace
