// The modifier formula, the timed entries of a stat and the rounding of modifiable amounts.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/data/ItemStack.h"
#include "core/stats/ModifiableAttribute.h"
#include "core/stats/ModifiableValue.h"
#include "core/stats/Stat.h"

namespace {

constexpr auto F = ModifierType::Flat;
constexpr auto PA = ModifierType::PercentAdd;
constexpr auto PM = ModifierType::PercentMult;

// Owns the modifier assets a case lists, as the content registry does in the game.
struct Modifiers {
    // Attributes keep raw pointers to these, so declare the Modifiers before the attribute: they
    // are then destroyed after it.
    std::vector<std::unique_ptr<Modifier>> owned;
    ModifierList Make(std::vector<std::pair<ModifierType, float>> entries) {
        ModifierList list;
        for (auto [type, value] : entries) {
            owned.push_back(std::make_unique<Modifier>(type, value));
            list.push_back(owned.back().get());
        }
        return list;
    }
};

// Answers a different number at each call and counts the calls.
class CountingModifier : public Modifier {
public:
    using Modifier::Modifier;
    float Value() const override { return static_cast<float>(++calls); }
    mutable int calls = 0;
};

class BoosterModifier : public Modifier {
public:
    using Modifier::Modifier;
    bool IsTimedBoosterModifier() const override { return true; }
};

struct FormulaCase {
    float base;
    std::vector<std::pair<ModifierType, float>> entries;
    float minValue, maxValue;
    float expected;
};

TEST(StatsFormula, OrderAndTypesOfEntriesDecideTheResult) {
    // A percent-add takes its share of the base plus the flat amounts so far; a percent-mult
    // scales the running total. The first case is 100 + 10 + 20 = 130, times 1.5 = 195. With the
    // flat first, the 10 % is taken of 120: 132, times 1.5 = 198. With the percent-mult first it
    // is 150 + 20 + 12 = 182, the 12 again being 10 % of 120 and not of 170.
    const std::vector<FormulaCase> cases = {
        {100, {{PA, 10}, {F, 20}, {PM, 50}}, 0, kNoStatBound, 195},
        {100, {{F, 20}, {PA, 10}, {PM, 50}}, 0, kNoStatBound, 198},
        {100, {{PM, 50}, {F, 20}, {PA, 10}}, 0, kNoStatBound, 182},
        {100, {{PA, 10}, {PA, 10}}, 0, kNoStatBound, 120},
        {100, {{PM, 10}, {PM, 10}}, 0, kNoStatBound, 121},
        // An empty list still clamps.
        {120, {}, 0, 100, 100},
        {-5, {}, 0, 100, 0},
        {50, {{F, -80}}, -10, 100, -10},
        // An unknown type contributes nothing.
        {100, {{static_cast<ModifierType>(7), 50}, {F, 1}}, 0, kNoStatBound, 101},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const FormulaCase& c = cases[i];
        Modifiers m;
        ModifiableAttribute attribute(c.base);
        attribute.AddListModifiers(m.Make(c.entries));
        // Init does the calculation and the clamping, so the entries have to be in place before
        // it.
        attribute.Init(c.minValue, c.maxValue);
        EXPECT_FLOAT_EQ(attribute.GetCalculatedBaseValue(), c.expected) << "case " << i;
        EXPECT_FLOAT_EQ(attribute.GetCurrentValue(), c.expected) << "case " << i;
        EXPECT_FLOAT_EQ(attribute.GetBaseValue(), c.base) << "the stored base stays";
    }
}

TEST(StatsFormula, GetterIsCalledOncePerEntryAndCalculation) {
    CountingModifier counting(F, 0);
    ModifiableAttribute attribute(10);
    attribute.AddModifiers(&counting);
    attribute.AddModifiers(nullptr);
    attribute.Init(0, kNoStatBound);
    EXPECT_EQ(counting.calls, 1);
    EXPECT_FLOAT_EQ(attribute.GetCurrentValue(), 11);
    // The reads in between must not have called the modifier: this Init makes call 2, hence 10 + 2
    // = 12.
    attribute.Init(0, kNoStatBound);
    EXPECT_EQ(counting.calls, 2);
    EXPECT_FLOAT_EQ(attribute.GetCurrentValue(), 12);
}

TEST(StatsAttribute, RecalculationRefillsAndNotifies) {
    Modifiers m;
    ModifiableAttribute attribute(100);
    attribute.AddListModifiers(m.Make({{PA, 50}}));
    int fired = 0;
    attribute.onCurrentValueChange.Add([&] { ++fired; });
    attribute.Init(0, kNoStatBound);
    EXPECT_EQ(fired, 1);
    // 150 - 200 stops at 0. The bounds belong to the call, not to the attribute: the increase
    // below has its own maximum and is held at 20.
    attribute.ReduceCurrentValue(200, 0, kNoStatBound);
    EXPECT_FLOAT_EQ(attribute.GetCurrentValue(), 0) << "clamped at the minimum";
    attribute.IncreaseCurrentValue(30, 0, 20);
    EXPECT_FLOAT_EQ(attribute.GetCurrentValue(), 20) << "clamped at the maximum";
    // Recalculating fills the current value up again, from 20 to 150, and gives the fourth notice.
    attribute.ResetBaseValue(attribute.GetBaseValue(), 0, kNoStatBound);
    EXPECT_FLOAT_EQ(attribute.GetCurrentValue(), 150);
    EXPECT_EQ(fired, 4);
    // The 10 serves this calculation only, 10 + 50 % = 15; the stored base stays 100.
    attribute.ResetBaseValue(10, 0, kNoStatBound);
    EXPECT_FLOAT_EQ(attribute.GetCurrentValue(), 15);
    EXPECT_FLOAT_EQ(attribute.baseValue, 100);

    attribute.Reset();
    EXPECT_FLOAT_EQ(attribute.GetCurrentValue(), 0);
    EXPECT_FLOAT_EQ(attribute.GetCalculatedBaseValue(), 0);
    // This would be a sixth notice if a subscriber were left; Reset itself gave none.
    attribute.Init(0, kNoStatBound);
    EXPECT_EQ(fired, 5) << "Reset drops the subscribers";
}

// Clones use one list: the 5 added through the clone reaches the stat at its next Init (100 + 10 +
// 5), and removing it through the clone shortens the stat's list too. Timed entries and the
// current value are not carried over.
TEST(StatsAttribute, ClonesShareTheModifierList) {
    Modifiers m;
    Stat stat(100);
    stat.AddListModifiers(m.Make({{F, 10}}));
    stat.Init(0, kNoStatBound);
    stat.AddTemporaryModifier("Buff", 50, 5, 0, kNoStatBound, false, F);

    Stat clone = stat.CloneStat();
    EXPECT_FLOAT_EQ(clone.GetCurrentValue(), 0) << "not initialised yet";
    EXPECT_TRUE(clone.temporaryModifiers.empty());
    clone.AddListModifiers(m.Make({{F, 5}}));
    stat.Init(0, kNoStatBound);
    clone.Init(0, kNoStatBound);
    // The field leaves out the timed entry; GetCalculatedBaseValue would add Buff's 50 and give
    // 165.
    EXPECT_FLOAT_EQ(stat.calculatedBaseValue, 115);
    EXPECT_FLOAT_EQ(clone.calculatedBaseValue, 115);
    clone.RemoveLastModifiers();
    EXPECT_EQ(stat.GetModifiers().size(), 1u);

    ModifiableAttribute attribute = stat.CloneAttribute();
    EXPECT_EQ(attribute.modifiers, stat.modifiers);

    // A plain copy (a template instantiated) owns its entries.
    Stat copy = stat;
    ASSERT_EQ(copy.temporaryModifiers.size(), 1u);
    // The copy's entry drops from 50 to 20; if the two shared it, the stat's entry would drop as
    // well.
    copy.ReduceCurrentValue(30, 0, kNoStatBound);
    EXPECT_FLOAT_EQ(stat.temporaryModifiers[0]->currentValue, 50);
}

TEST(StatsAttribute, WithoutTimedBoostersSkipsThemAndStoresNothing) {
    Modifiers m;
    BoosterModifier booster(PA, 100);
    ModifiableAttribute attribute(100);
    attribute.AddListModifiers(m.Make({{F, 20}}));
    attribute.AddModifiers(&booster);
    attribute.Init(0, kNoStatBound);
    EXPECT_FLOAT_EQ(attribute.GetCurrentValue(), 240);
    // Without the booster 100 + 20 = 120, held at 110 by this call's maximum. With it, 100 % of
    // 120 comes on top, which is the 240 above. The stored current value must not move.
    EXPECT_FLOAT_EQ(attribute.CalculateBaseValueWithoutTimedBoosters(0, 110), 110);
    EXPECT_FLOAT_EQ(attribute.CalculateBaseValueWithoutTimedBoosters(0, kNoStatBound), 120);
    EXPECT_FLOAT_EQ(attribute.GetCurrentValue(), 240);
}

// A stat with the given calculated base and own current value.
Stat MakeStat(float calculated, float current) {
    Stat stat(calculated);
    stat.Init(-kNoStatBound, kNoStatBound);
    // Set directly, past the clamping and the notice, so that a case can start below its maximum.
    stat.currentValue = current;
    return stat;
}

// The share is what the entry adds to both the current value and the maximum; it can be negative.
struct TemporaryCase {
    const char* name;
    float calculated, current;
    ModifierType type;
    float amount, minValue, maxValue;
    float share, effectiveCurrent, effectiveMax;
};

TEST(StatsTemporary, TargetsAndShares) {
    // The amount gives a target, the target is clamped, and the share is the target minus the
    // calculated base. A percentage starts from the calculated base: 1000 + 50 % = 1500, a share
    // of 500. A flat amount starts from the own current value: 600 + 200 = 800, a share of -200
    // against 1000. In the third case 40 + 30 = 70 is capped at 55, which leaves 15.
    const std::vector<TemporaryCase> cases = {
        {"percent-add", 1000, 600, PA, 50, 0, kNoStatBound, 500, 1100, 1500},
        {"flat from the own current value", 1000, 600, F, 200, 0, kNoStatBound, -200, 400, 800},
        {"capped at the maximum", 40, 40, F, 30, 0, 55, 15, 55, 55},
        {"raised to the minimum", 0, 0, F, -100, -75, kNoStatBound, -75, -75, -75},
        {"percent-mult debuff", 200, 200, PM, -50, 0, kNoStatBound, -100, 100, 100},
        {"below the base but above the minimum", 100, 100, PA, -30, 0, kNoStatBound, -30, 70, 70},
    };
    for (const TemporaryCase& c : cases) {
        Stat stat = MakeStat(c.calculated, c.current);
        auto entry =
            stat.AddTemporaryModifier("Effect", c.amount, 3, c.minValue, c.maxValue, false, c.type);
        ASSERT_NE(entry, nullptr) << c.name;
        EXPECT_FLOAT_EQ(entry->baseValue, c.share) << c.name;
        EXPECT_FLOAT_EQ(entry->currentValue, c.share) << c.name;
        EXPECT_FLOAT_EQ(entry->timeLeft, 3) << c.name;
        EXPECT_FLOAT_EQ(stat.GetCurrentValue(), c.effectiveCurrent) << c.name;
        EXPECT_FLOAT_EQ(stat.GetCalculatedBaseValue(), c.effectiveMax) << c.name;
    }
}

TEST(StatsTemporary, PercentMultScalesTheEffectiveMaximum) {
    Stat stat = MakeStat(100, 100);
    stat.AddTemporaryModifier("A", 100, 5, 0, kNoStatBound, false, F);
    auto entry = stat.AddTemporaryModifier("B", 50, 5, 0, kNoStatBound, false, PM);
    // (1 + 50%) x 200 = 300, so the share over the own base is 200.
    EXPECT_FLOAT_EQ(entry->baseValue, 200);
    // Each share is measured over the own base, then all are added: 100 + 100 + 200.
    EXPECT_FLOAT_EQ(stat.GetCalculatedBaseValue(), 400);
}

TEST(StatsTemporary, DamageIsAbsorbedFromTheLastEntry) {
    Stat stat = MakeStat(1000, 600);
    auto first = stat.AddTemporaryModifier("First", 30, 5, 0, kNoStatBound, false, PA);
    // The 20 % is taken of the own base of 1000, not of the 1300 that includes the first entry, so
    // the share is 200.
    auto second = stat.AddTemporaryModifier("Second", 20, 5, 0, kNoStatBound, false, PA);
    ASSERT_FLOAT_EQ(first->currentValue, 300);
    ASSERT_FLOAT_EQ(second->currentValue, 200);
    int fired = 0, listFired = 0;
    stat.onCurrentValueChange.Add([&] { ++fired; });
    stat.onTemporaryModifiersChange.Add([&] { ++listFired; });

    // The last entry gives its 200 first, then the one before it 250 of its 300; the own value is
    // not touched.
    stat.ReduceCurrentValue(450, 0, kNoStatBound);
    EXPECT_FLOAT_EQ(second->currentValue, 0);
    EXPECT_FLOAT_EQ(first->currentValue, 50);
    EXPECT_FLOAT_EQ(stat.currentValue, 600);
    // The first entry has 50 left, so the other 50 come out of the own value: 600 - 50 = 550.
    stat.ReduceCurrentValue(100, 0, kNoStatBound);
    EXPECT_FLOAT_EQ(first->currentValue, 0);
    EXPECT_FLOAT_EQ(stat.currentValue, 550);
    EXPECT_EQ(stat.temporaryModifiers.size(), 2u) << "emptied entries stay";
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(listFired, 0);

    stat.ReduceCurrentValue(1000, 0, kNoStatBound);
    EXPECT_FLOAT_EQ(stat.currentValue, 0);
}

TEST(StatsTemporary, DebuffShareJoinsTheDamage) {
    Stat stat = MakeStat(100, 100);
    auto debuff = stat.AddTemporaryModifier("Weak", -20, 5, 0, kNoStatBound, false, F);
    EXPECT_FLOAT_EQ(stat.GetCurrentValue(), 80);
    // The debuff's 20 moves into the own value together with the damage: 100 - 20 - 10 = 70, and
    // its share becomes 0. Were the share kept, the 20 would count twice and the effective value
    // would be 50.
    stat.ReduceCurrentValue(10, 0, kNoStatBound);
    EXPECT_FLOAT_EQ(debuff->currentValue, 0);
    EXPECT_FLOAT_EQ(stat.currentValue, 70);
    EXPECT_FLOAT_EQ(stat.GetCurrentValue(), 70) << "the effective value drops by exactly 10";
}

TEST(StatsTemporary, ReplacementAndStackLimit) {
    Stat stat = MakeStat(100, 100);
    // An amount of 0 makes no entry and returns null, so callers cannot count on getting one.
    EXPECT_EQ(stat.AddTemporaryModifier("Zero", 0, 5, 0, kNoStatBound, false, F), nullptr);
    EXPECT_TRUE(stat.temporaryModifiers.empty());

    int listFired = 0;
    stat.onTemporaryModifiersChange.Add([&] { ++listFired; });
    // The amount is not part of an entry's identity: 20 takes the place of 10 because name,
    // duration, type and retain flag match.
    auto older = stat.AddTemporaryModifier("Burn", 10, 5, 0, kNoStatBound, true, F);
    auto newer = stat.AddTemporaryModifier("Burn", 20, 5, 0, kNoStatBound, true, F);
    ASSERT_EQ(stat.temporaryModifiers.size(), 1u);
    EXPECT_EQ(stat.temporaryModifiers[0], newer);
    EXPECT_EQ(listFired, 2) << "the replaced entry goes silently";
    // A different duration, type or retain flag is another entry.
    stat.AddTemporaryModifier("Burn", 20, 6, 0, kNoStatBound, true, F);
    stat.AddTemporaryModifier("Burn", 20, 5, 0, kNoStatBound, false, F);
    stat.AddTemporaryModifier("Burn", 20, 5, 0, kNoStatBound, true, PA);
    EXPECT_EQ(stat.temporaryModifiers.size(), 4u);

    Stat stacking = MakeStat(100, 100);
    // The last argument lets equal entries stand side by side up to that number instead of
    // replacing each other; one more is refused with null and the three stay.
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(stacking.AddTemporaryModifier("Hive", 5, 5, 0, kNoStatBound, false, F, 3),
                  nullptr);
    EXPECT_EQ(stacking.AddTemporaryModifier("Hive", 5, 5, 0, kNoStatBound, false, F, 3), nullptr);
    EXPECT_EQ(stacking.temporaryModifiers.size(), 3u);
    // A non-stacking request with the same identity replaces none of the stacked entries (they
    // stack) and is added beside them.
    EXPECT_NE(stacking.AddTemporaryModifier("Hive", 5, 5, 0, kNoStatBound, false, F), nullptr);
    EXPECT_EQ(stacking.temporaryModifiers.size(), 4u);
}

TEST(StatsTemporary, RemovalRetainsOrDropsTheRemainder) {
    // The shield has 120 left after the damage. Retained, it goes into the own value: 1000 + 120 =
    // 1120, held at the 1100 passed to the removal. Not retained, it is lost and 1000 stays.
    // Either way each event fires once.
    for (bool retain : {true, false}) {
        Stat stat = MakeStat(1000, 1000);
        auto entry = stat.AddTemporaryModifier("Shield", 200, 5, 0, kNoStatBound, retain, F);
        ASSERT_FLOAT_EQ(entry->baseValue, 200);
        stat.ReduceCurrentValue(80, 0, kNoStatBound);
        ASSERT_FLOAT_EQ(entry->currentValue, 120);
        int fired = 0, listFired = 0;
        stat.onCurrentValueChange.Add([&] { ++fired; });
        stat.onTemporaryModifiersChange.Add([&] { ++listFired; });
        stat.RemoveTemporaryModifier("Missing", 0, kNoStatBound);
        EXPECT_EQ(fired + listFired, 0);
        stat.RemoveTemporaryModifier("Shield", 0, 1100);
        EXPECT_TRUE(stat.temporaryModifiers.empty());
        EXPECT_FLOAT_EQ(stat.GetCurrentValue(), retain ? 1100 : 1000) << "retain " << retain;
        EXPECT_EQ(fired, 1);
        EXPECT_EQ(listFired, 1);
    }
}

TEST(StatsTemporary, HealingRaisesOnlyTheOwnValueAndResetForgetsEverything) {
    Stat stat = MakeStat(100, 100);
    auto entry = stat.AddTemporaryModifier("Shield", 30, 5, 0, kNoStatBound, false, F);
    stat.ReduceCurrentValue(50, 0, 100);
    ASSERT_FLOAT_EQ(entry->currentValue, 0);
    ASSERT_FLOAT_EQ(stat.currentValue, 80);
    stat.IncreaseCurrentValue(10, 0, 100);
    EXPECT_FLOAT_EQ(stat.currentValue, 90);
    EXPECT_FLOAT_EQ(entry->currentValue, 0);

    int fired = 0;
    // One counter serves both events: Reset must drop the subscribers of each and be silent
    // itself.
    stat.onCurrentValueChange.Add([&] { ++fired; });
    stat.onTemporaryModifiersChange.Add([&] { ++fired; });
    stat.Reset();
    EXPECT_TRUE(stat.temporaryModifiers.empty());
    EXPECT_FLOAT_EQ(stat.GetCurrentValue(), 0);
    EXPECT_FLOAT_EQ(stat.GetCalculatedBaseValue(), 0);
    stat.Init(0, kNoStatBound);
    stat.AddTemporaryModifier("Shield", 30, 5, 0, kNoStatBound, false, F);
    EXPECT_EQ(fired, 0);
}

struct ValueCase {
    int64_t base;
    std::vector<std::pair<ModifierType, float>> entries;
    int64_t expected;
};

TEST(StatsModifiableValue, IntegralAmountsKeepSinglePrecisionAndRoundHalfToEven) {
    // A negative result becomes 0, as with 5 - 200 % = -5. Halves go to the even neighbour: 1.5
    // and 7.5 give 2 and 8, but 4.5 gives 4. The calculation runs in float, so even without
    // entries 16777217 (2^24 + 1) comes back as 16777216, and 123456789 as 123456792, since floats
    // are 8 apart there.
    const std::vector<ValueCase> cases = {
        {5, {{PA, -200}}, 0},
        {1, {{PA, 50}}, 2},
        {5, {{PA, 50}}, 8},
        {3, {{PA, 50}}, 4},
        {16'777'217, {}, 16'777'216},
        {123'456'789, {}, 123'456'792},
        {-40, {}, 0},
        {100, {{PA, 10}, {F, 20}, {PM, 50}}, 195},
        // Far beyond 64 bits: saturates instead of wrapping.
        {1'000'000'000'000, {{PM, 1e30f}}, INT64_MAX},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        Modifiers m;
        ModifiableValue<int64_t> value(cases[i].base);
        value.modifiers = m.Make(cases[i].entries);
        EXPECT_EQ(value.GetCalculatedValue(), cases[i].expected) << "case " << i;
    }
}

TEST(StatsModifiableValue, FloatAmountsAndFreshEvaluation) {
    Modifiers m;
    ModifiableValue<float> food(1.5f);
    food.modifiers = m.Make({{PA, 10}});
    EXPECT_FLOAT_EQ(food.GetCalculatedValue(), 1.65f);
    // Changes the very modifier the list points at, so the next read gives 1.5 + 20 % = 1.8.
    m.owned[0]->SetValue(20);
    EXPECT_FLOAT_EQ(food.GetCalculatedValue(), 1.8f) << "nothing is cached";

    // A NaN base has to come out as 0, or it would spread into any sum it joins.
    ModifiableValue<float> nan(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(nan.GetCalculatedValue(), 0.0f);

    ItemStack stack;
    stack.amount.baseValue = 7;
    stack.amount.modifiers = m.Make({{PA, 50}});
    EXPECT_EQ(stack.CalculatedAmount(), 10) << "10.5 rounds to even";
}

}  // namespace
