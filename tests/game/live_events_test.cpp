// Live events riding on the ordinary battle: the gates, the countdowns, the milestone event's
// level, points, transfer and ladder, and the recurring event's flying reward and bonus enemy.
#include "battle/campaign/Timeline.h"
#include "battle/healthbar/HealthBar.h"
#include "battle/popups/FlyingRewardPanel.h"
#include "battle/units/Enemy.h"
#include "core/data/StoredValues.h"
#include "core/ui/UIController.h"
#include "core/unlock/UnlockCondition.h"
#include "core/utilities/Utilities.h"
#include "engine/core/Random.h"
#include "engine/time/DeviceClock.h"
#include "flow_fixture.h"
#include "live/events/MilestoneEvent.h"
#include "live/events/MilestoneEventController.h"
#include "live/events/MilestoneEventPopup.h"
#include "live/events/MilestoneEventProgressBar.h"
#include "live/events/MilestoneReward.h"
#include "live/events/RecurringEvent.h"
#include "live/events/RecurringEventController.h"
#include "progression/boosters/BoosterContent.h"
#include "progression/boosters/TimedBooster.h"
#include "progression/items/Resource.h"

namespace {
// The pinned present for the tests below. Every event window is given as an offset from it, so the
// real date has no effect on the results.
const DateTime kNow(2030, 6, 1, 12, 0, 0, DateTimeKind::Utc);

// Gives a time relative to kNow in the stored text form, which is what the gates' start and end
// times take. A negative offset lies in the past: At(-1) is an end that has just gone by.
std::string At(double secondsFromNow) {
    return kNow.AddSeconds(secondsFromNow).ToStored();
}

// Builds one milestone event and one recurring event by hand on the home screen, each tied to a
// gate that the fixture owns. Tests open, close or shift an event by changing its gate, and the
// events hold plain pointers to the gates, so the gates have to outlive their use.
class LiveEventsTest : public FlowTest {
protected:
    MilestoneEventUnlockCondition milestoneGate;
    EventUnlockCondition recurringGate;
    MilestoneEvent* milestone = nullptr;
    RecurringEvent* recurring = nullptr;
    GameObject* button = nullptr;

    void SetUp() override {
        FlowTest::SetUp();
        // The clock is pinned before Boot() so that whatever reads the time during startup already
        // sees kNow.
        DeviceClock::Pin(kNow);
        Boot();
        milestoneGate.id = "Test_Milestone";
        // Both gates opened an hour ago and close in a day. The milestone gate also takes 604800
        // s, which is seven days.
        milestoneGate.LoadRemoteConfig(true, 0, 0, 0, At(-3600), At(86400), 604800);
        recurringGate.id = "Test_Recurring";
        recurringGate.LoadRemoteConfig(true, 0, 0, 0, At(-3600), At(86400));
        GameObject* home = Screen()->GetGameObject();
        milestone = GameObject::Create("TestMilestoneEvent", home)->AddComponent<MilestoneEvent>();
        milestone->id = "Test_Milestone";
        milestone->unlockCondition = &milestoneGate;
        button = GameObject::Create("TestEventButton", home);
        milestone->eventButton.Reset(button);
        recurring = GameObject::Create("TestRecurringEvent", home)->AddComponent<RecurringEvent>();
        recurring->id = "Test_Recurring";
        recurring->unlockCondition = &recurringGate;
    }
    // A ladder of the given thresholds, each paying 10 coins.
    void Ladder(std::initializer_list<int64_t> thresholds) {
        // Replaces the whole ladder. Indices run from 0 in the order given, so {50, 50, 100} makes
        // steps 0, 1 and 2, and two steps may share a threshold because the index tells them
        // apart.
        milestone->milestoneDataList.clear();
        int i = 0;
        for (int64_t t : thresholds) {
            MilestoneRewardData step;
            step.milestoneEventName = "Test_Milestone";
            step.milestoneRewardIndex = i++;
            step.threshold = t;
            ItemStack coins;
            coins.item = Data()->coin;
            coins.amount.baseValue = 10;
            step.rewards.push_back(coins);
            milestone->milestoneDataList.push_back(step);
        }
    }
    MilestoneEventProgressBar* Bar() {
        auto* bar = GameObject::Create("TestBar", Screen()->GetGameObject())
                        ->AddComponent<MilestoneEventProgressBar>();
        // The link is made in both directions: the bar reads and pays through its event, and the
        // event knows its bar.
        bar->milestoneEvent.Reset(milestone);
        milestone->milestoneEventProgressBar.Reset(bar);
        return bar;
    }
    // A missing canvas counts as not blocked. ActiveInHierarchy() is used so that a canvas under
    // an inactive parent does not count as blocking either.
    bool Blocked() const {
        GameObject* blocker = UIController::Instance()->blockScreenCanvas.Get();
        return blocker && blocker->ActiveInHierarchy();
    }
};

TEST_F(LiveEventsTest, WritesWhileTheGateIsClosedAreDroppedAndTheFirstOpenFlagAlwaysWrites) {
    milestone->SetEventScore(7);
    milestone->SetMatchEarnedPoints(5);
    recurring->SetEventScore(3);
    recurring->SetEnemySpawnPercent(40);
    // The two gates are closed in different ways: this one by its active flag, the recurring one
    // by an end time that passed a second ago. Both must stop the writes that follow, and the
    // values written while the gates were open must remain.
    milestoneGate.active = false;
    recurringGate.LoadRemoteConfig(true, 0, 0, 0, At(-3600), At(-1));
    milestone->SetEventScore(100);
    milestone->SetMatchEarnedPoints(100);
    recurring->SetEventScore(100);
    recurring->SetEnemySpawnPercent(100);
    recurring->SetFirstTimeOpenEventPopup(true);
    EXPECT_EQ(milestone->EventScore(), 7);
    EXPECT_EQ(milestone->MatchEarnedPoints(), 5);
    EXPECT_EQ(recurring->EventScore(), 3);
    EXPECT_EQ(recurring->EnemySpawnPercent(), 40);
    EXPECT_TRUE(recurring->FirstTimeOpenEventPopup());
    // Two events of one id share their keys.
    auto* twin =
        GameObject::Create("Twin", Screen()->GetGameObject())->AddComponent<RecurringEvent>();
    // The twin is given only the id, no gate and no values, so what it reads can come only from
    // storage keyed by that id.
    twin->id = "Test_Recurring";
    EXPECT_EQ(twin->EventScore(), 3);
    EXPECT_TRUE(twin->FirstTimeOpenEventPopup());
}

TEST_F(LiveEventsTest, ANewCampaignStartResetsTheProgressFromOneSecondApart) {
    Ladder({50});
    milestone->SetLastStartTime(Utilities::ParseDateTime(milestoneGate.timeStart));
    struct Case {
        double shift;
        bool reset;
    };
    // The difference counts in both directions. Half a second is ignored, exactly one second
    // resets, and a start moved two seconds earlier resets as well.
    for (Case c : {Case{0.5, false}, Case{1.0, true}, Case{-2.0, true}}) {
        milestone->SetLastStartTime(Utilities::ParseDateTime(milestoneGate.timeStart));
        // The score key is the event's id followed by _Score. Writing it directly sets the score
        // without going through the event.
        StoredValues::SetInt64("Test_Milestone_Score", 40);
        milestone->milestoneDataList[0].SetCollected(true);
        milestone->SetStartTimeline(0);
        milestone->SetStartAge(1);
        milestoneGate.timeStart = At(-3600 + c.shift);
        milestone->CheckResetEventProgress();
        EXPECT_EQ(milestone->EventScore(), c.reset ? 0 : 40) << c.shift;
        EXPECT_EQ(milestone->milestoneDataList[0].Collected(), !c.reset) << c.shift;
        EXPECT_EQ(milestone->StartAge(), c.reset ? MilestoneEvent::kUnsetPosition : 1);
        // The start is put back because the next pass stores it as the last known start before
        // shifting it again. Left shifted, the following case would measure from the wrong time.
        milestoneGate.timeStart = At(-3600);
    }
}

TEST_F(LiveEventsTest, TheLevelCountsAgesFromTheStartAndAStartAheadCountsAsTheCap) {
    // A timeline of five ages; every step walks the current timeline's age count.
    Timeline five;
    // Only the number of ages matters for the level, so the five entries can be null. The same
    // object is listed twice below to give two timelines of five ages each.
    five.ages.assign(5, nullptr);
    std::vector<Timeline*> saved = Data()->timelines;
    Data()->timelines = {&five, &five};
    struct Case {
        int startTimeline, startAge, timeline, age, level;
    };
    // Age 2 to age 4 is 2 levels. Age 4 of timeline 0 to age 0 of timeline 1 is 1, since the step
    // crosses the boundary. A start at age 4 with the player at age 2 can never be reached by
    // walking forward and gives 10000, and equal positions give 0.
    for (Case c :
         {Case{0, 2, 0, 4, 2}, Case{0, 4, 1, 0, 1}, Case{0, 4, 0, 2, 10000}, Case{0, 3, 0, 3, 0}}) {
        KeyValueStore::SetInt("Current_Timeline", c.timeline);
        KeyValueStore::SetInt("Current_Age", c.age);
        milestone->SetStartTimeline(c.startTimeline);
        milestone->SetStartAge(c.startAge);
        EXPECT_EQ(milestone->GetCurrentLevel(), c.level)
            << c.startTimeline << "," << c.startAge << " -> " << c.timeline << "," << c.age;
    }
    // The shared data points at a local object until this line, so the old list must be restored
    // before the test returns. The checks in the loop are EXPECT and not ASSERT, which keeps a
    // failure from skipping it.
    Data()->timelines = saved;
}

TEST_F(LiveEventsTest, KillsEarnTwiceTheLevelPlusTheEnemyAndTheBaseTenOnlyWhileOpen) {
    milestone->currentLevel = 3;
    Enemy* enemyOfId2 = nullptr;
    // The list may hold null entries, so each one is checked before its id is read.
    for (Enemy* e : Data()->timelines[0]->ages[0]->enemies)
        if (e && e->id == 2) enemyOfId2 = e;
    ASSERT_TRUE(enemyOfId2);
    milestone->AwardKill(enemyOfId2);
    // At level 3 twice the level gives 6, and the enemy of id 2 adds 3, which makes 9. The base
    // then adds its flat 10 for 19.
    EXPECT_EQ(milestone->MatchEarnedPoints(), 9);
    // The base's points do not depend on its argument, so null is accepted.
    milestone->AwardKillBase(nullptr);
    EXPECT_EQ(milestone->MatchEarnedPoints(), 19);
    milestoneGate.active = false;
    milestone->AwardKill(enemyOfId2);
    milestone->AwardKillBase(nullptr);
    EXPECT_EQ(milestone->MatchEarnedPoints(), 19);
}

TEST_F(LiveEventsTest, InitShowsTheButtonWhileOpenAndTheCountdownHidesItAtTheEnd) {
    // The length has to be set before Init(), because Init() activates the event and starts the
    // countdown. Three seconds keeps the test short.
    milestoneGate.activationDurationSeconds = 3;
    milestone->Init();
    EXPECT_TRUE(milestoneGate.IsActive());
    EXPECT_TRUE(button->ActiveInHierarchy());
    EXPECT_EQ(milestone->StartTimeline(), 0) << "the start position is fixed at the first Init";
    // Real time: a paused game does not hold the countdown.
    Time::SetTimeScale(0);
    // At 60 frames a second this is 2 s, short of the 3 s window. The next 120 frames go past its
    // end, and the button must go although the game time scale is 0.
    Frames(60 * 2);
    EXPECT_TRUE(button->ActiveInHierarchy());
    Frames(60 * 2);
    EXPECT_FALSE(button->ActiveInHierarchy());
    Time::SetTimeScale(1);
    // A recurring event past its end: hidden at Init, no countdown.
    GameObject* recurringButton = GameObject::Create("RecurringButton", Screen()->GetGameObject());
    recurring->eventButton.Reset(recurringButton);
    recurringGate.LoadRemoteConfig(true, 0, 0, 0, At(-3600), At(-1));
    recurring->Init();
    EXPECT_FALSE(recurringButton->ActiveInHierarchy());
    EXPECT_FALSE(recurring->countDownTimeRoutine.IsRunning());
}

TEST_F(LiveEventsTest, TheTransferDoublesWhileTheBoosterRunsAndTheLadderLeavesTheRest) {
    TimedBooster* x2 = BoosterContent::Find("X2_Event_Points");
    ASSERT_TRUE(x2);
    milestone->x2EventPointsBooster = x2;
    Ladder({50, 50, 100});
    milestone->Init();
    MilestoneEventProgressBar* bar = Bar();
    milestone->SetMatchEarnedPoints(25);
    // The booster runs for 600 s, far longer than the 10 s of frames below, so it cannot end in
    // the middle of the transfer.
    x2->Activate(600);
    StoredValues::SetInt64("Test_Milestone_Score", 70);
    const int64_t coins = Data()->coin->Quantity();
    bar->StartProcessing();
    Frames(60 * 10);
    EXPECT_FALSE(bar->processRoutine.IsRunning());
    // 70 + 2 x 25 = 120 pays 50 and 50 and leaves 20 towards the third step.
    EXPECT_EQ(milestone->EventScore(), 20);
    EXPECT_EQ(milestone->MatchEarnedPoints(), 0);
    EXPECT_TRUE(milestone->milestoneDataList[1].Collected());
    EXPECT_FALSE(milestone->milestoneDataList[2].Collected());
    EXPECT_EQ(milestone->GetCurrentMilestoneIndex(), 2);
    // Two steps at 10 coins each. The 20 points left are below the third threshold of 100, so the
    // ladder stops there.
    EXPECT_EQ(Data()->coin->Quantity(), coins + 20);
    EXPECT_FALSE(Blocked());
}

TEST_F(LiveEventsTest, AStepStoppedBeforeItsPaymentLosesNothingAndThePaymentIsWhole) {
    Ladder({50});
    milestone->Init();
    MilestoneEventProgressBar* bar = Bar();
    // With an icon to animate, the step takes time before it pays, and that leaves a moment in
    // which it can be stopped.
    GameObject* icon = GameObject::Create("RewardIcon", bar->GetGameObject());
    bar->rewardIconImage.Reset(icon->AddComponent<Image>());
    StoredValues::SetInt64("Test_Milestone_Score", 60);
    const int64_t coins = Data()->coin->Quantity();
    bar->StartProcessing();
    Frames(40);  // the icon is on its way up; nothing is paid yet
    EXPECT_TRUE(Blocked());
    // Deactivating the object stops its routine, so the code at the end of the transfer never
    // runs. The screen blocker has to be released by the stop itself, or the player could not
    // press anything.
    bar->GetGameObject()->SetActive(false);
    EXPECT_FALSE(Blocked()) << "a stopped transfer does not leave the screen blocked";
    EXPECT_EQ(milestone->EventScore(), 60);
    EXPECT_FALSE(milestone->milestoneDataList[0].Collected());
    bar->GetGameObject()->SetActive(true);
    // The restart works from the stored state, which the stopped run left untouched: 60 - 50
    // leaves 10, and the coins are paid once.
    bar->StartProcessing();
    Frames(60 * 5);
    EXPECT_EQ(milestone->EventScore(), 10);
    EXPECT_TRUE(milestone->milestoneDataList[0].Collected());
    EXPECT_EQ(Data()->coin->Quantity(), coins + 10);
    // A second payment of a collected step pays nothing.
    bar->DoCollect(milestone->milestoneDataList[0], nullptr);
    EXPECT_EQ(milestone->EventScore(), 10);
    EXPECT_EQ(Data()->coin->Quantity(), coins + 10);
}

// Adds what a recurring event needs in battle: its currency, a flying panel template and a bonus
// enemy template.
class RecurringEventTest : public LiveEventsTest {
protected:
    // The fixture owns the template while the event keeps a plain pointer to its panel component,
    // so it must not be released while a battle can still copy it.
    std::unique_ptr<GameObject> panelTemplate;
    Resource* scroll = nullptr;

    void SetUp() override {
        LiveEventsTest::SetUp();
        scroll = dynamic_cast<Resource*>(GameContent::FindItem("EventNinjaScroll"));
        // The cast gives null if the item exists but is not a Resource, so this check covers both
        // a missing item and one of the wrong kind.
        ASSERT_TRUE(scroll);
        recurring->resource = scroll;
        panelTemplate = GameObject::CreateTemplate("FlyingRewardPanel");
        panelTemplate->AddComponent<RectTransform>()->Stretch();
        auto* panel = panelTemplate->AddComponent<FlyingRewardPanel>();
        GameObject* flying = CreateUIObject("FlyingReward", panelTemplate.get(), {150, 150}, {});
        flying->AddComponent<Button>();
        panel->rewardObject.Reset(flying);
        recurring->flyingPanelTemplate = panel;
        recurring->flyingPanelParentTransform.Reset(Screen()->playUI->GetTransform());
        for (Enemy* e : Data()->timelines[0]->ages[0]->enemies)
            if (e && !recurring->enemyTemplate) recurring->enemyTemplate = e;
    }
    // Looks only at direct children of the play UI, which SetUp() chose as the parent of the
    // flying panels.
    std::vector<FlyingRewardPanel*> Panels() const {
        std::vector<FlyingRewardPanel*> out;
        for (GameObject* child : Screen()->playUI->Children())
            if (auto* p = child->GetComponent<FlyingRewardPanel>()) out.push_back(p);
        return out;
    }
    // A seed whose first two draws, as the bonus enemy makes them, are `count` and `roll`.
    static uint64_t SeedFor(int count, int roll) {
        // Reseeds on each try and repeats the draws of the bonus enemy in the same order and with
        // the same ranges. If those draws change, this loop must change with them. The caller has
        // to seed with the result right before SpawnEnemy(), since a draw in between would shift
        // the sequence.
        for (uint64_t seed = 1; seed < 200000; ++seed) {
            Random::Seed(seed);
            const int c = Random::Range(1, 3);
            if (c == count && Random::Range(0, 100) == roll) return seed;
        }
        ADD_FAILURE() << "no seed draws " << count << " then " << roll;
        return 0;
    }
    // Counts active enemies only, so an enemy object that stays in the hierarchy but is switched
    // off is left out.
    size_t Spawned() const {
        size_t n = 0;
        for (GameObject* child : Battle()->charactersTransform->GetGameObject()->Children())
            if (child->ActiveSelf() && child->GetComponent<Enemy>()) ++n;
        return n;
    }
};

TEST_F(RecurringEventTest, TwentyPointsOfTheScoreFlyOnceABattleAndNotInAReplay) {
    // Registering the event with the controller lets an ordinary battle start reach it, with no
    // direct call from the test.
    RecurringEventController::Instance()->events.emplace_back(recurring);
    StoredValues::SetInt64("Test_Recurring_Score", 45);
    ASSERT_TRUE(Click("StartButton"));
    Frames(30);
    EXPECT_EQ(recurring->EventScore(), 45) << "the reward waits 1 s of game time";
    // 30 + 40 frames is about 1.17 s, just past the wait of 1 s. The flight then costs 20 points:
    // 45 - 20 = 25.
    Frames(40);
    EXPECT_EQ(recurring->EventScore(), 25);
    ASSERT_EQ(Panels().size(), 1u);
    const int64_t amount = Panels()[0]->reward.CalculatedAmount();
    EXPECT_GE(amount, 10);
    EXPECT_LE(amount, 15);
    EXPECT_EQ(Panels()[0]->reward.item, scroll);
    // The remaining 25 points would be enough for another flight, so a second panel is held back
    // by the limit per battle and not by the score.
    Frames(120);
    EXPECT_EQ(Panels().size(), 1u) << "one flying reward per battle";
    EXPECT_EQ(recurring->EventScore(), 25);

    // 19 points: nothing flies; an earlier age's battle (a replay): nothing either.
    struct Case {
        int64_t score;
        int battle;
    };
    // 19 is one point short of the price. With 45 the score is sufficient, so only the battle
    // index of -1 can hold the reward back. The panel count stays at 1 because the first panel is
    // still there.
    for (Case c : {Case{19, 0}, Case{45, -1}}) {
        StoredValues::SetInt64("Test_Recurring_Score", c.score);
        recurring->ShowFlyingPanel({}, c.battle);
        Frames(90);
        EXPECT_EQ(recurring->EventScore(), c.score) << c.score << "/" << c.battle;
        EXPECT_EQ(Panels().size(), 1u);
    }
}

TEST_F(RecurringEventTest, TheBonusEnemyComesWhenTheRollIsAtMostThePercent) {
    // The battlefield of the home screen, held in progress without its own waves.
    Battle()->status = BattleStatus::InProgress;
    // Short waves keep the wait small: 1 s plus one cool-down of 0.5 s ends within the 120 frames
    // that each case runs.
    const std::vector<EnemyWave> waves = {{0, 1, 0.5f}, {0, 1, 0.5f}};
    struct Case {
        int roll, percentBefore, percentAfter;
        size_t spawned;
    };
    // A roll equal to the percent succeeds, so 15 against 15 spawns. A roll of 16 misses and
    // raises the chance by 10 to 25. Any success sets it back to 15, which the last case shows by
    // falling from 99.
    for (Case c : {Case{15, 15, 15, 1}, Case{16, 15, 25, 0}, Case{99, 99, 15, 1}}) {
        KeyValueStore::SetInt("Test_Recurring_Enemy_Character_Spawn_Percent", c.percentBefore);
        // Enemies from earlier cases stay on the field, so each case compares with the count taken
        // just before it.
        const size_t before = Spawned();
        Random::Seed(SeedFor(1, c.roll));
        recurring->SpawnEnemy(waves, 0);
        Frames(60 * 2);
        EXPECT_EQ(recurring->EnemySpawnPercent(), c.percentAfter) << c.roll;
        EXPECT_EQ(Spawned() - before, c.spawned) << c.roll;
    }
    // Its death drops 3 to 5 of the currency.
    Enemy* bonus = nullptr;
    for (GameObject* child : Battle()->charactersTransform->GetGameObject()->Children())
        if (auto* e = child->GetComponent<Enemy>(); e && child->ActiveSelf()) bonus = e;
    ASSERT_TRUE(bonus);
    const int64_t scrolls = scroll->Quantity();
    // The death event is invoked directly, so the drop is tested without a fight. The amount is
    // random, hence the range with both ends included.
    bonus->onDie.Invoke();
    EXPECT_GE(scroll->Quantity() - scrolls, 3);
    EXPECT_LE(scroll->Quantity() - scrolls, 5);
}

TEST_F(RecurringEventTest, TwoWavesOfDelayOverAListOfOneUseItsOneCoolDown) {
    Battle()->status = BattleStatus::InProgress;
    KeyValueStore::SetInt("Test_Recurring_Enemy_Character_Spawn_Percent", 99);
    // A first draw of 2 asks for two waves of delay, but the list has only one. The roll of 50
    // against 99 percent is a sure hit.
    Random::Seed(SeedFor(2, 50));
    recurring->SpawnEnemy({{0, 1, 2.0f}}, 0);
    // 1 s plus the one wave's 2 s.
    Frames(static_cast<int>(60 * 2.9));
    // The percent shows when the roll is made: at 2.9 s it is still 99, and 12 frames later, at
    // 3.1 s, the hit has set it to 15. Counting a second wave would have put this off by 2 s more.
    EXPECT_EQ(recurring->EnemySpawnPercent(), 99);
    Frames(12);
    EXPECT_EQ(recurring->EnemySpawnPercent(), 15);
}
}  // namespace

namespace {
// The hunt's ladder popup over the scene's own event: the tiles' looks follow the collected
// steps, the sliders read the steps and the current threshold, the view scrolls to the current
// tile, and the end of the player's window closes the popup.
class MilestonePopupTest : public FlowTest {
protected:
    MilestoneEvent* hunt = nullptr;
    void SetUp() override {
        FlowTest::SetUp();
        DeviceClock::Pin(kNow);
        // The battle count is stored before Boot() so that the hunt is already unlocked when the
        // screen is built.
        KeyValueStore::SetInt("Number_Of_Time_Play_Battle", 2);
        Boot();
        hunt = MilestoneEventController::CachedInstance()->events[0].Get();
        ASSERT_TRUE(hunt && hunt->Unlocked());
        hunt->SetFirstTimeOpenEventPopup(true);
    }
    // Returns null when the button cannot be clicked, which callers check. The 40 extra frames
    // give the popup time to settle before tiles are measured.
    MilestoneEventPopup* Open() {
        if (!Click("MilestoneEventButton")) return nullptr;
        MilestoneEventPopup* popup = WaitForPopup<MilestoneEventPopup>();
        Frames(40);
        return popup;
    }
    bool Shown(const std::string& name) const { return Input::FindUIObject(name) != nullptr; }
    void Close() {
        ASSERT_TRUE(Click("CloseButton"));
        Frames(40);
    }
    // Where the tile lies in the scroll view: wholly inside it, and how far its middle is from
    // the view's middle.
    static bool InView(const MilestoneEventPopup* popup, size_t tile, float* offCentre) {
        // Corners 0 and 2 are diagonal, so their x values are the left and right edges and half
        // their sum is the middle. The half unit of tolerance absorbs rounding when a tile touches
        // the edge of the view.
        Vector3 view[4], item[4];
        popup->milestoneRewardsScrollRect->GetGameObject()
            ->GetComponent<RectTransform>()
            ->WorldCorners(view);
        popup->milestoneRewards[tile]->GetGameObject()->GetComponent<RectTransform>()->WorldCorners(
            item);
        *offCentre = (item[0].x + item[2].x) / 2 - (view[0].x + view[2].x) / 2;
        return item[0].x >= view[0].x - 0.5f && item[2].x <= view[2].x + 0.5f;
    }
};

TEST_F(MilestonePopupTest, TilesProgressAndFocusFollowTheLadderAndTheWindowsEndClosesIt) {
    const size_t steps = hunt->milestoneDataList.size();
    // The cases rely on this ladder's length and thresholds, so a changed ladder stops the test
    // here first.
    ASSERT_EQ(steps, 10u);
    struct Case {
        size_t collected;  // the first steps collected
        int64_t score;
        std::string text;  // the threshold bar's text
        float progress;    // the steps bar
        float fill;        // the threshold bar, of its length
        bool centred;      // the current tile is brought to the middle (none at either end)
    };
    // Two collected and a score past the third threshold (90): full at 90; none; five; all.
    for (const Case& c :
         {Case{2, 100, "90/90", 2, 1, false}, Case{0, 25, "25/40", 0, 25.0f / 40, false},
          Case{5, 120, "120/200", 5, 0.6f, true},
          Case{steps, 7, "500/500", static_cast<float>(steps), 1, false}}) {
        SCOPED_TRACE(c.collected);
        // Each flag is written, true or false, so steps collected in the previous case do not leak
        // into this one.
        for (size_t i = 0; i < steps; ++i) hunt->milestoneDataList[i].SetCollected(i < c.collected);
        StoredValues::SetInt64("Milestone_Hunt_Score", c.score);
        MilestoneEventPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->milestoneRewards.size(), steps);
        for (size_t i = 0; i < steps; ++i) {
            MilestoneReward* tile = popup->milestoneRewards[i].Get();
            // The first step not yet collected is the current one. With all ten collected no index
            // matches, so no tile gets the look of the next reward.
            const bool collected = i < c.collected, current = i == c.collected;
            EXPECT_EQ(tile->collectedSkeletonGraphic->GetGameObject()->ActiveSelf(), collected)
                << i;
            EXPECT_EQ(tile->lockIcon->ActiveSelf(), !collected && !current) << i;
            EXPECT_EQ(tile->bgImg->sprite, collected ? tile->bgCollected
                                           : current ? tile->bgNextReward
                                                     : tile->bgLocked)
                << i;
            EXPECT_EQ(tile->milestoneText->PlainText(), std::to_string(i + 1));
        }
        EXPECT_FLOAT_EQ(popup->progressSlider->Value(), c.progress);
        // A score above the threshold is capped in the text: 100 against 90 reads 90/90. With
        // every step collected there is no current threshold, so the last one is shown as full,
        // 500/500, although the score is 7.
        EXPECT_EQ(popup->progressText->PlainText(), c.text);
        EXPECT_FLOAT_EQ(popup->milestoneThresholdSlider->Value(),
                        popup->milestoneThresholdSlider->maxValue * c.fill);
        // The current tile (the last with every step collected) is scrolled into the view.
        const size_t focus = std::min(c.collected, steps - 1);
        float offCentre = 0;
        EXPECT_TRUE(InView(popup, focus, &offCentre)) << "tile " << focus;
        // Near either end the list cannot scroll far enough to centre a tile, so there only its
        // visibility is checked.
        if (c.centred) EXPECT_LT(std::abs(offCentre), 50) << "tile " << focus;
        Close();
    }

    // Three seconds left in the player's window: the open popup closes itself, the button goes.
    KeyValueStore::SetString("Milestone_Hunt_Event_Activation_Start_Time",
                             kNow.AddSeconds(-604800 + 3).ToStored());
    // The activation start was just moved to three seconds short of seven days ago. The events
    // have to be set up again to take that start, and the popup is opened only afterwards.
    MilestoneEventController::CachedInstance()->InitEvents();
    MilestoneEventPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // A Ref is kept because the popup may be destroyed when it closes, and the plain pointer could
    // not tell.
    Ref<MilestoneEventPopup> open(popup);
    RunSeconds(1.5);
    ASSERT_TRUE(open && open->IsActiveAndEnabled() && !open->isClosing);
    RunSeconds(3);
    // Gone, switched off or still playing its closing all count as closed, so the check does not
    // depend on how far the closing has come.
    EXPECT_TRUE(!open || !open->IsActiveAndEnabled() || open->isClosing);
    EXPECT_FALSE(Shown("MilestoneEventButton"));
}
}  // namespace
