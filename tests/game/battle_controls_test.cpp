// The controls around a battle: the x2 speed states and countdown, the once-per-battle extra
// food, spawning for food, the starting food, the ally frames and the pre-battle upgrades.
#include <limits>
#include <string>
#include <vector>

#include "battle/controls/FrameBuyCharacter.h"
#include "battle/controls/GetMoreFoodButton.h"
#include "battle/controls/SpawnAllyButton.h"
#include "battle/controls/X2Button.h"
#include "battle/popups/X2SpeedPopup.h"
#include "battle/upgrades/PreBattleUpgrade.h"
#include "battle/upgrades/PreBattleUpgradeUi.h"
#include "core/popups/PopupController.h"
#include "engine/events/EventBus.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow_fixture.h"
#include "online/ads/AdsController.h"
#include "progression/items/Resource.h"

namespace {
// Each test follows one path: save keys are written first, Boot() starts the game from them, and
// the test then presses buttons by name or calls a component directly. Results are read back from
// the battle, its HUD and the player data. Tests that need several saves call Restart() before
// each further boot, so no state of the previous one carries over.
class ControlsTest : public FlowTest {
protected:
    // A save that has played `battles` battles, with ads off so that rewarded grants happen
    // at once.
    void BootWith(int battles, int x2Time = 0) {
        KeyValueStore::SetInt("Number_Of_Time_Play_Battle", battles);
        KeyValueStore::SetInt("X2_Speed_Time", x2Time);
        // The key runs opposite to its name: 1 is the ads-off state this helper promises. The test
        // for ads being on leaves the key unset and finds ShowAds() true.
        KeyValueStore::SetInt("Show_Ads", 1);
        Boot();
    }
    // A failed ASSERT here leaves just this helper, not the calling test, which goes on and
    // reports its own failures after the first one.
    void StartTheBattle() {
        ASSERT_TRUE(Click("StartButton"));
        ASSERT_EQ(Battle()->status, BattleStatus::InProgress);
        Frames(2);
    }
    // This and the two accessors below look the object up on each call. A pointer kept across
    // Restart() would belong to the battle before it.
    BattleUI* Hud() const { return Battle()->battleUI.Get(); }
    X2Button* X2() const { return Hud()->x2Button->GetComponent<X2Button>(); }
    GetMoreFoodButton* MoreFood() const {
        return Hud()->getMoreFoodButton->GetComponent<GetMoreFoodButton>();
    }
    // Linear search by id. An unknown id gives nullptr, so callers check the result before using
    // it.
    PreBattleUpgrade* Upgrade(const std::string& id) const {
        for (PreBattleUpgrade* u : Data()->preBattleUpgrades)
            if (u->id == id) return u;
        return nullptr;
    }
};

TEST_F(ControlsTest, TheSpeedButtonAppearsFromTheFourthBattle) {
    // The argument counts battles already played, so 2 means the one started here is the third,
    // and the 3 below makes it the fourth.
    BootWith(2);
    StartTheBattle();
    EXPECT_FALSE(Hud()->x2Button->ActiveSelf());
    Restart();
    BootWith(3);
    StartTheBattle();
    EXPECT_TRUE(Hud()->x2Button->ActiveInHierarchy());
    EXPECT_TRUE(Pressable("X2Button"));
}

// Stored values: 0 is no speed time, a positive number is seconds of ad time left, -1 is owned but
// switched off and -2 is owned and on. With ads off a press at 0 grants the ad time at once. The
// owned states only swap with each other and never start a countdown.
TEST_F(ControlsTest, SpeedStatesMoveAsTheTableSays) {
    struct Case {
        int from;
        int to;
        bool counting;
    } cases[] = {{0, X2Button::kAdSeconds, true}, {-1, -2, false}, {-2, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        Restart();
        BootWith(3, c.from);
        StartTheBattle();
        int changes = 0;
        // The lambda holds a reference to this iteration's counter, so it must be unregistered
        // before the iteration ends.
        uint64_t token = EventBus::StartListening("OnChangeSpeedScale", [&] { ++changes; });
        X2()->OnChangeSpeedScale();
        EventBus::StopListening("OnChangeSpeedScale", token);
        EXPECT_EQ(Data()->X2SpeedTime(), c.to);
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(X2()->CountdownRunning(), c.counting);
        // The countdown is checked on both sides of the switching animation: its end must neither
        // start a countdown for the owned states nor drop the one for ad time.
        RunSeconds(X2Button::kOnAnimationSeconds + 0.1);
        EXPECT_EQ(X2()->CountdownRunning(), c.counting);
        EXPECT_EQ(X2()->buttonSkeletonGraphic->CurrentStateName(),
                  c.to > 0 ? "countertime" : (c.to == -2 ? "unlimitedtime" : "off"));
        // Fast speed applies exactly while the value is neither 0 nor -1.
        EXPECT_FLOAT_EQ(Time::TimeScale(), c.to == -1 ? 1.0f : 1.5f);
    }
}

// What the speed button shows a player: the texts drawn on it and whether its lit look is up.
struct SpeedLook {
    std::vector<std::string> texts;
    bool lit = false;
};

// Walks the button's children and keeps what a player could really see. Checking the fields of
// X2Button instead would miss a label left visible by mistake next to the right one.
SpeedLook LookOf(const GameObject* button) {
    SpeedLook look;
    // The alpha limit of one half settles crossfades: of two looks fading into each other, the one
    // mostly faded out does not count.
    auto seen = [](const Graphic* g) {
        return g->Enabled() && g->GetGameObject()->ActiveInHierarchy() &&
               CanvasGroup::EffectiveAlpha(g->GetGameObject()) > 0.5f;
    };
    for (const Text* t : button->GetComponentsInChildren<Text>())
        if (seen(t) && !t->PlainText().empty()) look.texts.push_back(t->PlainText());
    for (const Image* i : button->GetComponentsInChildren<Image>())
        if (seen(i) && i->sprite == "x2_speed_lit") look.lit = true;
    return look;
}

TEST_F(ControlsTest, TheSpeedButtonShowsItsStateBothWhileSwitchingAndAfter) {
    struct Case {
        const char* state;
        int stored;
        int presses;
        bool lit;
        std::string text;  // empty: the time left
    } cases[] = {
        {"ad offer", 0, 0, false, "x2 AD"},
        {"ad time running", 90, 0, false, ""},
        {"owned, on", -2, 0, true, "x2"},
        {"owned, switched off", -2, 1, false, "x1"},
        {"owned, switched on again", -2, 2, true, "x2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Restart();
        BootWith(3, c.stored);
        StartTheBattle();
        // Each press first waits out the running animation, so it lands on a settled button. The
        // single frame after the last press leaves the new animation at its start for the first
        // look below.
        for (int i = 0; i < c.presses; ++i) {
            RunSeconds(X2Button::kOnAnimationSeconds + 0.1);
            ASSERT_TRUE(Click("X2Button"));
            Frames(1);
        }
        // Halfway through switching (the "on" animation) and once settled the button reads the
        // same, except that ad time is lit while it switches on and shows the time after.
        for (bool settled : {false, true}) {
            SCOPED_TRACE(settled ? "settled" : "switching");
            // The two waits add up: the looks are taken at one half and at one and a half
            // animation lengths.
            RunSeconds(settled ? X2Button::kOnAnimationSeconds : X2Button::kOnAnimationSeconds / 2);
            const SpeedLook look = LookOf(Hud()->x2Button.Get());
            const bool switchingOnAdTime = c.stored > 0 && !settled;
            // The time left is read after the look with no frame stepped in between, so both show
            // the same second.
            const std::string text =
                c.text.empty() ? "x2--" + Data()->FormatTimeSecond(Data()->X2SpeedTime()) : c.text;
            EXPECT_EQ(look.lit, c.lit || switchingOnAdTime);
            // Comparing the whole list also proves that no second label is visible. During the
            // switch to ad time only the lit picture is checked.
            if (!switchingOnAdTime) EXPECT_EQ(look.texts, std::vector<std::string>{text});
        }
    }
}

TEST_F(ControlsTest, AdTimeRunsDownOncePerRealSecondAndStopsWhilePaused) {
    BootWith(3, 5);
    StartTheBattle();
    // Time left at the start: the countdown runs from the battle's first frame.
    ASSERT_TRUE(X2()->CountdownRunning());
    ASSERT_FLOAT_EQ(Time::TimeScale(), 1.5f);
    // 2.1 real seconds take two ticks, 5 to 3. Counted in game time at scale 1.5 they would be
    // 3.15 seconds and leave 2.
    RunSeconds(2.1);
    EXPECT_EQ(Data()->X2SpeedTime(), 3);
    ASSERT_TRUE(Click("PauseButton"));
    RunSeconds(3);
    EXPECT_EQ(Data()->X2SpeedTime(), 3) << "a pause stops the countdown";
    ASSERT_TRUE(Click("ResumeButton"));
    int ended = 0;
    uint64_t token = EventBus::StartListening("OnCounterTimeX2SpeedEnd", [&] { ++ended; });
    // Three seconds are left, so four run past the end, and the end event must still come just
    // once.
    RunSeconds(4);
    EventBus::StopListening("OnCounterTimeX2SpeedEnd", token);
    EXPECT_EQ(Data()->X2SpeedTime(), 0);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(X2()->CountdownRunning());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_TRUE(X2()->watchAdObject->ActiveSelf());
}

TEST_F(ControlsTest, ThePackGrantsUnlimitedSpeedAndGems) {
    BootWith(3);
    auto* popup = PopupController::Instance()->ShowPopup(PopupController::Instance()->x2SpeedPopup);
    ASSERT_NE(popup, nullptr);
    popup->OnPurchase();
    EXPECT_EQ(Data()->X2SpeedTime(), -2);
    // The exact match also relies on a new save holding no gems.
    EXPECT_EQ(Data()->gem->Quantity(), X2SpeedPopup::kPackGems);
    EXPECT_TRUE(X2SpeedPopup::BuyX2SpeedPack());
    EXPECT_FALSE(Screen()->x2SpeedButton->ActiveSelf());
}

TEST_F(ControlsTest, ExtraFoodOncePerBattleFromTheSixthBattle) {
    BootWith(4);
    StartTheBattle();
    EXPECT_FALSE(Hud()->getMoreFoodButton->ActiveSelf());
    Restart();
    BootWith(5);
    StartTheBattle();
    ASSERT_TRUE(Hud()->getMoreFoodButton->ActiveInHierarchy());
    // The food of 25 seconds of production: 0.32 per second gives 8.
    MoreFood()->Init(0.32f);
    EXPECT_EQ(MoreFood()->foodAmount, 8);
    EXPECT_EQ(MoreFood()->foodAmountText->text, "+8");
    const int64_t before = Battle()->CurrentFood();
    ASSERT_TRUE(Click("GetMoreFoodButton"));
    EXPECT_EQ(Battle()->CurrentFood(), before + 8);
    EXPECT_FALSE(Hud()->getMoreFoodButton->ActiveSelf());
    // A second grant (an ad that closes twice) adds nothing.
    MoreFood()->OnGetMoreFood();
    EXPECT_EQ(Battle()->CurrentFood(), before + 8);
}

// Starting food depends on the age and on the spawn tutorial: at age 2 an unfinished tutorial
// gives 6 instead of 4. The checks after the loop go on in the battle of the last case.
TEST_F(ControlsTest, StartingFoodAndSpawningForFood) {
    struct Case {
        int age;
        bool tutorialDone;
        int64_t food;
    } cases[] = {{0, false, 2}, {2, true, 4}, {2, false, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        Restart();
        KeyValueStore::SetInt("Current_Age", c.age);
        KeyValueStore::SetInt("Current_Battle_Index", c.age);
        KeyValueStore::SetInt("Tutorial_Spawn_Unit_Completed", c.tutorialDone ? 1 : 0);
        Boot();
        StartTheBattle();
        EXPECT_EQ(Battle()->CurrentFood(), c.food);
    }
    // Food exactly the cost: the button is on, and the spawn leaves nothing.
    SpawnAllyButton* button = Hud()->listSpawnAllyButton.front().Get();
    ASSERT_NE(button, nullptr);
    // ChangeFood takes a difference, not a total. With 6 food and a cost of 4 it would be given
    // -2, which leaves exactly the cost.
    Battle()->ChangeFood(button->FoodCost() - Battle()->CurrentFood());
    EXPECT_TRUE(Pressable("SpawnAllyButton"));
    const size_t allies = Battle()->allies.size();
    ASSERT_TRUE(Click("SpawnAllyButton"));
    EXPECT_EQ(Battle()->CurrentFood(), 0);
    EXPECT_EQ(Battle()->allies.size(), allies + 1);
    EXPECT_FALSE(Pressable("SpawnAllyButton"));
    // The direct call goes round the disabled button and shows that the spawn checks the food on
    // its own.
    EXPECT_EQ(button->SpawnCharacter(), nullptr) << "too little food spawns nothing";
}

TEST_F(ControlsTest, AFrameBuysItsKindOnceTheCoinsCoverThePrice) {
    Boot();
    std::vector<FrameBuyCharacter*> frames;
    for (auto& f : Screen()->listFrameBuyCharacter) frames.push_back(f.Get());
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_TRUE(frames[0]->Owned());
    EXPECT_FALSE(frames[0]->buyButton->GetGameObject()->ActiveSelf());
    FrameBuyCharacter* slinger = frames[1];
    const int64_t price = slinger->Price();
    ASSERT_GT(price, 0);
    EXPECT_FALSE(slinger->buyButton->button->interactable);
    // The button is off at this point, so the method is called directly to show that it refuses by
    // itself.
    slinger->BuyCharacter();
    EXPECT_FALSE(slinger->Owned()) << "without the coins nothing is bought";
    // Exactly the price is added to an empty purse, which is why the balance must be 0 after the
    // purchase.
    Data()->coin->Add(price, nullptr, nullptr, {}, "");
    EXPECT_TRUE(slinger->buyButton->button->interactable) << "the coin change refreshes the frame";
    Click("Frames/FrameBuyCharacter(Clone)");
    slinger->BuyCharacter();
    EXPECT_TRUE(slinger->Owned());
    EXPECT_EQ(Data()->coin->Quantity(), 0);
    EXPECT_FALSE(slinger->buyButton->GetGameObject()->ActiveSelf());
    StartTheBattle();
    // The two kinds are the one owned from the start and the one just bought.
    EXPECT_EQ(Hud()->listSpawnAllyButton.size(), 2u) << "one spawn button per bought kind";
}

// No game is booted here: the formulas are static and depend on nothing but level and age.
TEST(UpgradeFormulaTest, PricesAndValuesByLevelAndAge) {
    struct Case {
        int age;
        int level;
        int64_t cost;
        float value;
    } health[] = {{0, 0, 30, 2},   {0, 1, 36, 3},   {0, 2, 43, 4},  {0, 3, 52, 5},
                  {1, 0, 240, 6},  {1, 1, 288, 7},  {1, 2, 346, 8}, {1, 3, 415, 9},
                  {1, 4, 498, 12}, {2, 0, 1920, 21}};
    // The prices fit 30 x 8^age x 1.2^level, rounded to the nearest whole: age 1, level 2 is 240 x
    // 1.44 = 345.6, so 346. The values do not rise evenly: at age 1 the steps are 1 up to level 3,
    // then 3 from 9 to 12.
    for (const Case& c : health) {
        SCOPED_TRACE(testing::Message() << "age " << c.age << " level " << c.level);
        EXPECT_EQ(PreBattleUpgradeBaseHealth::CostFor(c.level, c.age), c.cost);
        EXPECT_FLOAT_EQ(PreBattleUpgradeBaseHealth::ValueFor(c.level, c.age), c.value);
    }
    // Food prices fit 8 x 1.2^level but are rounded down, unlike health: level 1 is 9.6 and costs
    // 9, level 4 is 16.59 and costs 16. The value grows by 0.02 a level.
    const int64_t foodCost[] = {8, 9, 11, 13, 16};
    const float foodValue[] = {0.18f, 0.2f, 0.22f, 0.24f, 0.26f};
    for (int level = 0; level < 5; ++level) {
        EXPECT_EQ(PreBattleUpgradeFoodProduction::CostFor(level), foodCost[level]);
        EXPECT_FLOAT_EQ(PreBattleUpgradeFoodProduction::ValueFor(level), foodValue[level]);
    }
    // Past what 64 bits hold the price saturates instead of wrapping to a bargain.
    EXPECT_EQ(PreBattleUpgradeBaseHealth::CostFor(40, 25), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(PreBattleUpgradeBaseHealth::CostFor(100000, 0), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(PreBattleUpgradeFoodProduction::CostFor(1000000),
              std::numeric_limits<int64_t>::max());
}

TEST_F(ControlsTest, UpgradesArePaidRaisedAndResetWithTheAge) {
    Boot();
    PreBattleUpgrade* health = Upgrade("Base_Health");
    PreBattleUpgrade* food = Upgrade("Food_Production");
    ASSERT_TRUE(health && food);
    std::vector<ResourceFlow> flows;
    uint64_t token =
        Resource::onFlowLogged().Add([&](const ResourceFlow& f) { flows.push_back(f); });
    // The sum is chosen to tell the outcomes apart: 40 - 30 leaves 10, too little for the second
    // health level at 36 but enough for food at 8, which leaves 2.
    Data()->coin->Add(40, nullptr, nullptr, {}, "");
    ASSERT_TRUE(Click("BaseHealthUpgrade/UpgradeButton"));
    EXPECT_EQ(health->Level(), 1);
    EXPECT_EQ(Data()->coin->Quantity(), 10);
    // The click itself succeeds, so the button still takes presses without the coins and the
    // refusal comes from the upgrade.
    ASSERT_TRUE(Click("BaseHealthUpgrade/UpgradeButton"));
    EXPECT_EQ(health->Level(), 1) << "36 coins are not there";
    ASSERT_TRUE(Click("FoodProductionUpgrade/UpgradeButton"));
    EXPECT_EQ(food->Level(), 1);
    EXPECT_EQ(Data()->coin->Quantity(), 2);
    // The signal is static and outlives this test, while the listener refers to the local vector,
    // so it has to be removed.
    Resource::onFlowLogged().Remove(token);
    // Neither the coins added above nor the refused click is logged, just the two purchases.
    // Spending is logged as a positive amount.
    ASSERT_EQ(flows.size(), 2u);
    EXPECT_EQ(flows[0].placement, "On_Upgrade_Base_Health");
    EXPECT_EQ(flows[0].amount, 30);
    EXPECT_EQ(flows[1].placement, "On_Upgrade_Food_Production");
    // Levels count from 0 inside and from 1 on the screen, so level 1 reads "Level 2".
    auto* levelText = Input::FindUIObject("BaseHealthUpgrade/Level")->GetComponent<Text>();
    EXPECT_EQ(levelText->PlainText(), "Level 2");
    // The food upgrade enters the battle's food rate: 0.82 + 0.2.
    EXPECT_NEAR(Screen()->foodProduction.GetCalculatedValue(), 1.02f, 1e-5);
    // Both levels drop within this call; no frame has to pass.
    Data()->SetCurrentAge(1);
    EXPECT_EQ(health->Level(), 0);
    EXPECT_EQ(food->Level(), 0);
}
// With ads on and no ad loaded, the ad buttons say why nothing happened and grant nothing.
TEST_F(ControlsTest, AdButtonsWithAdsOnOpenTheAdNotReadyPopupAndGrantNothing) {
    // The keys are set by hand because BootWith would switch ads off. Five battles played make
    // this the sixth, the first to offer both the speed and the food button.
    KeyValueStore::SetInt("Number_Of_Time_Play_Battle", 5);
    KeyValueStore::SetInt("X2_Speed_Time", 0);
    Boot();
    ASSERT_TRUE(AdsController::Instance()->ShowAds());
    StartTheBattle();
    // The name is matched by its beginning, so a suffix added to copies does not matter. Being on
    // the stack is not enough: the popup has to be active too.
    auto notReadyShown = [] {
        for (const Ref<BigPopup>& p : PopupController::Instance()->Stack())
            if (p.Get() && p->GetGameObject()->Name().find("AdNotReadyYetPopup") == 0)
                return p->GetGameObject()->ActiveInHierarchy();
        return false;
    };
    const int64_t food = Battle()->CurrentFood();
    ASSERT_TRUE(Click("GetMoreFoodButton"));
    EXPECT_TRUE(notReadyShown());
    EXPECT_EQ(Battle()->CurrentFood(), food);
    EXPECT_TRUE(Hud()->getMoreFoodButton->ActiveSelf()) << "the button stays available";
    for (int i = 0; i < 40; ++i) Frames(1);
    ASSERT_TRUE(Click("CloseButton"));
    for (int i = 0; i < 40; ++i) Frames(1);
    // The popup must be gone before the next press, or the check after it would pass on the one
    // left from the food button.
    EXPECT_FALSE(notReadyShown());
    ASSERT_TRUE(Click("X2Button"));
    EXPECT_TRUE(notReadyShown());
    EXPECT_EQ(KeyValueStore::GetInt("X2_Speed_Time"), 0);
}
}  // namespace
