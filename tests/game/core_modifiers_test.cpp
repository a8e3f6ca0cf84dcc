// The modifier kinds computed from the game state, and the stat-change bars on real time.
#include <cmath>

#include "battle/screen/BattleState.h"
#include "cards/support/SupportCard.h"
#include "cards/support/SupportCardController.h"
#include "core/data/DataController.h"
#include "core/modifiers/AllyPriceLoopTimelineModifier.h"
#include "core/modifiers/BaseEnemyHealthLoopTimelineModifier.h"
#include "core/modifiers/CardStatModifier.h"
#include "core/modifiers/EnemyStatLoopTimelineModifier.h"
#include "core/modifiers/EvolutionCostLoopTimelineModifier.h"
#include "core/modifiers/ModifierChangeBar.h"
#include "core/modifiers/ModifierController.h"
#include "core/modifiers/RecurringEventEnemyStatModifier.h"
#include "core/modifiers/SupportCardStatModifier.h"
#include "core/modifiers/TimedBoosterStatModifier.h"
#include "core/screens/GameStateController.h"
#include "engine/animation/Animator.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "progression/boosters/TimedBooster.h"
#include "progression/cards/StatCard.h"
#include "support/EngineTest.h"

namespace {
// Puts in place the inputs the loop-timeline kinds compute from: the two progress keys in the
// store and the chosen battle, reached through GameStateController.
class ModifierKindsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The store lives in memory, so the progress a test writes starts from nothing and never
        // reaches a real save.
        KeyValueStore::OpenInMemory();
        // The counter reads clamped to the designers' limit; the factors' caps lie far beyond
        // the shipped one, so the limit is set high enough to reach them.
        GameObject::Create("Data")->AddComponent<DataController>()->limitedTimeline = 1000;
        auto* states = GameObject::Create("States")->AddComponent<GameStateController>();
        battle = GameObject::Create("Battle")->AddComponent<BattleState>();
        states->battleState.Reset(battle);
    }
    // The engine goes down first and the store closes after it, so components are torn down while
    // the store is still open.
    void TearDown() override {
        EngineTest::TearDown();
        KeyValueStore::Close();
    }
    // Writes the keys directly instead of going through DataController's setters, because setting
    // the timeline there also resets the age and the battle index.
    void Progress(int timeline, int age, int battleChosen) {
        KeyValueStore::SetInt("Current_Timeline", timeline);
        KeyValueStore::SetInt("Current_Age", age);
        battle->battleIdChoose = battleChosen;
    }
    BattleState* battle = nullptr;
};

TEST_F(ModifierKindsTest, LoopTimelineKindsFollowTheStoredProgress) {
    AllyPriceLoopTimelineModifier allyPrice;
    EvolutionCostLoopTimelineModifier evolution;
    BaseEnemyHealthLoopTimelineModifier baseHealth;
    EnemyStatLoopTimelineModifier enemyStat;
    RecurringEventEnemyStatModifier recurring;
    struct Case {
        int t, a, b;
        float allyPrice, evolution, baseHealth, enemyStat, recurring;
    };
    // The values are percentages added on top of 100. With timeline T, age A and battle B the rows
    // fit: ally price 8^A * (1 + 0.04T) - 1, evolution 8^A * (1 + 0.12T) - 1, base health 3^B * (1
    // + 0.12T) - 1. For T 1, A 1 the ally price is 8 * 1.04 - 1 = 7.32, so 732. The row with A 2
    // and B 0 shows that base health ignores the age: it stays 12. The enemies' factor is 100 + (T
    // - 1) * (100 + min(2T, 500)), so T 3 gives 100 + 2 * 106 = 312, and T 251 gives 100 + 250 *
    // 600 = 150100.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 0, 0},
        {0, 1, 1, 700, 700, 200, 0, 0},
        {1, 0, 0, 4, 12, 12, 100, 50},
        {1, 1, 1, 732, 796, 236, 100, 50},
        {2, 0, 0, 8, 24, 24, 204, 100},
        {2, 1, 1, 764, 892, 272, 204, 100},
        {3, 0, 0, 12, 36, 36, 312, 150},
        {3, 1, 1, 796, 988, 308, 312, 150},
        {1, 2, 0, 6556, 7068, 12, 100, 50},
        // The growth of the enemies' factor stops at 500.
        {251, 0, 0, 1004, 3012, 3012, 150100, 12550},
    };
    for (const Case& c : cases) {
        // Names the row in a failure, since all rows share the same five checks.
        SCOPED_TRACE(testing::Message() << "T " << c.t << " A " << c.a << " B " << c.b);
        Progress(c.t, c.a, c.b);
        // Whole numbers up to the rounding of single precision.
        auto near = [](float expected) { return 0.01f + expected * 1e-5f; };
        // The tolerance grows with the value: 0.01 at zero, about 0.076 at 6556. A fixed small one
        // would fail the large products, which carry the rounding of several float steps.
        EXPECT_NEAR(allyPrice.Value(), c.allyPrice, near(c.allyPrice));
        EXPECT_NEAR(evolution.Value(), c.evolution, near(c.evolution));
        EXPECT_NEAR(baseHealth.Value(), c.baseHealth, near(c.baseHealth));
        EXPECT_FLOAT_EQ(enemyStat.Value(), c.enemyStat);
        EXPECT_FLOAT_EQ(recurring.Value(), c.recurring);
    }
    // Single precision, as the designers' tables were made.
    Progress(1, 0, 1);
    // An exact comparison on purpose: 235.99998 is the float just below 236, and EXPECT_FLOAT_EQ
    // would accept both. A change in the order of the multiplications or a move to double could
    // shift this last digit.
    EXPECT_EQ(baseHealth.Value(), 235.99998f);
}

// With the reference emptied, Value() must neither fail nor add the battle's growth. At timeline 0
// the first battle gives 0, while the second would give 200.
TEST_F(ModifierKindsTest, WithoutABattleScreenTheChosenBattleCountsAsTheFirst) {
    GameStateController::Instance()->battleState.Reset();
    KeyValueStore::SetInt("Current_Timeline", 0);
    EXPECT_FLOAT_EQ(BaseEnemyHealthLoopTimelineModifier().Value(), 0);
}

TEST_F(ModifierKindsTest, ASupportCardBonusDrawsOnlyWhileItsCardIsPicked) {
    auto* cards = GameObject::Create("Cards")->AddComponent<SupportCardController>();
    SupportCard card;
    SupportCardStatModifier modifier;
    modifier.supportCard = &card;
    modifier.modifierValue = 20;
    // Returns the fraction of 10000 calls that gave the bonus. Value() draws anew on each call, so
    // the chance can only be seen over many of them.
    auto share = [&](int percent) {
        modifier.percent = percent;
        int hits = 0;
        for (int i = 0; i < 10000; ++i) hits += modifier.Value() == 20 ? 1 : 0;
        return hits / 10000.0;
    };
    // The highest chance still gives nothing while the card is missing from pickedCards, so the
    // pick is a condition of its own.
    EXPECT_EQ(share(99), 0.0);
    cards->pickedCards.push_back(&card);
    // The draw is at most 99, so 99 wins every time and a larger percent changes nothing. Both
    // shares can be compared exactly.
    EXPECT_EQ(share(99), 1.0);
    EXPECT_EQ(share(120), 1.0);
    // A whole number from 0 to 99 at most the chance: 0 still wins one draw in a hundred.
    EXPECT_NEAR(share(0), 0.01, 0.005);
    // The numbers 0 to 49 win, which is 50 of 100. The tolerance is about six standard deviations
    // of 10000 draws, so chance alone practically never fails it.
    EXPECT_NEAR(share(49), 0.50, 0.03);
    // A modifier without a card gives no bonus, even though the list of picked cards is not empty.
    modifier.supportCard = nullptr;
    EXPECT_EQ(share(99), 0.0);
}

// A bar template with the texts the controller fills.
std::unique_ptr<GameObject> BarTemplate() {
    // The caller owns the returned template and must keep it alive as long as a controller points
    // at its bar component.
    auto root = GameObject::CreateTemplate("ModifierChangeBar");
    auto* bar = root->AddComponent<ModifierChangeBar>();
    auto* animator = root->AddComponent<Animator>();
    // Unscaled time lets the Show and Hide states advance while the time scale is 0, which the
    // pause in the first bar test relies on.
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    animator->AddState({"Show", 0.2f});
    animator->AddState({"Hide", 0.2f});
    bar->animator.Reset(animator);
    bar->currentValueText.Reset(GameObject::Create("Current", root.get())->AddComponent<Text>());
    bar->valueChangeText.Reset(GameObject::Create("Change", root.get())->AddComponent<Text>());
    return root;
}

// Gives the controller two tracked sums, damage from two modifiers and health from one, and an
// empty group in which its bars appear as children.
class ModifierBarsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        barTemplate = BarTemplate();
        controller = GameObject::Create("Modifiers")->AddComponent<ModifierController>();
        group = GameObject::Create("Bars");
        controller->modifierChangeBarGroupTransform.Reset(group->GetTransform());
        controller->modifierChangeBarTemplate = barTemplate->GetComponent<ModifierChangeBar>();
        ModifierValueChange damage;
        // Only the damage entry has a suffix, so its texts read like "15%" while those of health
        // are bare numbers.
        damage.typeModifierString = "%";
        damage.modifiers = {&damageA, &damageB};
        ModifierValueChange health;
        health.modifiers = {&healthA};
        // The last entry has no modifiers. It must pass through every check without a bar, so a
        // test that raises both real sums still expects exactly two.
        controller->modifierValueChanges = {damage, health, ModifierValueChange{}};
        damageA.SetValue(10);
        damageB.SetValue(5);
        healthA.SetValue(100);
        // By the end of this frame the controller holds the starting sums, 10 + 5 = 15 and 100, as
        // its old values. Without it the first check would have no baseline to compare with.
        Engine::Step(kFrame);
    }
    // Leaves out children already marked for destruction, since those can still hang under the
    // group until the engine removes them.
    size_t Bars() const {
        size_t n = 0;
        for (GameObject* child : group->Children()) n += child->IsPendingDestroy() ? 0 : 1;
        return n;
    }
    std::unique_ptr<GameObject> barTemplate;
    ModifierController* controller = nullptr;
    GameObject* group = nullptr;
    Modifier damageA, damageB, healthA;
};

TEST_F(ModifierBarsTest, ARiseShowsABarOnRealTimeThatHidesAndGoes) {
    EXPECT_FLOAT_EQ(controller->modifierValueChanges[0].oldValue, 15);
    EXPECT_FLOAT_EQ(controller->modifierValueChanges[1].oldValue, 100);
    // The bars run while the game is paused.
    Time::SetTimeScale(0);
    damageB.SetValue(7.5f);
    controller->CheckModifierChanges();
    // The call itself makes no bar. It appears in the frames that follow, so a test must run the
    // engine before it looks for one.
    EXPECT_EQ(Bars(), 0u);
    RunSeconds(0.05);
    ASSERT_EQ(Bars(), 1u);
    auto* bar = group->Children()[0]->GetComponent<ModifierChangeBar>();
    // The bar shows the sum before the rise and the rise itself: 10 + 7.5 = 17.5 against the old
    // 15 gives "15%" and "2.5%".
    EXPECT_EQ(bar->currentValueText->text, "15%");
    EXPECT_EQ(bar->valueChangeText->text, "2.5%");
    EXPECT_EQ(bar->animator->CurrentStateName(), "Show");
    RunSeconds(2.0);
    // About 2.05 seconds after the check the bar is in its 0.2 second Hide state, and the further
    // 0.55 seconds are enough for it to finish and be removed.
    EXPECT_EQ(bar->animator->CurrentStateName(), "Hide");
    RunSeconds(0.55);
    EXPECT_EQ(Bars(), 0u);
    EXPECT_FLOAT_EQ(controller->modifierValueChanges[0].oldValue, 17.5f);
}

TEST_F(ModifierBarsTest, AFallShowsNothingAndTheNextRiseCountsFromTheLowerSum) {
    healthA.SetValue(40);
    controller->CheckModifierChanges();
    RunSeconds(0.2);
    EXPECT_EQ(Bars(), 0u);
    // The old value follows a fall silently, from 100 down to 40. If it stayed at 100, the later
    // rise to 90 would be missed.
    EXPECT_FLOAT_EQ(controller->modifierValueChanges[1].oldValue, 40);
    healthA.SetValue(90);
    damageA.SetValue(11);
    controller->CheckModifierChanges();
    RunSeconds(0.1);
    ASSERT_EQ(Bars(), 2u);
    // Bars stand in the order of modifierValueChanges, so index 1 is health: from 40 to 90, a
    // change of 50. Damage rose from 15 to 16 and holds index 0.
    auto* health = group->Children()[1]->GetComponent<ModifierChangeBar>();
    EXPECT_EQ(health->currentValueText->text, "40");
    EXPECT_EQ(health->valueChangeText->text, "50");
}

TEST_F(ModifierBarsTest, ANewCheckRemovesTheBarsOfTheLastOne) {
    damageA.SetValue(20);
    controller->CheckModifierChanges();
    RunSeconds(0.1);
    ASSERT_EQ(Bars(), 1u);
    // Nothing has changed since the first check, so this one adds no bar and only its clearing of
    // the old one can be seen.
    controller->CheckModifierChanges();
    Engine::Step(kFrame);
    EXPECT_EQ(Bars(), 0u);
    // The long run also shows that nothing left over from the first check brings a bar back later.
    RunSeconds(3);
    EXPECT_EQ(Bars(), 0u);
}
}  // namespace

TEST(CardStatModifierTest, OpenedCardsAddTheirLevelsValueAndClosedOnesNothing) {
    KeyValueStore::OpenInMemory();
    StatCard health, damage;
    health.id = "Modifier_Test_Health";
    damage.id = "Modifier_Test_Damage";
    CardStatModifier modifier;
    // The lists are indexed by the card's level from 0, so level 1 of health gives 10 and level 2
    // of damage gives 3.
    modifier.cardUpgradeValues = {{&health, {5, 10, 15}}, {&damage, {1, 2, 3}}};
    EXPECT_FLOAT_EQ(modifier.Value(), 0);
    // A level with the card still closed counts nothing.
    damage.SetLevel(2);
    EXPECT_FLOAT_EQ(modifier.Value(), 0);
    health.SetOpened(true);
    health.SetLevel(1);
    EXPECT_FLOAT_EQ(modifier.Value(), 10);
    damage.SetOpened(true);
    // Opening the card is enough for its earlier level to count: 10 from health and 3 from damage.
    EXPECT_FLOAT_EQ(modifier.Value(), 13);
    // A level past the list adds nothing rather than reading beyond it.
    health.SetLevel(7);
    // Health at level 7 lies outside its three values and gives 0, while the 3 from damage
    // remains. One bad level does not spoil the sum.
    EXPECT_FLOAT_EQ(modifier.Value(), 3);
    KeyValueStore::Close();
}

TEST(TimedBoosterStatModifierTest, AnActiveBoosterGivesItsLevelsValueAndAnInactiveOneNothing) {
    KeyValueStore::OpenInMemory();
    TimedBoosterDamage booster;
    // The card name is the prefix of the key that holds the booster's level, so the keys written
    // below must start with the same text.
    booster.cardName = "Modifier_Test_Booster";
    TimedBoosterStatModifier modifier;
    modifier.timedBooster = &booster;
    modifier.modifierValues = {10, 20};
    EXPECT_FLOAT_EQ(modifier.Value(), 0);
    booster.Activate(60);
    ASSERT_TRUE(booster.IsActive());
    // No level has been stored yet, and it reads as 0, the first value of the list.
    EXPECT_FLOAT_EQ(modifier.Value(), 10);
    KeyValueStore::SetInt("Modifier_Test_Booster_Timed_Booster_Level", 1);
    EXPECT_FLOAT_EQ(modifier.Value(), 20);
    // A level past the list adds nothing rather than reading beyond it.
    KeyValueStore::SetInt("Modifier_Test_Booster_Timed_Booster_Level", 2);
    EXPECT_FLOAT_EQ(modifier.Value(), 0);
    // Run out: nothing, whatever the level.
    KeyValueStore::SetInt("Modifier_Test_Booster_Timed_Booster_Level", 0);
    // The level is back at 0, which is valid and gave 10 before, so the 0 expected below can only
    // come from the ended duration.
    booster.SetDuration(0);
    EXPECT_FALSE(booster.IsActive());
    EXPECT_FLOAT_EQ(modifier.Value(), 0);
    KeyValueStore::Close();
}
