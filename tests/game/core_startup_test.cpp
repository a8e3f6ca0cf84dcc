// Start-up and scene flow: the loading bar, the persistent controllers, the one-time grant.
#include "battle/campaign/Timeline.h"
#include "battle/chests/BattleChest.h"
#include "battle/skills/SkillCardController.h"
#include "core/audio/AudioController.h"
#include "core/data/DataController.h"
#include "core/game/GameController.h"
#include "core/scenes/Loading.h"
#include "core/scenes/SceneTransitionController.h"
#include "core/screens/GameStateController.h"
#include "core/ui/UIController.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "online/firebase/FirebaseServiceController.h"
#include "progression/items/Item.h"
#include "support/GameTest.h"

namespace {
// Adds nothing to GameTest but gives these tests a suite of their own. The parameterised grant
// tests need a separate fixture, since GoogleTest wants one fixture class per suite.
class StartupTest : public GameTest {};

TEST_F(StartupTest, TheLoadingBarTakesFourAndAHalfSecondsEvenWhenGameLoadsFaster) {
    ASSERT_TRUE(SceneManager::LoadScene("Loading"));
    Loading* loading = FindObjectOfType<Loading>();
    ASSERT_NE(loading, nullptr);
    Slider* slider = loading->loadingSlider.Get();
    double t = 0;
    // The limit of 10 seconds ends the loop if the scene never changes, and the time check after
    // it then fails instead of the test hanging.
    while (SceneManager::ActiveScene()->Name() == "Loading" && t < 10) {
        Engine::Step(kFrame);
        t += kFrame;
        // The check stops a little before the bar is due to be full, which leaves room for
        // whole-frame steps and avoids reading the slider once its scene has been replaced.
        if (t < 4.4) ASSERT_LT(slider->Value(), 1.0f);
    }
    // The scene change is only seen at whole frames, so the measured time may be off by up to two
    // and a half of them.
    EXPECT_NEAR(t, Loading::kBarSeconds, 2.5 * kFrame);
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "Game");
}

TEST_F(StartupTest, ASlowerLoadKeepsTheBarFullUntilTheSceneIsReady) {
    // Seven seconds is longer than the bar takes. At 6.0 the bar must be full while the scene
    // still loads, and at 7.2 the change must have happened.
    SceneManager::SetMinimumLoadSeconds("Game", 7.0);
    ASSERT_TRUE(SceneManager::LoadScene("Loading"));
    Slider* slider = FindObjectOfType<Loading>()->loadingSlider.Get();
    RunSeconds(6.0);
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "Loading");
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    RunSeconds(1.2);
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "Game");
}

TEST_F(StartupTest, TheDotsCycleFiveTimesAndEndOnThree) {
    ASSERT_TRUE(SceneManager::LoadScene("Loading"));
    Text* text = FindObjectOfType<Loading>()->loadingText.Get();
    Engine::Step(kFrame);  // the loading screen starts on its first frame
    ASSERT_NE(text->Parameter("x"), nullptr);
    EXPECT_EQ(*text->Parameter("x"), ".");
    // Five rounds of three texts over 4.5 seconds make 15 steps of 0.3, so 0.31 is just into the
    // second text. At 4.31 fourteen steps have passed, which leaves the last text, three dots.
    RunSeconds(0.31);
    EXPECT_EQ(*text->Parameter("x"), "..");
    RunSeconds(4.0);
    EXPECT_EQ(*text->Parameter("x"), "...");
}

TEST_F(StartupTest, PersistentControllersSurviveAndAReloadedLoadingSceneDestroysItsDuplicates) {
    ASSERT_TRUE(BootToGame());
    DataController* data = DataController::Instance();
    ASSERT_NE(data, nullptr);
    data->limitedTimeline = 42;  // state that a fresh copy would not have
    // The Ref turns false once its object is destroyed, so it can be tested after the reload, when
    // a raw pointer could not be used.
    Ref<GameStateController> oldState(GameStateController::Instance());

    ASSERT_TRUE(BootToGame());
    EXPECT_EQ(DataController::Instance(), data);
    EXPECT_EQ(DataController::Instance()->limitedTimeline, 42);
    EXPECT_FALSE(oldState) << "the reload destroyed the old scene's controller";
    EXPECT_NE(GameStateController::Instance(), nullptr);
    // Counts over the root objects of all loaded scenes, because Instance() alone would not reveal
    // a second copy left behind by the reload.
    int dataControllers = 0;
    for (Scene* scene : SceneManager::LoadedScenes())
        for (GameObject* root : scene->RootObjects())
            if (root->GetComponent<DataController>()) ++dataControllers;
    EXPECT_EQ(dataControllers, 1);
}

TEST_F(StartupTest, SceneAccessorMakesABareControllerOnlyWhereTheSceneHasNone) {
    UIController* made = UIController::Instance();
    // No scene has been loaded here, so Instance() has to create the object itself. The second
    // call must return that same object and not create another.
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetGameObject()->Name(), "UIController");
    EXPECT_EQ(UIController::Instance(), made);
}

TEST_F(StartupTest, RemoteConfigLoadedIsRaisedOnceWithoutACloudBackend) {
    int raised = 0;
    ASSERT_TRUE(SceneManager::LoadScene("Loading"));
    // The listener is added after the loading scene has created the controller but before a frame
    // has run. Added later, it would miss an event raised on the first frame.
    FirebaseServiceController::Instance()->onFireBaseRemoteConfigLoad.Add([&] { ++raised; });
    ASSERT_TRUE(BootToGame());
    ASSERT_TRUE(BootToGame());
    EXPECT_TRUE(FirebaseServiceController::Instance()->RemoteConfigLoaded());
    EXPECT_EQ(raised, 1) << "raised on the first frame, and not again by the reloaded duplicate";
}

// The first-frame settings of the loading scene, and what they mean when the window loses the
// focus: game time stops and both players fall silent, as on a phone, until it comes back.
TEST_F(StartupTest, WithoutRunningInTheBackgroundLosingTheFocusPausesTimeAndSound) {
    ASSERT_TRUE(BootToGame());
    RunSeconds(0.1);  // past GameController's first frame, which sets the scale itself
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    EXPECT_EQ(Application::VSyncCount(), 0);
    EXPECT_TRUE(Application::NeverSleep());
    ASSERT_FALSE(Application::RunInBackground());
    AudioController* audio = AudioController::Instance();
    ASSERT_TRUE(audio && audio->musicSource && audio->sfxSource);
    // The two sources start in different states so that the end of the pause can be told apart
    // from simply unmuting both.
    audio->sfxSource->SetMute(true);  // sound switched off, music on
    ASSERT_FLOAT_EQ(Time::TimeScale(), 1.0f);

    Engine::SendAppPause(true);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_TRUE(audio->musicSource->Mute());
    const double gameTime = Time::GameTime();
    // Frames still run during the pause, yet game time must stay exactly equal, not just close.
    RunSeconds(1);
    EXPECT_DOUBLE_EQ(Time::GameTime(), gameTime);
    Engine::SendAppPause(false);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(audio->musicSource->Mute());
    EXPECT_TRUE(audio->sfxSource->Mute()) << "the switch's state comes back, not 'on'";
    RunSeconds(0.1);
    EXPECT_GT(Time::GameTime(), gameTime);
}

TEST_F(StartupTest, HomeMusicStartsEvenWhenMusicIsSwitchedOff) {
    // Written before booting so that the controllers start with it. Switched off turns out to mean
    // muted: the clip still plays, and the sound effects are not affected.
    KeyValueStore::SetInt("Music", 0);
    ASSERT_TRUE(BootToGame());
    Engine::Step(kFrame);
    AudioSource* music = AudioController::Instance()->musicSource.Get();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(music->clip, "home_music");
    EXPECT_TRUE(music->Mute());
    EXPECT_FALSE(AudioController::Instance()->sfxSource->Mute());
}

TEST_F(StartupTest, ATransitionStartedWhilePausedStillFadesAndLoads) {
    ASSERT_TRUE(BootToGame());
    // With the scale at 0 game time stands still, so the fade can only progress if it does not
    // depend on game time.
    Time::SetTimeScale(0);
    bool completed = false;
    auto* transition = SceneTransitionController::Instance();
    // The old and new scenes share the name "Game", so the name cannot show a reload. This Ref
    // turning false does.
    Ref<GameController> before(GameController::Instance());
    transition->LoadScene("Game", [&] { completed = true; });
    RunSeconds(0.15);
    CanvasGroup* group = transition->loadSceneBackground->GetComponent<CanvasGroup>();
    EXPECT_TRUE(transition->loadSceneBackground->ActiveSelf());
    // Halfway values show the fade under way, neither skipped nor finished, without depending on
    // the exact frame.
    EXPECT_GT(group->alpha, 0.3f);
    EXPECT_LT(group->alpha, 0.7f);
    RunSeconds(1.0);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(before);
    EXPECT_FALSE(transition->loadSceneBackground->ActiveSelf());
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

// One start-up: the stored timeline counter and collected flag, then the grant and flag expected
// after it.
struct GrantCase {
    int timeline;
    bool flag;
    int grantedTimelines;  // how many timelines' chests are granted
    bool flagAfter;
};

class OneTimeGrantTest : public GameTest, public ::testing::WithParamInterface<GrantCase> {};

// Adds up the Gem rewards of the first count timelines. The index wraps round, so with three
// timelines a count of 4 adds the first one twice.
int64_t GemsOfTimelines(int count) {
    int64_t gems = 0;
    const auto& timelines = GameContent::Timelines();
    for (int i = 0; i < count; ++i)
        for (Age* age : timelines[i % timelines.size()]->ages)
            for (BattleChest* chest : age->battleChests)
                for (auto& r : chest->rewards)
                    if (r.item->id == "Gem") gems += r.CalculatedAmount();
    return gems;
}

TEST_P(OneTimeGrantTest, GrantsTheChestsOfEarlierTimelinesOnce) {
    const GrantCase& c = GetParam();
    // Both keys must be stored before booting, because the grant is made during start-up.
    KeyValueStore::SetInt("Current_Timeline", c.timeline);
    KeyValueStore::SetString("Temp_Battle_Chest_Rewards_Collected", c.flag ? "True" : "False");
    ASSERT_TRUE(BootToGame());
    Item* gem = GameContent::FindItem("Gem");
    const int64_t expected = GemsOfTimelines(c.grantedTimelines);
    // Without this, content that held no gems would let the comparison pass as 0 against 0.
    if (c.grantedTimelines > 0) ASSERT_GT(expected, 0);
    EXPECT_EQ(gem->Quantity(), expected);
    EXPECT_EQ(DataController::Instance()->TempBattleChestRewardsCollected(), c.flagAfter);
    ASSERT_TRUE(BootToGame());
    EXPECT_EQ(gem->Quantity(), expected) << "a later start grants nothing";
}

// Counter 3 grants timelines 0, 1 and 2. With counter 0 nothing is due and the flag stays false,
// so the grant remains open for a later start.
INSTANTIATE_TEST_SUITE_P(Cases, OneTimeGrantTest,
                         ::testing::Values(GrantCase{0, false, 0, false},
                                           GrantCase{1, false, 1, true},
                                           GrantCase{3, false, 3, true},
                                           GrantCase{3, true, 0, true},
                                           // Reads as timeline 0: nothing is due yet.
                                           GrantCase{-5, false, 0, false}));

// A save whose counter lies beyond the content's last timeline grants what the last timeline
// grants, once, instead of one timeline's chests per unit of the counter.
TEST_F(StartupTest, AnOutOfRangeTimelineGrantsWhatTheClampedTimelineGrants) {
    KeyValueStore::SetInt("Current_Timeline", INT32_MAX);
    ASSERT_TRUE(BootToGame());
    const int limited = DataController::Instance()->limitedTimeline;
    // Above 1, the expected sum covers more than the first timeline, so granting just one would
    // normally show.
    ASSERT_GT(limited, 1);
    Item* gem = GameContent::FindItem("Gem");
    EXPECT_EQ(gem->Quantity(), GemsOfTimelines(limited));
    EXPECT_TRUE(DataController::Instance()->TempBattleChestRewardsCollected());
    // The limit applies when the counter is read; the stored value stays as it was.
    EXPECT_EQ(KeyValueStore::GetInt("Current_Timeline"), INT32_MAX) << "the save is not rewritten";
    ASSERT_TRUE(BootToGame());
    EXPECT_EQ(gem->Quantity(), GemsOfTimelines(limited)) << "a later start grants nothing";
}

TEST_F(StartupTest, SkillCardControllerIsFoundByLookupThoughItsCreationHookSetsNothing) {
    ASSERT_TRUE(BootToGame());
    SkillCardController* found = SkillCardController::Instance();
    ASSERT_NE(found, nullptr);
    // The scene's name ties the controller found to the game scene, not to the objects that
    // outlive a scene change.
    EXPECT_EQ(found->GetGameObject()->GetScene()->Name(), "Game");
}
}  // namespace
