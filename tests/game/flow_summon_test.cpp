// Summoning as a player meets it: the shop's summon panel and its buttons, the result popup's
// reveal, card gifts, and a summoned skill card equipped on the skills screen and played in the
// next battle.
#include <set>
#include <string>

#include "battle/skills/SkillCardController.h"
#include "cards/skill/SkillCard.h"
#include "core/time/TimeController.h"
#include "engine/core/Time.h"
#include "flow_fixture.h"
#include "online/ads/AdsController.h"
#include "progression/cards/CardGiftItem.h"
#include "progression/cards/StatCard.h"
#include "progression/cards/StatCardContent.h"
#include "progression/items/Resource.h"
#include "progression/skills/ChangeSkillSlotPopup.h"
#include "progression/skills/SkillCardSlot.h"
#include "progression/skills/SkillsState.h"
#include "progression/skills/UpgradeSkillPopup.h"
#include "progression/summon/CardObject.h"
#include "progression/summon/CardSystemController.h"
#include "progression/summon/SummonButtons.h"
#include "progression/summon/SummonUI.h"
#include "progression/summon/SummonedPopup.h"

namespace {
// Fixture that boots the game from a save written beforehand and records the resource flows logged
// while a test runs. Tests wait for a result popup by its type, so an earlier one is closed with
// CloseResult before the next summon; otherwise the wait could be met by the old popup.
class SummonFlowTest : public FlowTest {
protected:
    // Grows from SetUp on, so a test clears it right before the action it measures; front() is
    // then that action's first entry.
    std::vector<ResourceFlow> flows;
    uint64_t flowToken = 0;

    void SetUp() override {
        FlowTest::SetUp();
        // The callback captures this, so it must not outlive the fixture; the token kept here is
        // what TearDown removes it with.
        flowToken =
            Resource::onFlowLogged().Add([this](const ResourceFlow& f) { flows.push_back(f); });
    }
    void TearDown() override {
        Resource::onFlowLogged().Remove(flowToken);
        FlowTest::TearDown();
    }
    // A save with four battles played (every summon group is ready) and gems to spend.
    void BootReadyToSummon(int gems = 300) {
        // The keys go in before Boot so that the game starts from them. A test that needs further
        // keys sets them before calling this helper, not after.
        KeyValueStore::SetInt("Number_Of_Time_Play_Battle", 4);
        KeyValueStore::SetString("Gems", std::to_string(gems));
        KeyValueStore::SetInt("Show_Ads", 1);
        Boot();
    }
    void OpenShop() {
        // A failed ASSERT leaves only this helper: the test is marked failed, but its caller
        // carries on with the next statement.
        ASSERT_TRUE(Click("NavButton4"));
        RunSeconds(0.5);
    }
    void Tap() {
        Input::QueuePointerDown({540, 960});
        Frames(2);
    }
    // Waits for the reveal to end and closes the popup with a tap.
    void CloseResult() {
        auto* popup = FindObjectOfType<SummonedPopup>();
        // Gives up after 10 s of frames, and skips the wait when no popup is found; the tap is
        // sent either way. Tapping before isCanClosePopup is set would leave the popup open.
        for (double t = 0; popup && !popup->isCanClosePopup && t < 10; t += kFrame) Frames(1);
        Tap();
        RunSeconds(0.6);
    }
};

TEST_F(SummonFlowTest, TenSummonsForGemsBringTenCardsAndTheInsuredSkillCard) {
    BootReadyToSummon();
    OpenShop();
    ASSERT_TRUE(Pressable("SummonX10"));
    // Drops whatever booting and opening the shop may have logged, so the checks on front() below
    // read the purchase.
    flows.clear();
    ASSERT_TRUE(Click("SummonX10"));
    auto* popup = WaitForPopup<SummonedPopup>(2);
    ASSERT_NE(popup, nullptr);
    // 300 gems at the start less 270 for the ten leaves 30, which is still enough for the single
    // summon checked at the end.
    EXPECT_EQ(Data()->gem->Quantity(), 30);
    ASSERT_FALSE(flows.empty());
    EXPECT_EQ(flows.front().placement, "summon_with_gem");
    EXPECT_EQ(flows.front().amount, 270);
    EXPECT_EQ(KeyValueStore::GetInt("Card_Amount"), 10);
    ASSERT_EQ(popup->cardObjects.size(), 10u);
    bool skill = false;
    for (const auto& view : popup->cardObjects)
        skill |= view && dynamic_cast<SkillCard*>(view->card) != nullptr;
    EXPECT_TRUE(skill) << "the insurance brings a skill card within ten";
    // The 30 gems left pay for no other ten.
    EXPECT_FALSE(Pressable("SummonX10"));
    CloseResult();
    EXPECT_EQ(FindObjectOfType<SummonedPopup>(), nullptr);
    EXPECT_TRUE(Pressable("SummonX1"));
}

TEST_F(SummonFlowTest, BeforeTheThirdBattleNothingCanBeDrawnSoNothingIsSold) {
    // Two battles played instead of the helper's four. The 300 gems would pay for ten cards, so a
    // lack of gems cannot be why the buttons refuse.
    KeyValueStore::SetInt("Number_Of_Time_Play_Battle", 2);
    KeyValueStore::SetString("Gems", "300");
    KeyValueStore::SetInt("Show_Ads", 1);
    Boot();
    OpenShop();
    EXPECT_FALSE(Pressable("SummonX1"));
    EXPECT_FALSE(Pressable("SummonAds"));
    // The result of the click is not checked; what matters is that the gems stay at 300 and no
    // popup appears.
    Input::ClickByName("SummonX1");
    Frames(3);
    EXPECT_EQ(Data()->gem->Quantity(), 300);
    EXPECT_EQ(FindObjectOfType<SummonedPopup>(), nullptr);
}

TEST_F(SummonFlowTest, AdSummonsRefillEachDayAndCountDown) {
    BootReadyToSummon(0);
    OpenShop();
    // Looks the label up again on each call, so it reads the current text even if the shop has
    // rebuilt its button.
    auto count = [] { return Input::FindUIObject("SummonAds/Sub")->GetComponent<Text>()->text; };
    EXPECT_EQ(count(), "3/3");
    EXPECT_FALSE(Pressable("SummonX1")) << "no gems";
    // Each pass spends one ad summon, taking the label from 3/3 down to 0/3, and closes its result
    // so that the next click meets the shop. Three passes of one card each give the Card_Amount of
    // 3 below.
    for (const char* left : {"2/3", "1/3", "0/3"}) {
        ASSERT_TRUE(Click("SummonAds"));
        ASSERT_NE(WaitForPopup<SummonedPopup>(2), nullptr);
        EXPECT_EQ(count(), left);
        CloseResult();
    }
    EXPECT_FALSE(Pressable("SummonAds"));
    EXPECT_EQ(KeyValueStore::GetInt("Card_Amount"), 3);
}

TEST_F(SummonFlowTest, TheRevealRunsOnRealTimeAndATapClosesOnlyAfterIt) {
    BootReadyToSummon();
    PopupController* popups = PopupController::Instance();
    // Opened directly rather than through a summon, so the test chooses the three cards and starts
    // the reveal itself with ShowCards.
    auto* popup = popups->ShowPopup(popups->summonedPopup);
    ASSERT_NE(popup, nullptr);
    for (StatCard* card :
         {StatCardContent::Cards()[0], StatCardContent::Cards()[1], StatCardContent::Cards()[2]}) {
        card->SetIsNew(false);
        popup->AddCardObject(card);
    }
    ASSERT_EQ(popup->cardObjects.size(), 3u);
    // With game time stopped, a reveal that ran on scaled time would never show a card. The scale
    // is set back to 1 on the last line, so the checks in between are EXPECTs: a failing ASSERT
    // would return early and skip the reset.
    Time::SetTimeScale(0);
    popup->ShowCards();
    auto shown = [&] {
        int n = 0;
        for (const auto& v : popup->cardObjects) n += v && v->GetGameObject()->ActiveSelf();
        return n;
    };
    const double frame = 0.01;
    double t = 0;
    auto runTo = [&](double until) {
        // Here until is a time since ShowCards, not a duration: runTo(0.09) after runTo(0.07)
        // makes two steps. The small tolerance stops rounding in the repeated sum of 0.01 from
        // adding an extra step.
        for (; t < until - 1e-9; t += frame) Engine::Step(frame);
    };
    // The checks straddle a pace of about 0.08 s a card: none at 0.07, one by 0.09, two by 0.17
    // and three by 0.25.
    runTo(0.07);
    EXPECT_EQ(shown(), 0);
    runTo(0.09);
    EXPECT_EQ(shown(), 1);
    runTo(0.17);
    EXPECT_EQ(shown(), 2);
    runTo(0.25);
    EXPECT_EQ(shown(), 3);
    // Taps before the end do nothing.
    runTo(1.2);
    Input::QueuePointerDown({540, 960});
    Engine::Step(frame);
    // This step was made outside runTo, so t is advanced by hand; runTo(1.3) then makes nine more
    // steps from 1.21.
    t += frame;
    EXPECT_FALSE(popup->isClosing);
    runTo(1.3);
    EXPECT_TRUE(popup->isCanClosePopup);
    Input::QueuePointerDown({540, 960});
    Engine::Step(frame);
    EXPECT_TRUE(popup->isClosing);
    Time::SetTimeScale(1);
}

TEST_F(SummonFlowTest, ACompletedCardShowsOnceAndThenAsItsReward) {
    BootReadyToSummon();
    StatCard* card = StatCardContent::Cards()[0];
    card->SetOpened(true);
    card->SetQuantity(109);  // every level's copies
    ASSERT_FALSE(card->CanSummonMore());
    PopupController* popups = PopupController::Instance();
    auto* popup = popups->ShowPopup(popups->summonedPopup);
    ASSERT_NE(popup, nullptr);
    // The same card is added three times. The first time it appears as itself with the reward
    // hidden; from the second on the reward is shown, and MaxAmount stays at 2 instead of counting
    // further.
    for (int expected : {1, 2, 2}) {
        popup->AddCardObject(card);
        EXPECT_EQ(card->MaxAmount(), expected);
        CardObject* view = popup->cardObjects.back().Get();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->rewardObject->GetGameObject()->ActiveSelf(), expected == 2);
    }
}

TEST_F(SummonFlowTest, ACardGiftOpensOnePopupOfItsCardsWhenItsIconLands) {
    BootReadyToSummon();
    auto* gift = dynamic_cast<CardGiftItem*>(GameContent::FindItem("Card_Gift_3"));
    ASSERT_NE(gift, nullptr);
    Transform* from = Input::FindUIObject("StartButton")->GetTransform();
    bool landed = false;
    // The callback sets landed, which lets the test tell the icon's arrival from the call itself:
    // two frames later there must still be no popup.
    gift->ActivateInstantly(
        from, nullptr, [&] { landed = true; }, "collect_battle_chest");
    Frames(2);
    EXPECT_EQ(FindObjectOfType<SummonedPopup>(), nullptr) << "only once its icon has landed";
    auto* popup = WaitForPopup<SummonedPopup>(3);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(landed);
    EXPECT_EQ(popup->cardObjects.size(), 3u);
    EXPECT_EQ(KeyValueStore::GetInt("Card_Amount"), 3);
    CloseResult();
    // Granted as an amount (evolution rewards), two gifts draw twice their cards in one popup.
    gift->Add(2, nullptr, nullptr, {}, "on_evolution");
    popup = WaitForPopup<SummonedPopup>(1);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->cardObjects.size(), 6u);
    // The counter runs on across gifts: 3 cards from the first, then 2 gifts of 3 cards, makes 9.
    EXPECT_EQ(KeyValueStore::GetInt("Card_Amount"), 9);
}

TEST_F(SummonFlowTest, ASummonedSkillCardEquippedInSlotZeroIsPlayedInTheNextBattle) {
    BootReadyToSummon();
    OpenShop();
    ASSERT_TRUE(Click("SummonX10"));
    auto* result = WaitForPopup<SummonedPopup>(2);
    ASSERT_NE(result, nullptr);
    std::string summoned;
    // These three are the cards a new player already holds, so drawing one of them would not prove
    // that a newly summoned card can be equipped. If several others are drawn, the loop keeps the
    // last.
    const std::set<std::string> starters = {"Burn", "Meteorite", "Heal"};
    for (const auto& view : result->cardObjects)
        if (auto* skill = view ? dynamic_cast<SkillCard*>(view->card) : nullptr)
            if (!starters.count(skill->id)) summoned = skill->id;
    ASSERT_FALSE(summoned.empty()) << "the seeded summon brings a new skill card";
    CloseResult();

    ASSERT_TRUE(Click("NavButton3"));
    RunSeconds(0.5);
    ASSERT_TRUE(Click("CardsPanel/SubTabs/SubTab1"));
    RunSeconds(0.5);
    ASSERT_TRUE(Click("SkillTile_" + summoned));
    auto* popup = WaitForPopup<UpgradeSkillPopup>(2);
    ASSERT_NE(popup, nullptr);
    RunSeconds(0.5);
    ASSERT_TRUE(Pressable("EquipButton"));
    ASSERT_TRUE(Click("EquipButton"));
    auto* slots = WaitForPopup<ChangeSkillSlotPopup>(2);
    ASSERT_NE(slots, nullptr);
    RunSeconds(0.5);
    ASSERT_TRUE(Click("ChangeSkillSlotPopup/Panel/SkillCardSlot_0"));
    RunSeconds(0.6);
    // The slot's save key holds the card's id. Slot 0 held Burn until now, so the new card
    // displaces it, and the battle HUD below must show a button for the new card and none for
    // Burn.
    EXPECT_EQ(KeyValueStore::GetString("Skill_Card_Slot_0"), summoned);
    GameStateController* states = GameStateController::Instance();
    EXPECT_FALSE(states->skillsState->IsEquipped("Burn"));

    ASSERT_TRUE(Click("NavButton1"));
    RunSeconds(0.5);
    SettleLoginCalendars();
    ASSERT_TRUE(Click("StartButton"));
    Frames(2);
    EXPECT_NE(Input::FindUIObject("UseSkillCardButton_" + summoned), nullptr);
    EXPECT_EQ(Input::FindUIObject("UseSkillCardButton_Burn"), nullptr);
}
}  // namespace

namespace {
TEST_F(SummonFlowTest, EvolvingIntoTheLastAgeSummonsItsCardGift) {
    // Age and coins are written first because BootReadyToSummon starts the game; set after it,
    // they would come too late for the boot to read.
    KeyValueStore::SetInt("Current_Age", 1);
    KeyValueStore::SetString("Coins", "5000");
    BootReadyToSummon();
    ASSERT_TRUE(Click("NavButton2"));
    RunSeconds(0.5);
    ASSERT_TRUE(Pressable("EvolveButton"));
    ASSERT_TRUE(Click("EvolveButton"));
    auto* popup = WaitForPopup<SummonedPopup>(5);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Data()->CurrentAge(), 2);
    EXPECT_EQ(popup->cardObjects.size(), 1u);
    EXPECT_EQ(KeyValueStore::GetInt("Card_Amount"), 1);
}
}  // namespace

namespace {
TEST_F(SummonFlowTest, TwoGiftsAtOnceBothRevealAndNeitherStaysStuck) {
    BootReadyToSummon();
    auto* gift = dynamic_cast<CardGiftItem*>(GameContent::FindItem("Card_Gift"));
    ASSERT_NE(gift, nullptr);
    // Both calls come in the same frame, with no icon flight between them, so two popups are open
    // together.
    gift->SummonCards();
    gift->SummonCards();
    Frames(2);
    // The stack is walked because FindObjectOfType would return just one of the two. Holding Ref
    // rather than raw pointers lets the loop below check that each popup still exists after the
    // wait.
    std::vector<Ref<SummonedPopup>> open;
    for (const Ref<BigPopup>& p : PopupController::Instance()->Stack())
        if (auto* s = dynamic_cast<SummonedPopup*>(p.Get())) open.emplace_back(s);
    ASSERT_EQ(open.size(), 2u);
    // Long enough for both reveals to finish, so each popup must have its card showing and accept
    // a closing tap.
    RunSeconds(2);
    for (const auto& popup : open) {
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->cardObjects.size(), 1u);
        EXPECT_TRUE(popup->cardObjects[0]->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(popup->isCanClosePopup);
    }
    // A single tap has to clear both popups; after one more second none may be left.
    Tap();
    RunSeconds(1);
    EXPECT_EQ(FindObjectOfType<SummonedPopup>(), nullptr);
}
}  // namespace
