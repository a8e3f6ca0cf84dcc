// The support cards in a booted game: the third battle's HUD, an offer that pauses the game,
// a pick by tapping a tile, time coming back after the panel has gone, the reroll with ads on
// and off, the inventory, and a next battle that starts with no cards.
#include "battle/BattleUI.h"
#include "battle/controls/SpawnAllyButton.h"
#include "cards/support/SuicideSoldierAlly.h"
#include "cards/support/SupportCard.h"
#include "cards/support/SupportCardContent.h"
#include "cards/support/SupportCardController.h"
#include "cards/support/SupportCardInventoryPopup.h"
#include "cards/support/SupportCardPanel.h"
#include "cards/support/SupportCardRushSite.h"
#include "cards/support/SupportCardTheTrojanHorse.h"
#include "cards/support/TrojanHorseAlly.h"
#include "core/popups/AdNotReadyYetPopup.h"
#include "core/unlock/UnlockCondition.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "flow_fixture.h"
#include "online/ads/AdsController.h"

namespace {
class SupportCardFlowTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        SupportCardContent::ResetCardState();
        // Two battles played: the cards come with the third.
        KeyValueStore::SetInt("Number_Of_Time_Play_Battle", 2);
        Prepare();
        Boot();
        ASSERT_TRUE(Click("StartButton"));
        Frames(2);
    }
    // The save's changes of a test group, before the game starts.
    virtual void Prepare() {}
    SupportCardController* Cards() const { return SupportCardController::Instance(); }
    SupportCardPanel* Panel() const { return Cards()->supportCardPanel.Get(); }
    // Offers an offer at once, as if enough experience had dropped.
    SupportCardPanel* Offer() {
        Cards()->OnExpCollected(Cards()->RequiredExp() - Cards()->currentExp);
        Frames(1);
        return Panel();
    }
    std::string Level(SupportCardPanel* panel) const { return panel->expLevelText->text; }
};

TEST_F(SupportCardFlowTest, TheThirdBattleOffersCardsAndAPickActsUntilTheBattleEnds) {
    EXPECT_NE(Input::FindUIObject("SupportCardInventoryButton"), nullptr);
    EXPECT_EQ(Screen()->enemyExpCollectedText->text, "1");
    // Spawn allies until an offer opens: the enemies' experience brings it.
    double start = Time::RealtimeSinceStartup();
    // A few allies at a time, so that the enemies keep coming and the base holds.
    while (!Panel() && Battle()->status == BattleStatus::InProgress &&
           Time::RealtimeSinceStartup() - start < 240) {
        if (Battle()->allies.size() < 8 && Pressable("SpawnAllyButton")) Click("SpawnAllyButton");
        Frames(6);
    }
    ASSERT_NE(Panel(), nullptr) << "no offer: status " << int(Battle()->status) << " exp "
                                << Cards()->currentExp << " dropped " << Screen()->expCollected
                                << " unlocked "
                                << (Cards()->unlockCondition &&
                                    Cards()->unlockCondition->Unlocked());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_EQ(Screen()->enemyExpCollectedText->text, "2");
    ASSERT_NE(Input::FindUIObject("SupportCardRerollButton"), nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(Input::FindUIObject("SupportCardTile_" + std::to_string(i)), nullptr) << i;
    SupportCard* offered = Cards()->lastOfferedCards.at(1);
    RunSeconds(0.5);
    ASSERT_TRUE(Click("SupportCardTile_1"));
    ASSERT_EQ(Cards()->pickedCards.size(), 1u);
    EXPECT_EQ(Cards()->pickedCards[0], offered);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    RunSeconds(0.7);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    ASSERT_TRUE(Click("SupportCardInventoryButton"));
    auto* inventory = WaitForPopup<SupportCardInventoryPopup>();
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    RunSeconds(0.6);
    EXPECT_EQ(inventory->cardContainer->GetGameObject()->ChildCount(), 1u);
    EXPECT_FALSE(inventory->emptyNotice->ActiveSelf());
    inventory->Close();
    RunSeconds(0.6);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    // The battle is fought out; after the collect and the reload the next one starts with no
    // cards, an empty inventory and a first offer again at 20.
    BattleState* screen = Screen();
    const BattleStatus end = PlayUntilTheEnd();
    ASSERT_TRUE(end == BattleStatus::Win || end == BattleStatus::Lose) << int(end);
    for (int i = 0; i < 600 && !Pressable("CollectButton"); ++i) Frames(1);
    ASSERT_TRUE(Click("CollectButton"));
    ASSERT_TRUE(WaitForReload(screen));
    ASSERT_TRUE(Click("StartButton"));
    Frames(2);
    ASSERT_EQ(Battle()->status, BattleStatus::InProgress);
    EXPECT_TRUE(Cards()->pickedCards.empty());
    EXPECT_EQ(Cards()->RequiredExp(), 20);
    EXPECT_EQ(Screen()->enemyExpCollectedText->text, "1");
    ASSERT_TRUE(Click("SupportCardInventoryButton"));
    inventory = WaitForPopup<SupportCardInventoryPopup>();
    ASSERT_NE(inventory, nullptr);
    RunSeconds(0.6);
    EXPECT_EQ(inventory->cardContainer->GetGameObject()->ChildCount(), 0u);
    // An empty list says why.
    EXPECT_TRUE(inventory->emptyNotice->ActiveInHierarchy());
}

TEST_F(SupportCardFlowTest, TheCloseIsReportedOnceAndOpensTheNextOfferItsExpAlreadyPaid) {
    SupportCardPanel* first = Offer();
    ASSERT_NE(first, nullptr);
    RunSeconds(0.5);
    ASSERT_TRUE(Click("SupportCardTile_0"));
    // The panel closes; what drops meanwhile only counts.
    Cards()->OnExpCollected(45);
    Frames(1);
    EXPECT_EQ(Cards()->currentExp, 45);
    RunSeconds(0.7);
    // The report opened the second offer at once, paying 40.
    SupportCardPanel* second = Panel();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Level(second), "3");
    EXPECT_EQ(Cards()->currentExp, 5);
    EXPECT_TRUE(Cards()->isWaitingForCardSelection);
    // No later report of the first panel clears it or gives the time back.
    RunSeconds(3);
    EXPECT_EQ(Panel(), second);
    EXPECT_TRUE(Cards()->isWaitingForCardSelection);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_TRUE(second->panelShowing);
}

TEST_F(SupportCardFlowTest, APickClosesThePanelAndTimeComesBackAfterIt) {
    SupportCardPanel* panel = Offer();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Level(panel), "2");
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_FALSE(panel->panelShowing);
    // A pick before the panel shows still closes it.
    RunSeconds(1.0);
    SupportCardUI* tile = panel->spawnedCardUIs[0].Get();
    panel->PickCard(tile, tile->supportCard);
    // A second tap picks nothing.
    panel->PickCard(panel->spawnedCardUIs[1].Get(), panel->spawnedCardUIs[1]->supportCard);
    EXPECT_EQ(Cards()->pickedCards.size(), 1u);
    RunSeconds(0.5);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    // 0.583 s after the pick the game runs again; the panel went at 0.317 s.
    RunSeconds(0.1);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_FALSE(Cards()->isWaitingForCardSelection);
    // The next offers read 3, then 4; at x2 the time comes back at 1.5.
    Data()->SetX2SpeedTime(600);
    panel = Offer();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Level(panel), "3");
    panel->PickCard(nullptr, panel->spawnedCardUIs[2]->supportCard);
    RunSeconds(0.7);
    EXPECT_EQ(Time::TimeScale(), 1.5f);
    panel = Offer();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Level(panel), "4");
}

TEST_F(SupportCardFlowTest, ARerollWithAdsOffRedrawsAtOnceAndOnlyOnce) {
    AdsController::Instance()->SetShowAds(false);
    SupportCardPanel* panel = Offer();
    ASSERT_NE(panel, nullptr);
    const std::vector<SupportCard*> first = Cards()->lastOfferedCards;
    ASSERT_TRUE(Click("SupportCardRerollButton"));
    for (SupportCard* card : Cards()->lastOfferedCards)
        EXPECT_EQ(std::count(first.begin(), first.end(), card), 0);
    EXPECT_EQ(panel->numberOfTimesWatchAds, 0);
    EXPECT_FALSE(panel->rerollButton->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
}

TEST_F(SupportCardFlowTest, WithNoAdReadyThePopupCoversThePanelAndGivesItBack) {
    AdsController::Instance()->SetShowAds(true);
    SupportCardPanel* panel = Offer();
    ASSERT_NE(panel, nullptr);
    RunSeconds(2.5);
    ASSERT_TRUE(panel->panelShowing);
    const std::vector<SupportCard*> shown = Cards()->lastOfferedCards;
    ASSERT_TRUE(Click("SupportCardRerollButton"));
    auto* notReady = WaitForPopup<AdNotReadyYetPopup>();
    ASSERT_NE(notReady, nullptr);
    RunSeconds(0.5);
    // Covered: hidden, not destroyed; still paused, nothing rerolled.
    ASSERT_EQ(Panel(), panel);
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_EQ(Cards()->lastOfferedCards, shown);
    notReady->Close();
    RunSeconds(0.8);
    ASSERT_EQ(Panel(), panel);
    EXPECT_TRUE(panel->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_EQ(panel->numberOfTimesWatchAds, 1);
    EXPECT_TRUE(panel->rerollButton->GetGameObject()->ActiveSelf());
    // The tiles still pick.
    ASSERT_TRUE(Click("SupportCardTile_0"));
    EXPECT_EQ(Cards()->pickedCards.size(), 1u);
    RunSeconds(0.7);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(SupportCardFlowTest, APanelDestroyedUnclosedGivesTheTimeBackAndFreesTheOffers) {
    SupportCardPanel* panel = Offer();
    ASSERT_NE(panel, nullptr);
    PopupController::Instance()->DisableAllPopup();
    Frames(2);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Cards()->isWaitingForCardSelection);
    EXPECT_NE(Offer(), nullptr);
}
// The army of an age with its three kinds bought: Rush Site and the Trojan Horse act on the spawn
// buttons of kinds 0 and 2.
class SupportCardSpawnFlowTest : public SupportCardFlowTest {
protected:
    void Prepare() override { KeyValueStore::SetString("Allies_Opened_Id", "0,1,2"); }
    template <class T>
    int Living() const {
        int n = 0;
        for (Unit* u : Battle()->allies.Units()) n += dynamic_cast<T*>(u) && !u->isDeath ? 1 : 0;
        return n;
    }
};

TEST_F(SupportCardSpawnFlowTest, RushSiteAndTheTrojanHorseReplaceTheSpawnsOfKindsZeroAndTwo) {
    const auto& buttons = Battle()->battleUI->listSpawnAllyButton;
    ASSERT_EQ(buttons.size(), 3u);
    SpawnAllyButton* first = buttons[0].Get();
    SpawnAllyButton* second = buttons[1].Get();
    SpawnAllyButton* third = buttons[2].Get();
    auto* rush = dynamic_cast<SupportCardRushSite*>(SupportCardContent::Find("RushSite"));
    auto* horse =
        dynamic_cast<SupportCardTheTrojanHorse*>(SupportCardContent::Find("TheTrojanHorse"));
    ASSERT_TRUE(rush && horse);
    // The shipped asset outlives the test: its chance comes back however the test ends.
    struct Restore {
        SupportCardRushSite* card;
        float chance;
        ~Restore() { card->effectChance = chance; }
    } restore{rush, rush->effectChance};
    Cards()->OnSupportCardPicked(rush);
    Cards()->OnSupportCardPicked(horse);
    // The pick puts the horse on the third button.
    EXPECT_EQ(third->characterImage->sprite, horse->trojanHorseSprite);
    Battle()->ChangeFood(100000);
    // A roll over the chance: the normal soldier of kind 0.
    rush->effectChance = -1;
    Ally* plain = first->SpawnCharacter();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->id, 0);
    // A roll within it: the suicide soldier alone, the food paid once.
    rush->effectChance = 100;
    const int64_t food = Battle()->CurrentFood();
    EXPECT_EQ(first->SpawnCharacter(), nullptr);
    EXPECT_EQ(Battle()->CurrentFood(), food - first->FoodCost());
    EXPECT_EQ(Living<SuicideSoldierAlly>(), 1);
    // Kind 1 is left alone; kind 2 always becomes a horse.
    Ally* middle = second->SpawnCharacter();
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->id, 1);
    EXPECT_EQ(third->SpawnCharacter(), nullptr);
    EXPECT_EQ(Living<TrojanHorseAlly>(), 1);
    int kindTwo = 0;
    for (Unit* u : Battle()->allies.Units())
        if (auto* a = dynamic_cast<Ally*>(u); a && !a->isDeath && a->id == 2) ++kindTwo;
    EXPECT_EQ(kindTwo, 0);
}
}  // namespace
