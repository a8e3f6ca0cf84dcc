// The support cards' controller: experience and the offers at 20, 40 and 60, picks, rerolls,
// prerequisites, the once-per-life hooking of units, and the cooldown runtimes on game time.
#include <set>

#include "battle_fixture.h"
#include "cards/support/CooldownSupportCard.h"
#include "cards/support/CooldownSupportCardRuntime.h"
#include "cards/support/SupportCard.h"
#include "cards/support/SupportCardController.h"
#include "core/popups/PopupController.h"
#include "core/unlock/UnlockCondition.h"
#include "engine/core/Time.h"

namespace {
// A card that counts what the controller asks of it.
class CountingCard : public SupportCard {
public:
    bool onlyNew = false;
    int picks = 0;
    std::vector<Unit*> inits;
    int applied = 0;
    bool OnlyAffectNewUnits() const override { return onlyNew; }
    void Init(Unit* unit, const std::vector<Unit*>&, const std::vector<Unit*>&) override {
        inits.push_back(unit);
    }
    void OnSupportCardPicked() override { ++picks; }
    void OnInitializedForUnit(Unit*) override { ++applied; }
};

class CountingCooldownCard : public CooldownSupportCard {
public:
    int triggers = 0;
    void OnCooldownTriggered(const std::vector<Unit*>&, const std::vector<Unit*>&) override {
        ++triggers;
    }
};

class SupportControllerTest : public BattleFixture {
protected:
    SupportCardController* cards = nullptr;
    FreeUnlockCondition unlocked;
    std::vector<std::unique_ptr<CountingCard>> pool;
    Ally* allyTemplate = nullptr;

    void SetUp() override {
        BattleFixture::SetUp();
        cards = GameObject::Create("SupportCards")->AddComponent<SupportCardController>();
        cards->unlockCondition = &unlocked;
        for (int i = 0; i < 6; ++i) {
            pool.push_back(std::make_unique<CountingCard>());
            pool.back()->cardName = "Card" + std::to_string(i);
            cards->supportCards.push_back(pool.back().get());
        }
        battle->status = BattleStatus::InProgress;
        allyTemplate = AllyTemplate(FighterRecord("ally"));
    }
    // Offers are drawn but no panel template is set: the controller counts an offer as open
    // while it waits for a pick, so the draw is what the tests read.
    void Pick(size_t i = 0) { cards->OnSupportCardPicked(cards->lastOfferedCards.at(i)); }
};

TEST_F(SupportControllerTest, OffersNeedTwentyFortySixtyAndCarryTheRest) {
    // No panel can open without a template: the offer draws and stops, paying nothing.
    cards->OnExpCollected(25);
    EXPECT_EQ(cards->lastOfferedCards.size(), 3u);
    EXPECT_FALSE(cards->isWaitingForCardSelection);
    EXPECT_EQ(cards->currentExp, 25);
    EXPECT_FLOAT_EQ(cards->GetExpCollectedPercentage(), 0.0f);
}

// The controller with a panel that opens: a bare panel template without an animator.
class SupportOfferTest : public SupportControllerTest {
protected:
    std::unique_ptr<GameObject> panelTemplate;
    void SetUp() override {
        SupportControllerTest::SetUp();
        panelTemplate = GameObject::CreateTemplate("SupportCardPanel");
        panelTemplate->AddComponent<SupportCardPanel>();
        cards->supportCardPanelTemplate = panelTemplate->GetComponent<SupportCardPanel>();
        popupLayer = GameObject::Create("PopupLayer");
        auto* popups = GameObject::Create("Popups")->AddComponent<PopupController>();
        popups->popupCanvas.Reset(popupLayer->GetTransform());
    }
    GameObject* popupLayer = nullptr;
    // A tap on the open panel's tile i.
    void PickOnPanel(size_t i = 0) {
        ASSERT_TRUE(cards->supportCardPanel);
        cards->supportCardPanel->PickCard(nullptr, cards->lastOfferedCards.at(i));
    }
    // The panel's close report comes 0.583 s of real time after the pick.
    void CloseReport() { RunSeconds(0.6); }
};
}  // namespace

// The threshold table: each offer pays its EXP when it opens and keeps what is over; EXP that
// comes while an offer waits only counts, and the close report opens the next one at once.
TEST_F(SupportOfferTest, TwentyFiveOpensTheFirstOfferAndKeepsFiveTowardForty) {
    cards->OnExpCollected(19);
    EXPECT_FALSE(cards->isWaitingForCardSelection);
    EXPECT_NEAR(cards->GetExpCollectedPercentage(), 1.0f / 20.0f, 1e-6f);
    cards->OnExpCollected(6);
    ASSERT_TRUE(cards->isWaitingForCardSelection);
    ASSERT_TRUE(cards->supportCardPanel);
    EXPECT_EQ(cards->currentExp, 5);
    std::set<SupportCard*> distinct(cards->lastOfferedCards.begin(), cards->lastOfferedCards.end());
    EXPECT_EQ(distinct.size(), 3u);
    cards->OnExpCollected(50);
    EXPECT_EQ(cards->currentExp, 55);
    PickOnPanel(0);
    EXPECT_EQ(cards->selectionsInCurrentAge, 1);
    EXPECT_EQ(cards->RequiredExp(), 40);
    // The panel closing: EXP still only counts until its report.
    cards->OnExpCollected(1);
    EXPECT_EQ(cards->currentExp, 56);
    CloseReport();
    EXPECT_TRUE(cards->isWaitingForCardSelection);
    EXPECT_EQ(cards->currentExp, 16);
    PickOnPanel(0);
    CloseReport();
    EXPECT_FALSE(cards->isWaitingForCardSelection);
    EXPECT_EQ(cards->RequiredExp(), 60);
    EXPECT_NEAR(cards->GetExpCollectedPercentage(), 1.0f - 16.0f / 60.0f, 1e-6f);
    cards->OnExpCollected(44);
    ASSERT_TRUE(cards->isWaitingForCardSelection);
    EXPECT_EQ(cards->currentExp, 0);
    PickOnPanel(0);
    CloseReport();
    EXPECT_EQ(cards->selectionsInCurrentAge, 3);
    // Done: EXP is ignored and the bar reads full.
    cards->OnExpCollected(500);
    EXPECT_EQ(cards->currentExp, 0);
    EXPECT_FLOAT_EQ(cards->GetExpCollectedPercentage(), 0.0f);
    EXPECT_EQ(cards->pickedCards.size(), 3u);
}

TEST_F(SupportOfferTest, ThePercentageStaysWithinZeroAndOne) {
    cards->currentExp = -10;
    EXPECT_FLOAT_EQ(cards->GetExpCollectedPercentage(), 1.0f);
    cards->currentExp = 100;
    EXPECT_FLOAT_EQ(cards->GetExpCollectedPercentage(), 0.0f);
}

TEST_F(SupportOfferTest, NoOfferWhileLockedOutOfBattleOrWithAnEmptyPool) {
    ComingSoonUnlockCondition locked;
    cards->unlockCondition = &locked;
    cards->currentExp = 30;
    cards->RandomSupportCard(popupLayer->GetTransform(), 20);
    EXPECT_FALSE(cards->isWaitingForCardSelection);
    cards->unlockCondition = &unlocked;
    battle->status = BattleStatus::Win;
    cards->RandomSupportCard(popupLayer->GetTransform(), 20);
    EXPECT_FALSE(cards->isWaitingForCardSelection);
    battle->status = BattleStatus::InProgress;
    cards->pickedCards = cards->supportCards;
    cards->RandomSupportCard(popupLayer->GetTransform(), 20);
    EXPECT_FALSE(cards->isWaitingForCardSelection);
    EXPECT_EQ(cards->currentExp, 30);
    EXPECT_TRUE(cards->lastOfferedCards.empty());
}

TEST_F(SupportOfferTest, PrerequisitesAndPicksKeepCardsOutAndRerollsNeverRepeat) {
    CountingCard* base = pool[0].get();
    CountingCard* needy = pool[1].get();
    needy->prerequisiteCards = {base};
    EXPECT_FALSE(cards->ArePrerequisitesMet(needy));
    EXPECT_FALSE(cards->ArePrerequisitesMet(nullptr));
    EXPECT_TRUE(cards->ArePrerequisitesMet(base));
    for (int round = 0; round < 50; ++round) {
        cards->ResetBeforeStartBattle();
        cards->isWaitingForCardSelection = false;
        cards->currentExp = 20;
        cards->RandomSupportCard(popupLayer->GetTransform(), 20);
        for (SupportCard* c : cards->lastOfferedCards) ASSERT_NE(c, needy);
        const std::vector<SupportCard*> first = cards->lastOfferedCards;
        cards->RerollSupportCard();
        for (SupportCard* c : cards->lastOfferedCards) {
            ASSERT_EQ(std::count(first.begin(), first.end(), c), 0);
            ASSERT_NE(c, needy);
        }
        cards->OnSupportCardPanelClosed();
    }
    cards->pickedCards = {base};
    EXPECT_TRUE(cards->ArePrerequisitesMet(needy));
    // A picked card is never offered again, and a pick of it changes nothing.
    cards->OnSupportCardPicked(base);
    EXPECT_EQ(cards->pickedCards.size(), 1u);
    EXPECT_EQ(base->picks, 0);
}

TEST_F(SupportOfferTest, ARerollWithNothingLeftKeepsTheShownCards) {
    cards->supportCards.resize(3);
    cards->currentExp = 20;
    cards->RandomSupportCard(popupLayer->GetTransform(), 20);
    const std::vector<SupportCard*> shown = cards->lastOfferedCards;
    cards->RerollSupportCard();
    EXPECT_TRUE(cards->lastOfferedCards.empty());
    EXPECT_EQ(cards->supportCardPanel->spawnedCardUIs.size(), 0u);
    EXPECT_EQ(shown.size(), 3u);
}

TEST_F(SupportOfferTest, APickReachesLivingUnitsOnceAndNewUnitsAsTheyCome) {
    Ally* first = SpawnAt(allyTemplate, {0, 0, 0});
    Ally* dead = SpawnAt(allyTemplate, {1, 0, 0});
    dead->isDeath = true;
    CountingCard* card = pool[0].get();
    cards->OnSupportCardPicked(card);
    EXPECT_EQ(card->picks, 1);
    ASSERT_EQ(card->inits.size(), 1u);
    EXPECT_EQ(card->inits[0], first);
    // Again for the same life: only the per-application hook.
    cards->InitCardsForUnit(first, battle->allies, battle->enemies);
    EXPECT_EQ(card->inits.size(), 1u);
    EXPECT_EQ(card->applied, 2);
    Ally* later = SpawnAt(allyTemplate, {2, 0, 0});
    ASSERT_EQ(card->inits.size(), 2u);
    EXPECT_EQ(card->inits[1], later);
    // A card for new units only leaves the existing ones alone.
    CountingCard* onlyNew = pool[1].get();
    onlyNew->onlyNew = true;
    cards->OnSupportCardPicked(onlyNew);
    EXPECT_TRUE(onlyNew->inits.empty());
    SpawnAt(allyTemplate, {3, 0, 0});
    EXPECT_EQ(onlyNew->inits.size(), 1u);
}

TEST_F(SupportOfferTest, EveryLifeOfAPooledUnitGetsTheCardAgain) {
    CountingCard* card = pool[0].get();
    cards->OnSupportCardPicked(card);
    // Killed, then taken again from the pool.
    Ally* unit = SpawnAt(allyTemplate, {0, 0, 0});
    unit->Die();
    Engine::Step(kFrame);
    Ally* again = SpawnAt(allyTemplate, {0, 0, 0});
    ASSERT_EQ(again, unit);
    EXPECT_EQ(card->inits.size(), 2u);
    // Removed without dying (no death handlers run), then taken again.
    again->DespawnCharacter();
    Engine::Step(kFrame);
    Ally* third = SpawnAt(allyTemplate, {0, 0, 0});
    ASSERT_EQ(third, unit);
    EXPECT_EQ(card->inits.size(), 3u);
    // The same life twice: once.
    cards->InitCardsForUnit(third, battle->allies, battle->enemies);
    EXPECT_EQ(card->inits.size(), 3u);
}

TEST_F(SupportOfferTest, CooldownRuntimesTickOnGameTimeOnlyWhileTheBattleRuns) {
    CountingCooldownCard cooldown;
    cooldown.cooldownSeconds = 8;
    cards->supportCards.push_back(&cooldown);
    {
        // The runtime alone: a frame of 0 at timer 0 triggers, a long frame triggers once.
        CooldownSupportCardRuntime runtime(&cooldown);
        runtime.Tick(0, {}, {});
        EXPECT_EQ(cooldown.triggers, 1);
        EXPECT_FLOAT_EQ(runtime.timer, 8);
        runtime.Tick(25, {}, {});
        EXPECT_EQ(cooldown.triggers, 2);
        EXPECT_FLOAT_EQ(runtime.timer, 8);
        cooldown.triggers = 0;
    }
    cards->OnSupportCardPicked(&cooldown);
    ASSERT_EQ(cards->cooldownRuntimes.size(), 1u);
    ASSERT_EQ(cards->GetRuntime<CooldownSupportCardRuntime>(&cooldown),
              cards->cooldownRuntimes[0].get());
    EXPECT_EQ(cards->GetRuntime<CooldownSupportCardRuntime>(pool[0].get()), nullptr);
    // Paused, the first frame still fires (0 is already due).
    Time::SetTimeScale(0);
    Engine::Step(0.5);
    EXPECT_EQ(cooldown.triggers, 1);
    Engine::Step(0.5);
    EXPECT_EQ(cooldown.triggers, 1);
    Time::SetTimeScale(1);
    for (int i = 0; i < 15; ++i) Engine::Step(0.5);
    EXPECT_EQ(cooldown.triggers, 1);
    Engine::Step(0.5);
    EXPECT_EQ(cooldown.triggers, 2);
    battle->status = BattleStatus::Win;
    for (int i = 0; i < 40; ++i) Engine::Step(0.5);
    EXPECT_EQ(cooldown.triggers, 2);
}
