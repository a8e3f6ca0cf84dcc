// Timed boosters on a pinned clock: runs that start and stack, instant items folded into one
// activation, the ticket rows, the HUD icons' events and the booster stat label; and a booster
// run from the battle screen's button.
#include "engine/time/DeviceClock.h"
#include "flow_fixture.h"
#include "progression/boosters/BoosterContent.h"
#include "progression/boosters/TimedBooster.h"
#include "progression/boosters/TimedBoosterButton.h"
#include "progression/boosters/TimedBoosterCard.h"
#include "progression/boosters/TimedBoosterItems.h"
#include "progression/boosters/TimedBoosterPopups.h"
#include "progression/boosters/UIBoosterActive.h"
#include "support/EngineTest.h"

namespace {
// Tests damage boosters against an in-memory store and a clock pinned to noon on 1 March 2026, so
// a run's age changes when a test advances that clock. Boosters are activated directly or by
// folding in instant items, and the results are read from getters, the store or widgets built by
// hand. SetUp must open the store and pin the clock before a booster is used, and TearDown undoes
// both so that no run carries over to the next test. The closing flow test boots the game instead
// and goes through its buttons.
class BoosterTest : public EngineTest {
protected:
    TimedBoosterDamage booster;
    void SetUp() override {
        EngineTest::SetUp();
        KeyValueStore::OpenInMemory();
        DeviceClock::Pin(DateTime(2026, 3, 1, 12, 0, 0));
        booster.cardName = "Damage";
    }
    void TearDown() override {
        DeviceClock::Release();
        KeyValueStore::Close();
        EngineTest::TearDown();
    }
};

TEST_F(BoosterTest, RunsStartStackAndEndByTheStoredClock) {
    booster.Activate(600);
    const std::string start = booster.StartTime();
    DeviceClock::Advance(100);
    // The run is 100 s old and still active, so the 300 s are added to its length: 600 + 300 = 900
    // from the unchanged start, of which 900 - 100 = 800 remain.
    booster.Activate(300);
    EXPECT_EQ(booster.Duration(), 900);
    EXPECT_EQ(booster.StartTime(), start);
    EXPECT_NEAR(booster.GetRemainingTime().TotalSeconds(), 800, 0.01);
    // The clock now stands exactly 900 s after the start. The end is exclusive: with zero seconds
    // left the run is already over.
    DeviceClock::Advance(800);
    EXPECT_FALSE(booster.IsActive());
    EXPECT_EQ(booster.GetRemainingTime().TotalSeconds(), 0);
    // An expired run is replaced, not extended.
    booster.Activate(300);
    EXPECT_EQ(booster.Duration(), 300);
    EXPECT_NE(booster.StartTime(), start);
    // Lengths of zero or less must leave the stored run alone, so the 300 stays.
    booster.Activate(0);
    booster.Activate(-5);
    EXPECT_EQ(booster.Duration(), 300);
}

TEST_F(BoosterTest, AFutureEmptyOrUnreadableStartIsInactive) {
    // The length is valid in every round, so the start alone decides. The last one lies five
    // minutes after the pinned noon.
    booster.SetDuration(600);
    for (std::string start : {std::string(""), std::string("not a date"),
                              DateTime(2026, 3, 1, 12, 5, 0).ToString("O")}) {
        booster.SetStartTime(start);
        EXPECT_FALSE(booster.IsActive()) << start;
    }
}

TEST_F(BoosterTest, PendingInstantItemsFoldIntoOneActivation) {
    InstantDamageBooster a, b;
    a.id = "A";
    b.id = "B";
    a.boosterTime = b.boosterTime = 1800;
    booster.instantActivationItem = {&a, &b};
    // One item comes in through ActivateInstantly and the other through Add. Both must count,
    // giving 1800 + 1800 = 3600 s in a single run.
    a.ActivateInstantly(nullptr, nullptr, {}, "");
    b.Add(1);
    booster.CheckInstantActivationItem();
    EXPECT_EQ(booster.Duration(), 3600);
    // The fold uses the item up, so it is unopened again when the second booster takes it below.
    EXPECT_FALSE(a.Opened());
    // The same item twice before a fold adds its time once.
    TimedBoosterDamage other;
    other.cardName = "Other";
    other.instantActivationItem = {&a};
    a.Add(1);
    a.Add(1);
    other.CheckInstantActivationItem();
    EXPECT_EQ(other.Duration(), 1800);
}

TEST_F(BoosterTest, ATicketRowIsRedAndOffWithoutTickets) {
    DamageBoosterTicket ticket;
    ticket.id = "Damage_Ticket_15";
    ticket.boosterTime = 900;
    GameObject* o = GameObject::Create("Row");
    auto* row = o->AddComponent<TimedBoosterOption>();
    auto* button = GameObject::Create("Use", o)->AddComponent<ButtonStatus>();
    // The row reaches its button through the ButtonStatus wrapper, so the wrapper needs a real
    // Button before Init runs.
    button->button.Reset(button->GetGameObject()->AddComponent<Button>());
    row->use1TicketButton.Reset(button);
    row->itemQuantity.Reset(GameObject::Create("Quantity", o)->AddComponent<Text>());
    row->Init(&ticket, nullptr, nullptr);
    // rfind with position 0 can match only at the start of the text, so this is a prefix check.
    EXPECT_EQ(row->itemQuantity->text.rfind("<color=#FF2626>", 0), 0u);
    EXPECT_FALSE(button->button->interactable);
    // Calling the handler directly goes round the disabled button: the handler itself must refuse
    // an empty stock instead of taking it to -1.
    row->OnClickUse1Ticket();
    EXPECT_EQ(ticket.Quantity(), 0) << "no ticket, no use";
    ticket.Add(2);
    row->Init(&ticket, nullptr, nullptr);
    EXPECT_EQ(row->itemQuantity->text.find("<color"), std::string::npos);
    EXPECT_TRUE(button->button->interactable);
    EXPECT_EQ(KeyValueStore::GetString("Damage_Ticket_15", ""), "2");
}

TEST_F(BoosterTest, HudIconsAnnounceEachInitAndTheEndOnce) {
    int on = 0, off = 0;
    EventBus::StartListening("OnActivateTimedBoosterDamage", [&] { ++on; });
    EventBus::StartListening("OnDeactivateTimedBoosterDamage", [&] { ++off; });
    booster.Activate(3);
    auto* icon = GameObject::Create("Icon")->AddComponent<TimedBoosteIconMini>();
    icon->timedBooster = &booster;
    icon->Init();
    icon->Init();
    EXPECT_EQ(on, 2);
    // Four seconds outlast the three-second run. The frames after it let the icon notice the end,
    // and further frames must not announce it again.
    DeviceClock::Advance(4);
    RunSeconds(5);
    EXPECT_EQ(off, 1);
}

TEST_F(BoosterTest, TheStatLabelTurnsGreenAfterTheDropOnGameTime) {
    auto* label = GameObject::Create("Label")->AddComponent<UIBoosterActive>();
    label->booster = &booster;
    label->statValueText.Reset(
        GameObject::Create("Text", label->GetGameObject())->AddComponent<Text>());
    label->Init("10", "13");
    EXPECT_EQ(label->statValueText->text, "13") << "inactive: plain final value";
    booster.Activate(600);
    label->Init("10", "13");
    EXPECT_EQ(label->statValueText->text, "<color=#FFFFFF>10</color>");
    // The label switches from the old to the final value between 0.6 and 0.7 s of frames after
    // Init; checking both sides pins down the delay.
    RunSeconds(0.6);
    EXPECT_EQ(label->statValueText->text, "<color=#FFFFFF>10</color>");
    RunSeconds(0.1);
    EXPECT_EQ(label->statValueText->text, "<color=#52E842>13</color>");
}

class BoosterFlowTest : public FlowTest {};

TEST_F(BoosterFlowTest, TheBattleScreensButtonRunsABoosterFromATicket) {
    Boot();
    Item* ticket = GameContent::FindItem("Damage_Ticket_15");
    ASSERT_NE(ticket, nullptr);
    // The ticket is added before the popup opens, so its row is set up with a stock of one and the
    // button can be pressed.
    ticket->Add(1);
    ASSERT_TRUE(Click("TimedBoosterButton"));
    Frames(30);
    ASSERT_TRUE(Click("Card_Damage/ClaimButton"));
    Frames(30);
    ASSERT_TRUE(Pressable("Use1TicketButton"));
    ASSERT_TRUE(Click("Use1TicketButton"));
    Frames(30);
    EXPECT_EQ(KeyValueStore::GetInt("Damage_Timed_Booster_Duration", 0), 900);
    EXPECT_EQ(ticket->Quantity(), 0);
    EXPECT_TRUE(BoosterContent::Find("Damage")->IsActive());
    // The message after a check is evaluated only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}
}  // namespace
