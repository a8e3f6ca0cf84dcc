// The summon draw: tier and group choice with forced rolls, the forced last group, locked
// groups, the insurance counter, the summon level and the panel's numbers, the free summon, and
// a seeded run against the odds.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/unlock/UnlockCondition.h"
#include "engine/log/Log.h"
#include "engine/ui/Slider.h"
#include "progression/cards/Card.h"
#include "progression/summon/CardSystemController.h"
#include "progression/summon/CardTierInfor.h"
#include "progression/summon/SummonButtons.h"
#include "progression/summon/SummonUI.h"
#include "support/GameTest.h"

namespace {
// A card that counts the copies it is given and is ready when told.
class TestCard : public Card {
public:
    bool ready = true;
    int copies = 0;
    bool SummonCondition() const override { return ready; }
    bool CanSummonMore() const override { return true; }
    // Only the amount counts here: the other arguments are ignored, and the callback is never run.
    void Add(int64_t amount, Transform*, Transform*, std::function<void()>,
             const std::string&) override {
        copies += static_cast<int>(amount);
    }
};

// Runs draws over a small table of tiers with scripted dice. The system and the groups hold raw
// pointers, so the fixture owns the cards and tiers, each allocated on its own so that its address
// survives the growth of the lists.
class SummonDrawTest : public GameTest {
protected:
    // Taken from the front: one roll for the tier, then one for the group if a tier was hit and
    // the insurance does not decide.
    std::deque<float> rolls;
    std::vector<std::unique_ptr<TestCard>> cards;
    std::vector<std::unique_ptr<CardTierInfor>> tiers;
    CardSystemController* system = nullptr;
    std::vector<std::string> errors;

    void SetUp() override {
        GameTest::SetUp();
        Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
        // The source outlives the fixture that this callback captures, so TearDown has to clear
        // it.
        CardSystemController::RollSource() = [this] {
            if (rolls.empty()) {
                ADD_FAILURE() << "a roll more than the test forced";
                return 0.0f;
            }
            float r = rolls.front();
            rolls.pop_front();
            return r;
        };
        system = CardSystemController::Instance();
        system->cardTierInfors.clear();
        // One entry means one level: the summon level stays at 0, so one chance per tier is
        // enough.
        system->cardsRequiredPerSummonLevels = {0};
        system->maxSummonInsuranceAmount = 10;
    }
    void TearDown() override {
        CardSystemController::RollSource() = {};
        CardSystemController::ResetInstance();
        Log::SetSink({});
        GameTest::TearDown();
    }
    TestCard* MakeCard(const std::string& id, bool ready = true) {
        cards.push_back(std::make_unique<TestCard>());
        cards.back()->id = id;
        cards.back()->ready = ready;
        cards.back()->isSummonableItem = true;
        cards.back()->isFree = true;
        return cards.back().get();
    }
    CardTierInfor* AddTier(std::vector<float> chances) {
        tiers.push_back(std::make_unique<CardTierInfor>());
        tiers.back()->probabilityPerLevels = std::move(chances);
        system->cardTierInfors.push_back(tiers.back().get());
        return tiers.back().get();
    }
    // The group is copied into the tier, so later changes must go through the returned reference.
    // Use it before adding another group to the same tier, since growing the list may move the
    // entry.
    CardsFollowTier& AddGroup(CardTierInfor* tier, float probability, std::vector<TestCard*> in,
                              bool insured = false) {
        CardsFollowTier g;
        g.probability = probability;
        g.haveSummonInsurance = insured;
        for (TestCard* c : in) g.cards.push_back(c);
        tier->cardsFollowTiers.push_back(g);
        return tier->cardsFollowTiers.back();
    }
    // Checks the number of rolls as well as the result: one too many fails in the roll source, one
    // too few leaves a roll in the queue.
    int Draw(int count, std::vector<float> forced) {
        rolls.assign(forced.begin(), forced.end());
        int drawn = system->SummonCards(count, nullptr);
        EXPECT_TRUE(rolls.empty()) << rolls.size() << " forced rolls left";
        return drawn;
    }
};

// Each entry is the cost of its own step, not a running total: level 1 takes 10 cards and level 2
// another 20, so it starts at 30. At 15 cards 5 of 20 are done, a slider of 0.25. The last level
// has no next cost, so a term replaces the count and the slider is full.
TEST_F(SummonDrawTest, TheSummonLevelAndThePanelFollowTheCardsSummoned) {
    system->cardsRequiredPerSummonLevels = {0, 10, 20};
    struct Case {
        int cards;
        int level;
        const char* progress;
        float slider;
    };
    const Case cases[] = {{0, 0, "0/10", 0},      {9, 0, "9/10", 0.9f},    {10, 1, "0/20", 0},
                          {15, 1, "5/20", 0.25f}, {29, 1, "19/20", 0.95f}, {30, 2, "", 1},
                          {100, 2, "", 1}};
    GameObject* panel = GameObject::Create("SummonUI");
    auto* ui = panel->AddComponent<SummonUI>();
    auto* level = GameObject::Create("Level", panel)->AddComponent<Text>();
    level->SetTerm("Summon/Level");
    level->useParameters = true;
    ui->levelText.Reset(level);
    ui->cardAmountToUpgradeText.Reset(GameObject::Create("Amount", panel)->AddComponent<Text>());
    ui->cardRequireSlider.Reset(GameObject::Create("Slider", panel)->AddComponent<Slider>());
    ui->maxLevelLocalizedString = "Summon/MaxLevel";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cards << " cards");
        system->SetCardAmount(c.cards);
        EXPECT_EQ(system->SummonLevel(), c.level);
        ui->Init();
        // Levels count from 0 inside and from 1 on the panel.
        EXPECT_EQ(*level->Parameter("x"), std::to_string(c.level + 1));
        if (*c.progress) {
            EXPECT_EQ(ui->cardAmountToUpgradeText->text, c.progress);
            EXPECT_TRUE(ui->cardAmountToUpgradeText->term.empty());
        } else {
            EXPECT_EQ(ui->cardAmountToUpgradeText->term, "Summon/MaxLevel");
        }
        EXPECT_FLOAT_EQ(ui->cardRequireSlider->Value(), c.slider);
    }
}

// Tiers and groups are walked in order, each taking its chance off the roll, so a roll equal to a
// chance belongs to the next one.
TEST_F(SummonDrawTest, TheRollPicksTheTierAndThenTheGroup) {
    TestCard* a = MakeCard("a");
    TestCard* b = MakeCard("b");
    TestCard* b2 = MakeCard("b2");
    AddGroup(AddTier({70}), 100, {a});
    CardTierInfor* second = AddTier({30});
    AddGroup(second, 40, {b});
    AddGroup(second, 60, {b2});
    struct Case {
        float r, r2;
        TestCard* card;
    };
    // 69.9 stays in the first tier; 70 leaves 0 for the second (0 < 30); a roll just under 100
    // still lands in the last tier. Inside the tier 39.9 is the first group, 40 the second.
    const Case cases[] = {{0, 50, a},   {69.9f, 50, a}, {70, 39.9f, b},
                          {70, 40, b2}, {99.99f, 0, b}, {99.999f, 99.99f, b2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "r " << c.r << ", r2 " << c.r2);
        // Each card comes up in two cases, so its copies are compared with the count before the
        // draw.
        const int before = c.card->copies;
        EXPECT_EQ(Draw(1, {c.r, c.r2}), 1);
        EXPECT_EQ(c.card->copies, before + 1);
    }
    EXPECT_EQ(system->CardAmount(), 6);
}

TEST_F(SummonDrawTest, TheDefaultRollNeverReachesAHundred) {
    CardSystemController::RollSource() = {};
    Random::Seed(7);
    float top = 0;
    for (int i = 0; i < 200000; ++i) top = std::max(top, CardSystemController::Roll());
    // A roll of 100 would pass tiers that add up to 100 and yield nothing. The lower bound shows
    // that the top of the range is really reached: even rolls would exceed 99.9 about 200 times in
    // 200000.
    EXPECT_LT(top, 100.0f);
    EXPECT_GT(top, 99.9f);
}

// The group's own chance is 0, so each copy comes from the forcing. The middle summon uses three
// rolls: 70 hits no tier and needs no group roll, then 10 hits the tier and 99 fails against 0.
TEST_F(SummonDrawTest, TheLastGroupIsForcedOnlyWhileEveryDrawOfTheSummonYielded) {
    TestCard* a = MakeCard("a");
    // The tiers make up 50 %: a roll of 70 passes them all and yields nothing.
    AddGroup(AddTier({50}), 0, {a});
    // First draw: the lone group is the last one, forced to 100.
    EXPECT_EQ(Draw(1, {10, 99}), 1);
    // A first draw that yields nothing leaves the second draw to the group's own chance (0).
    EXPECT_EQ(Draw(2, {70, 10, 99}), 0);
    // Once yielded, the next draw is forced again.
    EXPECT_EQ(Draw(2, {10, 99, 10, 99}), 2);
    EXPECT_EQ(a->copies, 3);
}

TEST_F(SummonDrawTest, ALockedGroupOrAnUnreadyCardTakesNoShare) {
    TestCard* locked = MakeCard("locked");
    TestCard* unready = MakeCard("unready", false);
    TestCard* other = MakeCard("other");
    TestCard* last = MakeCard("last");
    ComingSoonUnlockCondition closed;
    CardTierInfor* tier = AddTier({100});
    AddGroup(tier, 100, {locked}).unlockCondition = &closed;
    // One unready card blocks its whole group, the ready one beside it too.
    AddGroup(tier, 100, {unready, other});
    AddGroup(tier, 0, {last});
    // A roll of 0 would land in the first group if its 100 counted. Both closed groups are passed
    // over, and the last one, with a chance of 0, is taken because a first draw forces it.
    EXPECT_EQ(Draw(1, {0, 0}), 1);
    EXPECT_EQ(last->copies, 1);
    EXPECT_EQ(locked->copies + unready->copies + other->copies, 0);
}

TEST_F(SummonDrawTest, TheInsuranceCountsDownToAnInsuredCardAndStartsAgain) {
    TestCard* skill = MakeCard("skill");
    TestCard* stat = MakeCard("stat");
    CardTierInfor* tier = AddTier({100});
    // With a chance of 0 and a place before the last group, this card can come neither from a roll
    // nor from the forced last group, only from the insurance.
    AddGroup(tier, 0, {skill}, true);
    AddGroup(tier, 100, {stat});
    EXPECT_EQ(system->SummonInsuranceAmount(), 10);
    // Each draw without an insured card takes one off the counter: 10 - 9 = 1.
    for (int i = 0; i < 9; ++i) Draw(1, {50, 50});
    EXPECT_EQ(stat->copies, 9);
    EXPECT_EQ(system->SummonInsuranceAmount(), 1);
    // At 1 the insured group is taken whatever the roll (no roll inside the tier is made).
    EXPECT_EQ(Draw(1, {50}), 1);
    EXPECT_EQ(skill->copies, 1);
    EXPECT_EQ(system->SummonInsuranceAmount(), 10);
}

// The group with a chance of 100 comes first here, so a plain walk through the groups would pick
// it. Only the tier roll is forced, so a second roll would fail the test.
TEST_F(SummonDrawTest, AtOneAnEarlierGroupCannotTakeTheInsuredCardsPlace) {
    TestCard* stat = MakeCard("stat");
    TestCard* skill = MakeCard("skill");
    CardTierInfor* tier = AddTier({100});
    AddGroup(tier, 100, {stat});
    AddGroup(tier, 0, {skill}, true);
    system->SetSummonInsuranceAmount(1);
    EXPECT_EQ(Draw(1, {10}), 1);
    EXPECT_EQ(skill->copies, 1);
    EXPECT_EQ(stat->copies, 0);
    EXPECT_EQ(system->SummonInsuranceAmount(), 10);
}

// With the insured group closed, a counter of 1 leaves the draw to the ordinary choice and its
// second roll. The counter neither drops to 0 nor starts again at 10, so the insurance stays due.
TEST_F(SummonDrawTest, WhileTheInsuredGroupIsNotReadyTheCounterStands) {
    TestCard* skill = MakeCard("skill", false);
    TestCard* stat = MakeCard("stat");
    CardTierInfor* tier = AddTier({100});
    AddGroup(tier, 100, {skill}, true);
    AddGroup(tier, 100, {stat});
    system->SetSummonInsuranceAmount(1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Draw(1, {10, 10}), 1);
    EXPECT_EQ(stat->copies, 3);
    EXPECT_EQ(system->SummonInsuranceAmount(), 1);
    // A tier without an insured group at all leaves it alone too.
    system->SetSummonInsuranceAmount(5);
    TestCard* plain = MakeCard("plain");
    system->cardTierInfors.clear();
    AddGroup(AddTier({100}), 100, {plain});
    Draw(2, {1, 1, 1, 1});
    EXPECT_EQ(system->SummonInsuranceAmount(), 5);
}

TEST_F(SummonDrawTest, NoGroupReadyMeansNoPaidSummon) {
    TestCard* a = MakeCard("a", false);
    AddGroup(AddTier({100}), 100, {a});
    EXPECT_FALSE(system->AnyGroupReady());
    a->ready = true;
    EXPECT_TRUE(system->AnyGroupReady());
    // A ready card is not enough: it must be summonable too.
    a->isSummonableItem = false;
    EXPECT_FALSE(system->AnyGroupReady());
}

// The pool is s1 and s2: skill is free but sits in an insured group, notFree lacks the flag, and
// the empty group adds nothing. Drawing two of two without repeats gives each card once a round,
// so a repeat would show in the counts.
TEST_F(SummonDrawTest, TheFreeSummonNeverRepeatsAndOpensNothingForAShortPool) {
    TestCard* skill = MakeCard("skill");
    TestCard* s1 = MakeCard("s1");
    TestCard* s2 = MakeCard("s2");
    TestCard* notFree = MakeCard("notFree");
    notFree->isFree = false;
    CardTierInfor* first = AddTier({60});
    AddGroup(first, 50, {skill}, true);
    AddGroup(first, 50, {s1, notFree});
    CardTierInfor* second = AddTier({40});
    AddGroup(second, 50, {});
    AddGroup(second, 50, {s2});
    GameObject* o = GameObject::Create("SummonFree");
    auto* free = o->AddComponent<SummonFreeButton>();
    free->summonItemId = 1;
    free->summonAmount = 2;
    // No rolls are forced, so a call to the roll source would fail the test. Twenty rounds of two
    // cards make the 40 checked below.
    for (int round = 0; round < 20; ++round) {
        free->OnSummon();
        EXPECT_EQ(s1->copies, round + 1);
        EXPECT_EQ(s2->copies, round + 1);
    }
    EXPECT_EQ(notFree->copies + skill->copies, 0);
    EXPECT_EQ(system->CardAmount(), 40);
    // Three wanted from a pool of two: nothing drawn, nothing opened, and said so.
    free->summonAmount = 3;
    errors.clear();
    free->OnSummon();
    EXPECT_EQ(system->CardAmount(), 40);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(SummonDrawTest, ASeededRunLandsOnTheTiersOdds) {
    CardSystemController::RollSource() = {};
    Random::Seed(2024);
    const std::vector<float> odds = {70, 24, 5, 1};
    std::vector<TestCard*> tierCards;
    for (size_t t = 0; t < odds.size(); ++t) {
        tierCards.push_back(MakeCard("t" + std::to_string(t)));
        AddGroup(AddTier({odds[t]}), 100, {tierCards.back()});
    }
    const int draws = 10000;
    // The tiers add up to 100 and each has one group with a chance of 100, so every draw yields a
    // card.
    EXPECT_EQ(system->SummonCards(draws, nullptr), draws);
    // One point is 100 copies out of 10000, so the first tier may get 6900 to 7100.
    for (size_t t = 0; t < odds.size(); ++t)
        EXPECT_NEAR(100.0 * tierCards[t]->copies / draws, odds[t], 1.0) << "tier " << t;
}
}  // namespace
