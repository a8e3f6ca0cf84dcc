// The tutorials, the story and the feature-unlock panels on booted games from saves that have
// not been through them: what the controller shows at the start of "Game", and a new install
// that follows the tutorials by pressing what they point at.
#include <gtest/gtest.h>

#include "cards/support/SupportCardController.h"
#include "cards/support/SupportCardPanel.h"
#include "cards/support/SupportCardUI.h"
#include "core/tutorial/DialogTutorial.h"
#include "core/tutorial/StoryPanel.h"
#include "core/tutorial/Tutorial.h"
#include "core/tutorial/TutorialController.h"
#include "core/tutorial/UnlockNewFeaturePanel.h"
#include "core/ui/UIController.h"
#include "engine/core/Time.h"
#include "engine/events/EventBus.h"
#include "flow_fixture.h"
#include "online/menu/NewVersionPopup.h"
#include "progression/summon/SummonedPopup.h"

namespace {
constexpr Vector2 kScreenCentre{540, 960};

class TutorialFlowTest : public FlowTest {
protected:
    TutorialFlowTest() { startPastOnboarding = false; }

    int dailyRewardCalls = 0;
    uint64_t dailyRewardToken = 0;

    void SetUp() override {
        FlowTest::SetUp();
        dailyRewardToken =
            EventBus::StartListening("ShowDailyReward", [this] { ++dailyRewardCalls; });
    }
    void TearDown() override {
        EventBus::StopListening("ShowDailyReward", dailyRewardToken);
        FlowTest::TearDown();
    }

    TutorialController* Tutorials() const { return TutorialController::CachedInstance(); }
    static void Complete(const char* id) { KeyValueStore::SetInt(Tutorial::CompletedKey(id), 1); }
    static bool Completed(const char* id) {
        return KeyValueStore::GetInt(Tutorial::CompletedKey(id), 0) == 1;
    }
    // Every feature celebrated but those named.
    static void PanelsShownExcept(std::initializer_list<const char*> ids) {
        for (UnlockCondition* c : UnlockConditionContent::ShowPanelConditions())
            c->SetUnlockPanelShowed(std::find_if(ids.begin(), ids.end(), [&](const char* id) {
                                        return c->id == id;
                                    }) == ids.end());
    }
    Tutorial* Showing() const {
        if (!Tutorials()) return nullptr;
        for (const Ref<Tutorial>& t : Tutorials()->tutorials)
            if (Tutorial* live = t.Get(); live && live->GetGameObject()->ActiveSelf()) return live;
        return nullptr;
    }
    std::vector<UnlockNewFeaturePanel*> Panels() const {
        std::vector<UnlockNewFeaturePanel*> panels;
        if (Tutorials())
            if (Transform* group = Tutorials()->unlockNewFeaturePanelGroupTransform.Get())
                for (GameObject* child : group->GetGameObject()->Children())
                    if (auto* p = child->GetComponent<UnlockNewFeaturePanel>();
                        p && child->ActiveSelf())
                        panels.push_back(p);
        return panels;
    }
    void Tap() {
        Input::SimulateClick(kScreenCentre);
        Frames(1);
    }
    // Does what a player does with whatever the onboarding shows: taps the story and the
    // panels, waits for a dialog's words and taps, presses what a step points at. Returns when
    // nothing has shown for a second, or false after `limit` seconds.
    bool FollowTutorials(std::function<bool()> until = {}, double limit = 60) {
        double quiet = 0;
        for (double t = 0; t < limit; t += kFrame) {
            if (until && until()) return true;
            const bool busy = Tutorials() && Tutorials()->tutorialShowing;
            if (!busy) {
                quiet += kFrame;
                if (quiet >= 1) return true;
                Frames(1);
                continue;
            }
            quiet = 0;
            if (auto panels = Panels(); !panels.empty()) {
                if (panels.front()->canClose) Tap();
                Frames(1);
                continue;
            }
            Tutorial* tutorial = Showing();
            if (!tutorial || tutorial->CurrentStep() < 0) {
                Frames(1);
                continue;
            }
            const TutorialStep& step = tutorial->steps[tutorial->CurrentStep()];
            if (step.kind == TutorialStepKind::Story) {
                Tap();
            } else if (step.kind == TutorialStepKind::Dialog) {
                DialogTutorial* d = tutorial->dialogs[tutorial->CurrentStep()].Get();
                if (d && d->canCloseDialog) Tap();
            } else if (GameObject* target = tutorial->CurrentTarget()) {
                Input::ClickObject(target);
            }
            Frames(6);
        }
        return false;
    }
};
}  // namespace

TEST_F(TutorialFlowTest, AFreshSaveTellsTheStoryThenTeachesTheStartAndHoldsTheDailyReward) {
    Boot();
    TutorialController* tutorials = Tutorials();
    ASSERT_NE(tutorials, nullptr);
    EXPECT_TRUE(tutorials->tutorialShowing);
    ASSERT_EQ(Showing(), tutorials->battleStartTutorial.Get());
    EXPECT_EQ(Showing()->id, "Battle_Start");
    EXPECT_EQ(dailyRewardCalls, 0);
    // The story comes first: a tap while a picture comes in skips to the next one.
    GameObject* story = Input::FindUIObject("StoryPanel");
    ASSERT_NE(story, nullptr);
    auto* panel = story->GetComponent<StoryPanel>();
    ASSERT_EQ(panel->pages.size(), 3u);
    EXPECT_EQ(panel->pages[0].pictures.size(), 2u);
    Frames(2);
    Tap();
    EXPECT_EQ(panel->pages[0].currentPicture, 1);
    EXPECT_EQ(panel->currentPage, 0);
    while (!StoryPanel::StoryShow() && Time::UnscaledTime() < 60) Tap();
    Frames(2);
    EXPECT_TRUE(StoryPanel::StoryShow());
    EXPECT_FALSE(story->ActiveSelf());
    // Then the dialog: a tap before its words are written is ignored.
    EXPECT_EQ(Showing()->CurrentStep(), 1);
    Tap();
    EXPECT_EQ(Showing()->CurrentStep(), 1);
    RunSeconds(3);
    Tap();
    EXPECT_EQ(Showing()->CurrentStep(), 2);
    // The press step lets only its target through: the battle arrow does nothing.
    Click("NavButton4");
    EXPECT_EQ(GameStateController::Instance()->currentMainGamePanelId, 1);
    ASSERT_TRUE(Click("StartButton"));
    EXPECT_EQ(Battle()->status, BattleStatus::InProgress);
    EXPECT_TRUE(Completed("Battle_Start"));
    EXPECT_FALSE(tutorials->tutorialShowing);
    EXPECT_EQ(dailyRewardCalls, 0);
}

// The news opens on the first home screen of a run, but not over the tutorials: on a new install
// the first one points at the battle button, which the news would cover.
TEST_F(TutorialFlowTest, ANewInstallLearnsToStartItsBattleBeforeTheNewsOpens) {
    closeStartupNotices = false;
    StoryPanel::SetStoryShow(true);
    Boot();
    ASSERT_NE(Showing(), nullptr);
    EXPECT_EQ(Showing()->id, "Battle_Start");
    Frames(10);
    EXPECT_EQ(FindObjectOfType<NewVersionPopup>(), nullptr) << "held back by the tutorial";
    ASSERT_TRUE(FollowTutorials([this] { return Battle()->status == BattleStatus::InProgress; }));
    EXPECT_TRUE(Completed("Battle_Start"));
    EXPECT_EQ(FindObjectOfType<NewVersionPopup>(), nullptr) << "not over the battle either";
}

struct SequenceCase {
    const char* what;
    int battlesPlayed;
    std::vector<const char*> completed;
    // The tutorial shown, or null when none shows and the daily reward is let through.
    const char* shown;
};

TEST_F(TutorialFlowTest, TheSequenceShowsTheFirstDueTutorialOrLetsTheDailyRewardThrough) {
    const SequenceCase cases[] = {
        {"after one battle with the upgrade taught",
         1,
         {"Battle_Start", "Spawn_Unit", "Upgrade"},
         nullptr},
        {"after one battle", 1, {"Battle_Start", "Spawn_Unit"}, "Upgrade"},
        {"cards and shop open, summoning taught: the card information is skipped",
         2,
         {"Battle_Start", "Spawn_Unit", "Upgrade", "Summon"},
         "Exchange_Gems_For_Coins_Pack"},
        {"cards and shop open", 2, {"Battle_Start", "Spawn_Unit", "Upgrade"}, "Summon"},
    };
    for (const SequenceCase& c : cases) {
        Restart();
        PanelsShownExcept({});
        KeyValueStore::SetInt("Number_Of_Time_Play_Battle", c.battlesPlayed);
        for (const char* id : c.completed) Complete(id);
        dailyRewardCalls = 0;
        dailyRewardToken =
            EventBus::StartListening("ShowDailyReward", [this] { ++dailyRewardCalls; });
        Boot();
        Tutorial* shown = Showing();
        if (c.shown) {
            ASSERT_NE(shown, nullptr) << c.what;
            EXPECT_EQ(shown->id, c.shown) << c.what;
            EXPECT_EQ(dailyRewardCalls, 0) << c.what;
        } else {
            EXPECT_EQ(shown, nullptr) << c.what;
            EXPECT_EQ(dailyRewardCalls, 1) << c.what;
        }
        if (c.battlesPlayed == 2 && std::string(c.shown) != "Summon")
            EXPECT_TRUE(Completed("Check_Card_Infor")) << c.what;
        else
            EXPECT_FALSE(Completed("Check_Card_Infor")) << c.what;
    }
}

TEST_F(TutorialFlowTest, TwoFeaturesOpenedTogetherGetTheirPanelsInTurnAndEarlyTapsDoNothing) {
    // Three battles played: the cards and the evolution open at once.
    KeyValueStore::SetInt("Number_Of_Time_Play_Battle", 3);
    for (const std::string& id : TutorialContent::Ids()) Complete(id.c_str());
    PanelsShownExcept({"Cards_Screen", "Evolution_Screen"});
    Boot();
    auto panels = Panels();
    ASSERT_EQ(panels.size(), 1u);
    UnlockNewFeaturePanel* first = panels.front();
    EXPECT_EQ(first->unlockCondition->id, "Evolution_Screen");
    EXPECT_TRUE(first->unlockCondition->UnlockPanelShowed());
    EXPECT_TRUE(Tutorials()->tutorialShowing);
    for (double t = 0; t < 3 && !first->canClose; t += kFrame) Frames(1);
    ASSERT_TRUE(first->canClose);
    Tap();
    // The icon flies to its bar button; then the next panel.
    RunSeconds(0.6);
    panels = Panels();
    ASSERT_EQ(panels.size(), 1u);
    UnlockNewFeaturePanel* second = panels.front();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->unlockCondition->id, "Cards_Screen");
    EXPECT_EQ(dailyRewardCalls, 0);
    // Shaking, then lighting up: a tap before it can close is ignored.
    RunSeconds(0.4);
    Tap();
    RunSeconds(0.6);
    ASSERT_EQ(Panels().size(), 1u);
    EXPECT_EQ(Panels().front(), second);
    RunSeconds(0.8);
    ASSERT_TRUE(second->canClose);
    Tap();
    RunSeconds(0.6);
    EXPECT_TRUE(Panels().empty());
    EXPECT_FALSE(Tutorials()->tutorialShowing);
    // Every tutorial done: the daily reward comes once the panels are over.
    EXPECT_EQ(dailyRewardCalls, 1);
}

TEST_F(TutorialFlowTest, ASaveThatPlayedBeforeTheFirstTutorialsSkipsThemAndItsExtraFood) {
    KeyValueStore::SetInt("Number_Of_Time_Play_Battle", 1);
    Complete("Upgrade");
    PanelsShownExcept({});
    std::vector<std::string> infos;
    Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Info) infos.emplace_back(line);
    });
    Boot();
    Log::SetSink({});
    EXPECT_TRUE(Completed("Battle_Start"));
    EXPECT_TRUE(Completed("Spawn_Unit"));
    EXPECT_TRUE(std::any_of(infos.begin(), infos.end(), [](const std::string& l) {
        return l.find("without the first tutorials") != std::string::npos;
    }));
    EXPECT_EQ(Showing(), nullptr);
    ASSERT_TRUE(Click("StartButton"));
    // Age 0: no starting food at all once the spawn tutorial counts as done.
    EXPECT_EQ(Battle()->CurrentFood(), 0);
}

TEST_F(TutorialFlowTest, ANewInstallFollowsTheTutorialsSpawnsThroughThemAndWins) {
    Boot();
    ASSERT_TRUE(FollowTutorials([this] { return Battle()->status == BattleStatus::InProgress; }));
    // The battle-start tutorial pressed the start button.
    ASSERT_EQ(Battle()->status, BattleStatus::InProgress);
    EXPECT_TRUE(Completed("Battle_Start"));
    // The first battle starts with 2 more food, until the spawn tutorial is done.
    const int64_t cost = Battle()->battleUI->listSpawnAllyButton[0]->FoodCost();
    for (double t = 0; t < 30 && !Tutorials()->tutorialShowing; t += kFrame) Frames(1);
    Tutorial* spawn = Showing();
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(spawn->id, "Spawn_Unit");
    EXPECT_GE(Battle()->CurrentFood(), cost);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    const size_t alliesBefore = Battle()->allies.size();
    ASSERT_TRUE(Click("SpawnAllyButton"));
    EXPECT_EQ(Battle()->allies.size(), alliesBefore + 1);
    EXPECT_TRUE(Completed("Spawn_Unit"));
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    ASSERT_EQ(PlayUntilTheEnd(), BattleStatus::Win);
    BattleState* before = Screen();
    ASSERT_NE(WaitForPopup<WinPopup>(), nullptr);
    ASSERT_TRUE(Click("CollectButton"));
    ASSERT_TRUE(WaitForReload(before));

    // Home after one battle: the shop's panel, then the free upgrade on its real button.
    const int level = KeyValueStore::GetInt("Base_Health_Level", 0);
    const int64_t coins = Data()->coin->Quantity();
    ASSERT_TRUE(FollowTutorials());
    EXPECT_TRUE(Completed("Upgrade"));
    EXPECT_EQ(KeyValueStore::GetInt("Base_Health_Level", 0), level + 1);
    EXPECT_EQ(Data()->coin->Quantity(), coins);

    // The second battle starts without the extra food.
    ASSERT_TRUE(Click("StartButton"));
    EXPECT_EQ(Battle()->CurrentFood(), 0);
    Frames(2);
    EXPECT_EQ(Showing(), nullptr);
}

// The summon tutorial opens the shop and points at the free summon, which shows for it alone:
// one press gives its card, and the button is gone with the tutorial.
TEST_F(TutorialFlowTest, TheSummonTutorialGivesTheFreeSummonOnce) {
    KeyValueStore::SetInt("Number_Of_Time_Play_Battle", 2);
    for (const char* id : {"Battle_Start", "Spawn_Unit", "Upgrade"}) Complete(id);
    PanelsShownExcept({});
    Boot();
    ASSERT_NE(Showing(), nullptr);
    ASSERT_EQ(Showing()->id, "Summon");
    EXPECT_EQ(Input::FindUIObject("SummonFree"), nullptr);
    ASSERT_TRUE(Click("NavButton4"));
    RunSeconds(0.5);
    ASSERT_EQ(Showing(), Tutorials()->summonTutorial.Get());
    GameObject* free = Input::FindUIObject("SummonFree");
    ASSERT_NE(free, nullptr) << "the tutorial shows the free summon";
    EXPECT_EQ(Showing()->CurrentTarget(), free);
    EXPECT_TRUE(Pressable("SummonFree"));
    const int cards = KeyValueStore::GetInt("Card_Amount", 0);
    ASSERT_TRUE(Click("SummonFree"));
    auto* popup = WaitForPopup<SummonedPopup>(2);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->cardObjects.size(), 1u);
    EXPECT_EQ(KeyValueStore::GetInt("Card_Amount", 0), cards + 1);
    EXPECT_TRUE(Completed("Summon"));
    EXPECT_EQ(Showing(), nullptr);
    EXPECT_FALSE(free->ActiveSelf()) << "a gift of the tutorial, not of the shop";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TutorialFlowTest, TheFourthBattleTeachesTheSpeedButtonAndItsOfferFollows) {
    KeyValueStore::SetInt("Number_Of_Time_Play_Battle", 3);
    for (const std::string& id : TutorialContent::Ids())
        if (id != "X2_Speed_Button") Complete(id.c_str());
    PanelsShownExcept({});
    Boot();
    ASSERT_EQ(Showing(), nullptr);
    ASSERT_TRUE(Click("StartButton"));
    Frames(2);
    ASSERT_NE(Showing(), nullptr);
    EXPECT_EQ(Showing()->id, "X2_Speed_Button");
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    ASSERT_TRUE(FollowTutorials());
    // The free first use: no ad, five minutes of double speed.
    EXPECT_EQ(KeyValueStore::GetInt("Tutorial_X2_Speed_Button_Completed", 0), 1);
    EXPECT_GT(Data()->X2SpeedTime(), 290);
    EXPECT_EQ(Time::TimeScale(), 1.5f);
}

TEST_F(TutorialFlowTest, TheSupportCardTutorialOffersItsCardsRerollsPicksAndExplains) {
    // Two battles played, everything else taught: the support cards are next.
    KeyValueStore::SetInt("Number_Of_Time_Play_Battle", 2);
    for (const std::string& id : TutorialContent::Ids())
        if (id != "Show_Support_Card_Panel") Complete(id.c_str());
    PanelsShownExcept({});
    Boot();
    ASSERT_NE(Showing(), nullptr);
    ASSERT_EQ(Showing()->id, "Show_Support_Card_Panel");
    SupportCardController* cards = SupportCardController::CachedInstance();
    SupportCardPanel* panel = cards->supportCardPanel.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->spawnedCardUIs.size(), 3u);
    EXPECT_EQ(panel->spawnedCardUIs[0]->supportCard, cards->tutorialCards[0]);
    EXPECT_EQ(panel->spawnedCardUIs[1]->supportCard, cards->tutorialCards[1]);
    EXPECT_EQ(panel->spawnedCardUIs[2]->supportCard, cards->debuffCard);
    EXPECT_TRUE(Pressable("SupportCardRerollTutorialButton"));
    // The words, then the tutorial's own reroll: the reroll offer, no ad.
    RunSeconds(3);
    Tap();
    ASSERT_EQ(Showing()->CurrentStep(), 1);
    ASSERT_TRUE(Click("SupportCardRerollTutorialButton"));
    Frames(2);
    panel = cards->supportCardPanel.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->spawnedCardUIs[1]->supportCard, cards->tutorialCardsReroll[1]);
    EXPECT_EQ(Input::FindUIObject("SupportCardRerollTutorialButton"), nullptr);
    // The pick of the second tile, through the place of the real tile.
    ASSERT_EQ(Showing()->CurrentStep(), 2);
    SupportCard* picked = panel->spawnedCardUIs[1]->supportCard;
    ASSERT_TRUE(Click("SupportCardTile_1"));
    EXPECT_TRUE(cards->IsCardActive(picked));
    // 2.4 s later the screen blocker goes and the information dialog speaks.
    ASSERT_EQ(Showing()->CurrentStep(), 3);
    DialogTutorial* information = Showing()->dialogs[3].Get();
    ASSERT_NE(information, nullptr);
    RunSeconds(2.0);
    EXPECT_FALSE(information->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(UIController::Instance()->blockScreenCanvas->ActiveSelf());
    RunSeconds(2.5);
    EXPECT_TRUE(information->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(UIController::Instance()->blockScreenCanvas->ActiveSelf());
    RunSeconds(3);
    ASSERT_TRUE(information->canCloseDialog);
    Tap();
    EXPECT_TRUE(Completed("Show_Support_Card_Panel"));
    EXPECT_FALSE(Tutorials()->tutorialShowing);
}
