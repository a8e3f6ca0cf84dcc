// The battle's skill buttons on the headless clock: charges and countdowns, cuts of a running
// countdown, paused and fast time, a refused tap and a refused drop, and arming one card
// disarming the others.
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "battle/skills/SkillButtonLayout.h"
#include "battle/skills/SkillCardController.h"
#include "battle/skills/UseSkillCardButton.h"
#include "battle_fixture.h"
#include "cards/skill/SkillCard.h"
#include "cards/skill/SkillCardMysteriousClock.h"
#include "core/ui/UIController.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/store/KeyValueStore.h"

namespace {
// A card that counts its casts, with the cooldown and charges a case asks for.
class CountingCard : public SkillCard {
public:
    float cooldown = 10;
    int stacks = 1;
    bool usable = true;
    bool droppable = true;
    // The counters are mutable because the card's hooks are const: the button casts through a
    // const interface, yet the test must see how often it did.
    mutable int casts = 0;
    mutable int releases = 0;
    mutable Vector3 droppedAt{};

    float CooldownTime() const override { return cooldown; }
    int32_t StackAmount() const override { return stacks; }
    bool CanUseSkillCard(const std::vector<Unit*>&, const std::vector<Unit*>&,
                         const SkillCardButtons&) const override {
        return usable;
    }
    void UseSkillCard(const std::vector<Unit*>&, const std::vector<Unit*>&,
                      const SkillCardButtons&) const override {
        ++casts;
    }
    bool DragCondition(const std::vector<Unit*>&, const std::vector<Unit*>&,
                       Vector3) const override {
        return droppable;
    }
    // Counted on each release, including one whose drop the card refuses, so that releases and
    // casts can be compared.
    void OnMouseUp(const std::vector<Unit*>&, const std::vector<Unit*>&, Vector3) const override {
        ++releases;
    }
    // The drop overload raises the same counter as the tap overload, so casts is the total of both
    // ways. The position is written only here and stays at zero when no drop was cast.
    void UseSkillCard(const std::vector<Unit*>&, const std::vector<Unit*>&, const SkillCardButtons&,
                      Vector3 p) const override {
        ++casts;
        droppedAt = p;
    }
};

class SkillButtonTest : public BattleFixture {
protected:
    SkillCardController* controller = nullptr;
    // Owned by the test, not by the scene, while the controller keeps a pointer to a component of
    // it. It must therefore last until the scene is gone.
    std::unique_ptr<GameObject> buttonTemplate;
    // The cards outlive the buttons, as content outlives the scene.
    std::list<CountingCard> cards;
    // A list never moves its elements, so a reference from an earlier call stays valid when more
    // cards are made. With a vector, the three references held together in the arming test could
    // dangle.
    CountingCard& NewCard() { return cards.emplace_back(); }

    void SetUp() override {
        BattleFixture::SetUp();
        battle->status = BattleStatus::InProgress;
        controller = GameObject::Create("SkillCardController")->AddComponent<SkillCardController>();
        buttonTemplate = SkillButtonLayout::ButtonTemplate();
        controller->useSkillCardButtonTemplate = buttonTemplate->GetComponent<UseSkillCardButton>();
        // The drop test presses at screen points and reads back a world position, so the scene
        // needs a camera to relate the two.
        GameObject* cam = GameObject::Create("Main Camera");
        cam->GetTransform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>();
    }
    // The order matters: the fixture ends the scene first, and only then do the template and the
    // cards go, since buttons in the scene still point to them.
    void TearDown() override {
        BattleFixture::TearDown();
        buttonTemplate.reset();
        cards.clear();
    }
    // The id comes from the number of buttons already there, so the first card is Card0, the
    // second Card1. It must be set before the spawn, because the button's object takes its name
    // from it.
    UseSkillCardButton* Spawn(CountingCard& card) {
        card.id = "Card" + std::to_string(controller->useSkillCardButtons.size());
        return controller->SpawnUseSkillCardButton(&card, nullptr);
    }
    // A missing component counts as hidden. Only the object's own active flag is read, not those
    // of its parents.
    static bool Shown(const Component* c) { return c && c->GetGameObject()->ActiveSelf(); }
    static std::string Seconds(UseSkillCardButton* b) { return b->cooldownTimeText->text; }
    void Run(double seconds) { RunSeconds(seconds); }
};

// The defaults give one charge and 10 s. The runs add up to 9.7 s and then 10.1 s, which puts one
// reading just before the tenth step and one just after it.
TEST_F(SkillButtonTest, OneChargeCountsDownInWholeSecondsRoundedUpAndComesBack) {
    CountingCard& card = NewCard();
    UseSkillCardButton* b = Spawn(card);
    EXPECT_EQ(b->GetGameObject()->Name(), "UseSkillCardButton_Card0");
    EXPECT_EQ(b->stackAmount, 1);
    EXPECT_FALSE(Shown(b->stackAmountText.Get()));
    EXPECT_FALSE(Shown(b->cooldownTimeImage.Get()));
    EXPECT_FALSE(Shown(b->cooldownTimeText.Get()));

    b->OnClickUseSkill();
    EXPECT_EQ(card.casts, 1);
    EXPECT_EQ(b->stackAmount, 0);
    EXPECT_FALSE(b->button->interactable);
    EXPECT_TRUE(Shown(b->cooldownTimeImage.Get()));
    EXPECT_EQ(Seconds(b), "10");
    // No charge: a tap does nothing.
    b->OnClickUseSkill();
    EXPECT_EQ(card.casts, 1);

    Run(9.7);
    EXPECT_NEAR(b->cooldownTime, 1, 1e-4);  // counts in whole steps
    EXPECT_EQ(Seconds(b), "1");
    // The picture moves between the whole steps: with 0.3 s of 10 left the fill is about 0.03.
    // Taken from the stepped value 1 it would be 0.1 and break the upper bound.
    EXPECT_GT(b->cooldownTimeImage->fillAmount, 0);
    EXPECT_LT(b->cooldownTimeImage->fillAmount, 0.06f);
    Run(0.4);
    EXPECT_EQ(b->stackAmount, 1);
    EXPECT_TRUE(b->button->interactable);
    EXPECT_FALSE(Shown(b->cooldownTimeImage.Get()));
    EXPECT_FALSE(Shown(b->cooldownTimeText.Get()));
    // An idle button holds the full cooldown, not zero, so the time alone cannot tell whether a
    // countdown runs; IsCountingDown does.
    EXPECT_FLOAT_EQ(b->cooldownTime, 10);
    EXPECT_FALSE(b->IsCountingDown());
}

// Casts come at 0 s and 3 s, and the charges return at 10 s and 20 s, because one countdown serves
// them in turn. The readings at 10.1, 19.9 and 20.2 s stand close around those two moments.
TEST_F(SkillButtonTest, TwoChargesCountDownOneAfterTheOther) {
    CountingCard& card = NewCard();
    card.stacks = 2;
    UseSkillCardButton* b = Spawn(card);
    EXPECT_TRUE(Shown(b->stackAmountText.Get()));
    EXPECT_EQ(b->stackAmountText->text, "2");
    b->OnClickUseSkill();
    Run(3);
    b->OnClickUseSkill();
    EXPECT_EQ(b->stackAmount, 0);
    EXPECT_FALSE(Shown(b->stackAmountText.Get()));
    // The second cast did not restart the first countdown: it ends at 10 s.
    Run(7.1);
    EXPECT_EQ(b->stackAmount, 1);
    EXPECT_TRUE(b->IsCountingDown());
    // The second countdown starts as the first ends, so 0.1 s into it the text shows the full 10
    // again.
    EXPECT_EQ(Seconds(b), "10");
    Run(9.8);
    EXPECT_EQ(b->stackAmount, 1);
    Run(0.3);
    EXPECT_EQ(b->stackAmount, 2);
    EXPECT_FALSE(Shown(b->cooldownTimeImage.Get()));
}

TEST_F(SkillButtonTest, ACutEndsOrShortensOnlyARunningCountdown) {
    struct Case {
        const char* name;
        bool cast;
        double after;
        float cut;
        int stacks;
        float left;
        bool counting;
    };
    // Second row: 10 s less 2 s gone leaves 8, and a cut of 2.5 leaves 5.5. Third row: 5 s are
    // left, a cut of 8 passes the end, so the charge is back and the time reads the full 10 again.
    const Case cases[] = {
        {"idle button: nothing", false, 0, 8, 1, 10, false},
        {"cut shorter than what is left", true, 2, 2.5f, 0, 5.5f, true},
        {"cut past what is left: the surplus is lost", true, 5, 8, 1, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingCard& card = NewCard();
        UseSkillCardButton* b = Spawn(card);
        if (c.cast) b->OnClickUseSkill();
        Run(c.after);
        b->ReducedCooldownTime(c.cut);
        EXPECT_EQ(b->stackAmount, c.stacks);
        EXPECT_NEAR(b->cooldownTime, c.left, 1e-3);
        EXPECT_EQ(b->IsCountingDown(), c.counting);
        EXPECT_EQ(Shown(b->cooldownTimeText.Get()), c.counting);
        // The text belongs to the single counting row, 5.5 rounded up. Another counting row would
        // need its own expected text.
        if (c.counting) EXPECT_EQ(Seconds(b), "6");
    }
    // After a cut past the end, the next countdown runs the full cooldown.
    CountingCard& card = NewCard();
    UseSkillCardButton* b = Spawn(card);
    b->OnClickUseSkill();
    // The 30 s cut gives the charge back at once, which is what lets the very next tap cast again
    // with no time passed.
    b->ReducedCooldownTime(30);
    b->OnClickUseSkill();
    Run(9.9);
    EXPECT_EQ(b->stackAmount, 0);
    Run(0.2);
    EXPECT_EQ(b->stackAmount, 1);
}

TEST_F(SkillButtonTest, CountdownsRunOnGameTime) {
    struct Case {
        float scale;
        double seconds;
        int stacks;
    };
    // Paused, nothing moves; at x2 speed (1.5) 7 s of real time are 10.5 s of game time.
    const Case cases[] = {{0, 30, 0}, {1.5f, 6.5, 0}, {1.5f, 7, 1}, {1, 9.9, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        CountingCard& card = NewCard();
        UseSkillCardButton* b = Spawn(card);
        b->OnClickUseSkill();
        // The scale is set after the cast and put back to 1 before the check, so a failing row
        // does not hand its speed to the next one. At 1.5, 6.5 s make 9.75 s of game time, just
        // short of the cooldown.
        Time::SetTimeScale(c.scale);
        Run(c.seconds);
        Time::SetTimeScale(1);
        EXPECT_EQ(b->stackAmount, c.stacks);
    }
}

TEST_F(SkillButtonTest, AFalseConditionShowsTheCardsTextAndSpendsNothing) {
    CountingCard& card = NewCard();
    card.usable = false;
    card.conditionToUseLocalizedString = "SkillCard/Condition/Enemy";
    UseSkillCardButton* b = Spawn(card);
    UIController* ui = UIController::Instance();
    // Compared with the count before the tap, so notifications raised earlier do not matter.
    const int before = ui->NotificationCount();
    b->OnClickUseSkill();
    EXPECT_EQ(ui->NotificationCount(), before + 1);
    EXPECT_EQ(ui->LastNotification().localizedString, "SkillCard/Condition/Enemy");
    EXPECT_EQ(card.casts, 0);
    EXPECT_EQ(b->stackAmount, 1);
    EXPECT_FALSE(b->IsCountingDown());
}

TEST_F(SkillButtonTest, ADropCastsWhereTheFingerLiftsOnlyWhereTheCardAllows) {
    for (bool droppable : {false, true}) {
        SCOPED_TRACE(droppable);
        CountingCard& card = NewCard();
        card.useSkillCardType = UseSkillCardType::DragAndDrop;
        card.droppable = droppable;
        UseSkillCardButton* b = Spawn(card);
        b->OnClickUseSkill();  // arms
        EXPECT_TRUE(b->canDrag);
        EXPECT_EQ(card.casts, 0);
        // Each press, move and release is followed by one frame, since it is in a frame's step
        // that the button reacts to the input.
        Input::SimulatePress({540, 960});
        Engine::Step(kFrame);
        EXPECT_TRUE(b->isDragging);
        // Taps on the button itself are ignored while dragging.
        b->OnClickUseSkill();
        EXPECT_TRUE(b->canDrag);
        Input::SimulateMove({640, 960});
        Engine::Step(kFrame);
        Input::SimulateRelease({640, 960});
        Engine::Step(kFrame);
        // The card hears of the release whether or not the drop is allowed; only the cast, the
        // charge and the countdown depend on it.
        EXPECT_EQ(card.releases, 1);
        EXPECT_FALSE(b->canDrag);
        EXPECT_FALSE(b->isDragging);
        EXPECT_EQ(card.casts, droppable ? 1 : 0);
        EXPECT_EQ(b->stackAmount, droppable ? 0 : 1);
        EXPECT_EQ(b->IsCountingDown(), droppable);
        if (droppable) {
            // The finger lifts 100 pixels to the right of the press at the same height, so x has
            // to be clearly positive while y stays at 0.
            EXPECT_GT(card.droppedAt.x, 0.2f);
            EXPECT_NEAR(card.droppedAt.y, 0, 1e-3);
        }
    }
}

TEST_F(SkillButtonTest, ArmingOneCardDisarmsTheOthersAndATapCastDisarmsAll) {
    CountingCard &drag1 = NewCard(), &drag2 = NewCard(), &tap = NewCard();
    drag1.useSkillCardType = drag2.useSkillCardType = UseSkillCardType::DragAndDrop;
    UseSkillCardButton* a = Spawn(drag1);
    UseSkillCardButton* b = Spawn(drag2);
    UseSkillCardButton* t = Spawn(tap);
    GameObject* background = GameObject::Create("SkillBackground");
    background->SetActive(false);
    // Stands for the dimmed screen behind the cards. It has to stay on when arming passes from one
    // card to another, and go off once none is armed.
    controller->skillBackgroundCanvas.Reset(background);
    a->OnClickUseSkill();
    EXPECT_TRUE(a->canDrag);
    EXPECT_TRUE(background->ActiveSelf());
    b->OnClickUseSkill();
    EXPECT_FALSE(a->canDrag);
    EXPECT_FALSE(a->skillSelectedObject->ActiveSelf());
    EXPECT_TRUE(b->canDrag);
    EXPECT_TRUE(background->ActiveSelf());
    t->OnClickUseSkill();
    EXPECT_EQ(tap.casts, 1);
    EXPECT_FALSE(b->canDrag);
    EXPECT_FALSE(background->ActiveSelf());
    // A second tap on an armed button disarms it and spends nothing.
    a->OnClickUseSkill();
    a->OnClickUseSkill();
    EXPECT_FALSE(a->canDrag);
    EXPECT_EQ(a->stackAmount, 1);
}
}  // namespace

namespace {
TEST_F(SkillButtonTest, TheClockCutsOnlyOtherRunningCountdownsAndNeedsOne) {
    SkillCardMysteriousClock clock;
    clock.id = "Clock";
    clock.upgradeValues = {8};
    // The store is opened before the star is set and closed at the end of the test. With star 1
    // the cut is the single upgrade value, 8 s.
    KeyValueStore::OpenInMemory();
    clock.SetStar(1);
    CountingCard& other = NewCard();
    UseSkillCardButton* b = Spawn(other);
    UseSkillCardButton* c = controller->SpawnUseSkillCardButton(&clock, nullptr);
    auto& lists = *battle;
    // No countdown runs yet, so the clock has nothing to cut and refuses.
    EXPECT_FALSE(
        clock.CanUseSkillCard(lists.allies, lists.enemies, controller->useSkillCardButtons));
    b->OnClickUseSkill();
    Run(5.2);  // 5 s left
    ASSERT_TRUE(
        clock.CanUseSkillCard(lists.allies, lists.enemies, controller->useSkillCardButtons));
    // Zeroed so that the food read at the end is exactly what the cast added.
    battle->battleUI->currentFood = 0;
    c->OnClickUseSkill();
    EXPECT_EQ(b->stackAmount, 1);  // 8 s cut from 5 s: the charge is back, the rest lost
    EXPECT_FALSE(b->IsCountingDown());
    EXPECT_TRUE(c->IsCountingDown());  // its own countdown is not cut
    // The clock's own countdown starts at its full 200 s; had the cut reached it, 192 would be
    // left.
    EXPECT_FLOAT_EQ(c->cooldownTime, 200);
    EXPECT_EQ(battle->CurrentFood(), 5);
    KeyValueStore::Close();
}
}  // namespace
