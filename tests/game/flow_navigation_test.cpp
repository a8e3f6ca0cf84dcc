// The navigation bar and the panels' sub-tabs: the home panel, locked panels that tell how to
// open them, switching screens, the arrows of the chosen button and the first screen of a panel.
#include <memory>

#include "battle/popups/X2SpeedPopup.h"
#include "core/screens/MainGamePanel.h"
#include "core/screens/MainNavigationButton.h"
#include "core/screens/MainStates.h"
#include "core/ui/UIController.h"
#include "core/unlock/UnlockCondition.h"
#include "flow_fixture.h"
#include "progression/evolution/EvolutionState.h"

namespace {
// Checks which panel and which of its screens are shown, what a locked button answers, and how the
// bar draws the chosen button. The first group of tests boots the whole game and presses real
// buttons, with saved values written before Boot() so that the game starts from them. The second
// group builds a bar by hand with known locks, so the arrow pictures and the return to a panel's
// first screen can be checked without depending on the campaign's unlock rules. Both go through
// GameStateController, which holds the current panel id and the current screen.
class NavigationTest : public FlowTest {
protected:
    GameStateController* States() const { return GameStateController::Instance(); }
    MainNavigationButton* Bar(int i) const { return States()->mainNavigationButtons[i].Get(); }
    // An unset reference counts as not shown, so EXPECT_FALSE(Shown(...)) also passes for an image
    // that was never assigned. Only the image's own flag is read, not whether its parents are
    // active.
    static bool Shown(const Ref<Image>& image) {
        return image && image->GetGameObject()->ActiveSelf();
    }
};

TEST_F(NavigationTest, TheGameOpensOnTheBattlePanelAndLockedPanelsSayHowToOpenThem) {
    Boot();
    EXPECT_EQ(States()->currentMainGamePanelId, GameStateController::kBattlePanelId);
    // The cast gives both sides the type State*, so that the comparison is between pointers to the
    // same base.
    EXPECT_EQ(States()->currentState.Get(), static_cast<State*>(Screen()));
    EXPECT_TRUE(Bar(1)->panel->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Shown(Bar(1)->onImageNoArrow)) << "no other panel is open yet";
    EXPECT_TRUE(Shown(Bar(4)->lockImage));
    EXPECT_FALSE(Shown(Bar(4)->iconImage));
    // Taken before the click, so the check asks for exactly one new notification whatever the boot
    // itself may have raised.
    const int before = UIController::Instance()->NotificationCount();
    ASSERT_TRUE(Click("NavButton4"));
    EXPECT_EQ(UIController::Instance()->NotificationCount(), before + 1);
    const LocalizedTextInfor& text = UIController::Instance()->LastNotification();
    // The notification keeps a localization term and its parameters rather than a finished
    // sentence; the number of battles still to play travels as the string "1".
    EXPECT_EQ(text.localizedString, "Unlock/Battles");
    ASSERT_EQ(text.localizedParameterValues.size(), 1u);
    EXPECT_EQ(text.localizedParameterValues[0].Value, "1");
    EXPECT_EQ(States()->currentMainGamePanelId, 1);
    EXPECT_FALSE(Bar(4)->panel->GetGameObject()->ActiveSelf());
}

TEST_F(NavigationTest, OpenPanelsSwitchScreensAndComingBackShowsTheBattleAfresh) {
    // The shop's lock in the test above asked for 1 battle; 3 is past that, and the value has to
    // be stored before Boot().
    KeyValueStore::SetInt("Number_Of_Time_Play_Battle", 3);
    Boot();
    // Open: battle, evolution, cards and shop; the dungeon waits for the second age.
    EXPECT_TRUE(Shown(Bar(1)->onImageArrowRight));
    // Kept only to compare addresses at the end. Coming back to the battle replaces the HUD, so
    // this pointer must not be dereferenced after that.
    BattleUI* hud = Battle()->battleUI.Get();
    ASSERT_TRUE(Click("NavButton2"));
    RunSeconds(0.3);
    EXPECT_EQ(States()->currentMainGamePanelId, 2);
    EXPECT_TRUE(Bar(2)->panel->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Bar(1)->panel->GetGameObject()->ActiveSelf());
    EXPECT_EQ(States()->currentState.Get(), static_cast<State*>(States()->evolutionState.Get()));
    // Panel 2 has open neighbours on both sides, the battle at 1 and the cards at 3, hence the
    // double arrow; the battle button above had open panels on its right only.
    EXPECT_TRUE(Shown(Bar(2)->onImageArrowLeftRight));
    EXPECT_TRUE(Bar(2)->nameText->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Bar(1)->nameText->GetGameObject()->ActiveSelf());
    // Its second screen (mastery) opens at the second age: the sub-tab says so and nothing
    // moves.
    ASSERT_TRUE(Click("EvolutionPanel/SubTabs/SubTab1"));
    EXPECT_EQ(UIController::Instance()->LastNotification().localizedString, "Unlock/TimelineAge");
    EXPECT_EQ(Bar(2)->panel->currentStateId, 0);
    EXPECT_TRUE(States()->evolutionState->GetGameObject()->ActiveSelf());
    // Back to the battle: a new HUD on the highest unlocked battle.
    Screen()->ChooseBattle(-1);
    ASSERT_TRUE(Click("NavButton1"));
    EXPECT_EQ(States()->currentMainGamePanelId, 1);
    EXPECT_NE(Battle()->battleUI.Get(), hud);
    EXPECT_EQ(Screen()->battleIdChoose, Data()->CurrentBattleIndex());
}

TEST_F(NavigationTest, TheSwitchToTheShownPanelOnlyClosesTheChat) {
    Boot();
    // A bare object is enough for the chat, because the test reads nothing but its active flag.
    GameObject* chat = GameObject::Create("Chat");
    States()->onlineChatState.Reset(chat);
    States()->OnClickNavigationButton(1);
    EXPECT_FALSE(chat->ActiveSelf());
    EXPECT_EQ(States()->currentMainGamePanelId, 1);
    EXPECT_TRUE(Bar(1)->panel->GetGameObject()->ActiveSelf());
}

TEST_F(NavigationTest, TheChooserOnlyMovesInsideTheUnlockedBattles) {
    Boot();
    // With a single unlocked battle there is nowhere to go, and both arrows are hidden instead of
    // greyed.
    EXPECT_FALSE(Screen()->previousBattleButton->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Screen()->nextBattleButton->GetGameObject()->ActiveSelf());
    // Ends the first game, so that the new index is stored before the next Boot() reads it.
    Restart();
    KeyValueStore::SetInt("Current_Battle_Index", 2);
    Boot();
    // Fetched after the second Boot(), since the buttons of the first game belong to a screen that
    // is gone.
    Button* previous = Screen()->previousBattleButton.Get();
    Button* next = Screen()->nextBattleButton.Get();
    // At the end of the unlocked range the arrow stays visible but grey and inert: battles 0 to 2
    // are open and 2 is shown.
    EXPECT_TRUE(next->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(next->interactable);
    EXPECT_FLOAT_EQ(next->GetGameObject()->GetComponent<Image>()->color.r, BattleState::kArrowGrey);
    EXPECT_TRUE(previous->interactable);
    EXPECT_FLOAT_EQ(previous->GetGameObject()->GetComponent<Image>()->color.r, 1.0f);
    ASSERT_TRUE(Click("PreviousBattleButton"));
    ASSERT_TRUE(Click("PreviousBattleButton"));
    // Two presses walk 2 to 1 to 0, where the two arrows have swapped roles.
    EXPECT_EQ(Screen()->battleIdChoose, 0);
    EXPECT_FALSE(previous->interactable);
    EXPECT_TRUE(next->interactable);
    // The label counts from one, so index 0 reads as battle 1, and indices 0 to 2 make the 3.
    EXPECT_EQ(Input::FindUIObject("BattleNumberText")->GetComponent<Text>()->PlainText(),
              "Battle 1/3");
    // The argument is a step and not an index. From 0 a step of -1 would give -1, so it is
    // refused.
    Screen()->ChooseBattle(-1);
    EXPECT_EQ(Screen()->battleIdChoose, 0) << "never below the first battle";
}

TEST_F(NavigationTest, TheSpeedOfferOpensOnceAfterTheSpeedTutorial) {
    struct Case {
        int x2Time;
        bool opens;
    } cases[] = {{0, true}, {300, false}};
    // The offer needs X2_Speed_Time at 0; with 300 left it must stay closed even though the
    // tutorial is complete.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x2Time);
        Restart();
        // The save past the onboarding has seen the offer: this one has not.
        KeyValueStore::SetInt("Showed_X2_Speed_Popup", 0);
        KeyValueStore::SetInt("Tutorial_X2_Speed_Button_Completed", 1);
        KeyValueStore::SetInt("X2_Speed_Time", c.x2Time);
        Boot();
        // In the second case null is the passing result, so the wait has to run out.
        EXPECT_EQ(WaitForPopup<X2SpeedPopup>(1) != nullptr, c.opens);
        // The flag is written only when the popup opens: the suppressed case leaves it at 0.
        EXPECT_EQ(KeyValueStore::GetInt("Showed_X2_Speed_Popup", 0), c.opens ? 1 : 0);
        EXPECT_EQ(Screen()->x2SpeedButton->ActiveSelf(), c.opens);
    }
}

// A bar of seven buttons made by hand: panels 0 to 3 open, 4 to 6 locked.
class BarDrawingTest : public EngineTest {
protected:
    // Both conditions are members and not locals because the screens keep pointers to them after
    // SetUp() has returned.
    FreeUnlockCondition open;
    ComingSoonUnlockCondition closed;
    GameStateController* states = nullptr;
    std::vector<MainNavigationButton*> buttons;
    std::vector<MainGamePanel*> panels;

    void SetUp() override {
        EngineTest::SetUp();
        states = GameObject::Create("States")->AddComponent<GameStateController>();
        for (int i = 0; i < 7; ++i) {
            GameObject* panelObject = GameObject::Create("Panel" + std::to_string(i));
            auto* panel = panelObject->AddComponent<MainGamePanel>();
            for (int s = 0; s < 2; ++s) {
                auto* state = GameObject::Create("Screen" + std::to_string(s), panelObject)
                                  ->AddComponent<CardsState>();
                // The two conditions have different types, so one arm is cast to the common base
                // for the conditional to compile. Panels 0 to 3 get eight open screens, panels 4
                // to 6 six locked ones.
                state->unlockCondition = i < 4 ? static_cast<UnlockCondition*>(&open) : &closed;
                panel->states.emplace_back(state);
            }
            GameObject* o = GameObject::Create("Button" + std::to_string(i));
            auto* b = o->AddComponent<MainNavigationButton>();
            // The id has to equal the button's position in the list, because the tests use one
            // number both as an index and as the argument of OnClickNavigationButton.
            b->id = i;
            b->panel.Reset(panel);
            // Each picture sits on its own child of the button, so each can be switched on and off
            // separately.
            auto image = [&](const char* name) {
                return GameObject::Create(name, o)->AddComponent<Image>();
            };
            b->offImage.Reset(image("Off"));
            b->onImageNoArrow.Reset(image("None"));
            b->onImageArrowLeft.Reset(image("Left"));
            b->onImageArrowRight.Reset(image("Right"));
            b->onImageArrowLeftRight.Reset(image("Both"));
            b->iconImage.Reset(image("Icon"));
            b->lockImage.Reset(image("Lock"));
            states->mainNavigationButtons.emplace_back(b);
            buttons.push_back(b);
            panels.push_back(panel);
        }
    }
    // Sets the chosen id directly instead of clicking, which lets a test choose even a locked
    // panel. The answer is the first chosen-style picture found active; "off" means that none is,
    // and offImage itself is not looked at.
    const char* Background(int chosen) {
        states->currentMainGamePanelId = chosen;
        states->OnUpdateNavigationBar();
        MainNavigationButton* b = buttons[chosen];
        if (b->onImageNoArrow->GetGameObject()->ActiveSelf()) return "none";
        if (b->onImageArrowLeft->GetGameObject()->ActiveSelf()) return "left";
        if (b->onImageArrowRight->GetGameObject()->ActiveSelf()) return "right";
        if (b->onImageArrowLeftRight->GetGameObject()->ActiveSelf()) return "both";
        return "off";
    }
};

TEST_F(BarDrawingTest, TheChosenBackgroundPointsToTheOpenPanels) {
    // Panel 3 is the last open one, so only its left side has open panels; panel 0 is the mirror
    // case, and panel 1 has 0 on one side and 2 and 3 on the other.
    EXPECT_STREQ(Background(3), "left");
    EXPECT_STREQ(Background(0), "right");
    EXPECT_STREQ(Background(1), "both");
    EXPECT_STREQ(Background(5), "off") << "a locked panel is never drawn as chosen";
    EXPECT_TRUE(buttons[5]->lockImage->GetGameObject()->ActiveSelf());
}

TEST_F(BarDrawingTest, APanelAlwaysOpensOnItsFirstScreen) {
    // Called for its side effect: panel 1 becomes the current one.
    Background(1);
    // On a panel this picks one of its screens; the method of the same name on states picks a
    // panel.
    panels[1]->OnClickNavigationButton(1);
    RunSeconds(0.3);
    EXPECT_EQ(panels[1]->currentStateId, 1);
    EXPECT_EQ(states->currentState.Get(), static_cast<State*>(panels[1]->states[1].Get()));
    // The detour through panel 2 matters, because a press on the panel already shown does not open
    // it again.
    states->OnClickNavigationButton(2);
    states->OnClickNavigationButton(1);
    EXPECT_EQ(panels[1]->currentStateId, 0);
    EXPECT_TRUE(panels[1]->states[0]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(panels[1]->states[1]->GetGameObject()->ActiveSelf());
    // A locked panel's button changes nothing.
    states->OnClickNavigationButton(5);
    EXPECT_EQ(states->currentMainGamePanelId, 1);
}
}  // namespace
