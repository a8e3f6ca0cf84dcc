// The first battle in a real window: the home screen is drawn where the UI tree puts it, and a
// person's mouse clicks at those places start the battle, spawn the allies, and collect the
// reward, which arrives after the scene reloads. Needs a display (Xvfb in CI).
#include <cstdlib>
#include <string>

#include "battle/BattleController.h"
#include "battle/popups/WinPopup.h"
#include "battle/screen/BattleState.h"
#include "battle/units/Enemy.h"
#include "cards/skill/MeteoriteFallZone.h"
#include "core/data/DataController.h"
#include "core/screens/GameStateController.h"
#include "engine/backend/sdl/SdlDriver.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Palette.h"
#include "online/menu/NewVersionPopup.h"
#include "platform/ads/AdMediation.h"
#include "progression/items/Item.h"
#include "support/CloudTestBackend.h"
#include "support/GameTest.h"

namespace {
class FlowWindowTest : public GameTest {
protected:
    static constexpr double kStep = 1.0 / 30.0;

    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no DISPLAY: window tests run under Xvfb";
        GameTest::SetUp();
        SdlOptions options;
        options.width = 360;
        options.height = 640;
        options.audio = false;
        options.softwareRenderer = true;
        std::string error;
        ASSERT_TRUE(window.Open(options, error)) << error;
    }
    void TearDown() override {
        window.Close();
        GameTest::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) window.Frame(kStep);
    }
    void Push(Uint32 type, Vector2 at) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(window.Window());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<Sint32>(at.x);
        e.button.y = static_cast<Sint32>(at.y);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // A mouse click where the window draws the named object: down in one frame, up in the next.
    bool ClickAt(const std::string& name) {
        GameObject* o = Input::FindUIObject(name);
        if (!o) return false;
        auto canvas = Input::CanvasCenterOf(o);
        if (!canvas) return false;
        Vector2 at = window.CanvasToWindow(*canvas);
        Push(SDL_MOUSEBUTTONDOWN, at);
        Frames(1);
        Push(SDL_MOUSEBUTTONUP, at);
        Frames(1);
        return true;
    }
    bool Pressable(const std::string& name) {
        GameObject* o = Input::FindUIObject(name);
        auto* b = o ? o->GetComponent<Button>() : nullptr;
        return b && b->IsInteractable();
    }
    BattleController* Battle() { return BattleController::Instance(); }
    // Loads "Loading" and runs frames until "Game". The test windows share one display and take
    // the focus from one another, which would pause a game that may not run in the background
    // (DataController's first frame says so): here it keeps running.
    void BootInWindow() {
        ASSERT_TRUE(SceneManager::LoadScene("Loading"));
        Frames(1);
        Application::SetRunInBackground(true);
        Engine::SendAppPause(false);
        for (int i = 0; i < 400 && SceneManager::ActiveScene()->Name() != "Game"; ++i) Frames(1);
        Frames(2);
        // The news of the run is over the home screen: put away as a player would.
        if (auto* news = FindObjectOfType<NewVersionPopup>()) {
            news->Close();
            for (int i = 0; i < 30; ++i) Frames(1);
        }
    }
    SdlDriver window;
};

TEST_F(FlowWindowTest, TheFirstBattleIsPlayedAndCollectedByMouseClicks) {
    BootInWindow();
    ASSERT_EQ(SceneManager::ActiveScene()->Name(), "Game");
    Frames(1);

    // The start button is drawn in its palette colour where the tree puts it (its left edge,
    // clear of its label).
    GameObject* start = Input::FindUIObject("StartButton");
    ASSERT_NE(start, nullptr);
    Vector2 centre = *Input::CanvasCenterOf(start);
    window.Draw();
    Vector2 edge = window.CanvasToWindow({centre.x - 230, centre.y});
    auto pixel = window.PixelAt(static_cast<int>(edge.x), static_cast<int>(edge.y));
    ASSERT_TRUE(pixel.has_value());
    Color green = Palette::Find("button_green").color;
    EXPECT_NEAR(pixel->r, green.r, 0.05f);
    EXPECT_NEAR(pixel->g, green.g, 0.05f);
    EXPECT_NEAR(pixel->b, green.b, 0.05f);

    ASSERT_TRUE(ClickAt("StartButton"));
    ASSERT_EQ(Battle()->status, BattleStatus::InProgress);
    // Burn, the first starter card, is cast by a click once enemies are on the lane.
    bool burnt = false, meteorDropped = false;
    for (int i = 0; i < 30 * 600 && Battle()->status == BattleStatus::InProgress; ++i) {
        if (i % 3 == 0 && Pressable("SpawnAllyButton")) ClickAt("SpawnAllyButton");
        Enemy* enemy = nullptr;
        for (Unit* u : Battle()->enemies)
            if ((enemy = dynamic_cast<Enemy*>(u))) break;
        if (!burnt && enemy && Pressable("UseSkillCardButton_Burn")) {
            const float before = enemy->health.GetCurrentValue();
            Ref<Enemy> watched(enemy);
            ASSERT_TRUE(ClickAt("UseSkillCardButton_Burn"));
            burnt = true;
            EXPECT_FALSE(Pressable("UseSkillCardButton_Burn"));
            if (watched && !watched->isDeath) EXPECT_LT(watched->health.GetCurrentValue(), before);
        } else if (burnt && !meteorDropped && enemy && Pressable("UseSkillCardButton_Meteorite")) {
            Ref<Enemy> aim(enemy);
            // Meteorite: a click arms it, a press and release on the lane by the enemy drops it.
            ASSERT_TRUE(ClickAt("UseSkillCardButton_Meteorite"));
            Enemy* e = aim.Get();
            const Vector3 at = e && !e->isDeath ? e->BottomPosition() : Vector3{};
            const Vector2 lane = window.CanvasToWindow(Camera::Main()->WorldToScreenPoint(at));
            Push(SDL_MOUSEBUTTONDOWN, lane);
            Frames(1);
            Push(SDL_MOUSEBUTTONUP, lane);
            Frames(1);
            meteorDropped = FindObjectOfType<MeteoriteFallZone>() != nullptr;
            EXPECT_TRUE(meteorDropped);
            EXPECT_FALSE(Pressable("UseSkillCardButton_Meteorite"));
        }
        Frames(1);
    }
    EXPECT_TRUE(burnt);
    EXPECT_TRUE(meteorDropped);
    ASSERT_EQ(Battle()->status, BattleStatus::Win);
    WinPopup* win = nullptr;
    for (int i = 0; i < 300 && !win; ++i) {
        Frames(1);
        if (auto* w = FindObjectOfType<WinPopup>(); w && w->IsActiveAndEnabled()) win = w;
    }
    ASSERT_NE(win, nullptr);
    // The drops flew to the HUD counter: the popup pays what they added up to.
    const int64_t dropped = GameStateController::Instance()->battleState->coinsCollected;
    EXPECT_GT(dropped, 12);
    EXPECT_EQ(win->coinsCollected, dropped);
    Frames(20);  // the popup's open animation
    Ref<BattleState> before(GameStateController::Instance()->battleState.Get());
    ASSERT_TRUE(ClickAt("CollectButton"));
    for (int i = 0; i < 150 && before; ++i) Frames(1);
    EXPECT_FALSE(before) << "the scene reloaded";
    Frames(60);
    DataController* data = DataController::Instance();
    // The login calendar opens on the home screen after this first battle and pays day 1.
    const int64_t dayOne =
        KeyValueStore::GetInt("Daily_Reward_Daily_Login_Day_1_Collected", 0) == 1 ? 100 : 0;
    EXPECT_EQ(data->coin->Quantity(), dropped + dayOne);
    EXPECT_EQ(data->CurrentBattleIndex(), 1);
    EXPECT_EQ(data->NumberOfTimePlayBattle(), 1);
    EXPECT_TRUE(Input::FindUIObject("StartButton") != nullptr) << "home again, on the start view";
}

// The first-frame settings reach the window: no vertical sync, and the screen kept awake.
TEST_F(FlowWindowTest, TheWindowKeepsTheScreenAwakeWithoutVerticalSync) {
    BootInWindow();
    ASSERT_EQ(SceneManager::ActiveScene()->Name(), "Game");
    EXPECT_FALSE(SDL_IsScreenSaverEnabled()) << "sleep time-out never";
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(SDL_GetRenderer(window.Window()), &info), 0);
    EXPECT_EQ(info.flags & SDL_RENDERER_PRESENTVSYNC, 0u) << "vertical sync off";
}
// A rewarded ad in the window: the panel is drawn above the game and a mouse click on its close
// button ends it, after which the game's time runs again.
TEST_F(FlowWindowTest, ARewardedAdIsDrawnAboveTheGameAndClosedByAClick) {
    CloudTestBackend backend;
    backend.Start();
    setenv(AdMediationSettings::kUrlEnvironment, backend.server->BaseUrl().c_str(), 1);
    AdMediation::ResetForTests();
    ASSERT_EQ(backend.PutJson("/__admin/ads/units/u1",
                              {{"waterfall", {{{"networkName", "LocalNetA"}, {"revenue", 0.01}}}},
                               {"durationSeconds", 1}}),
              200);
    BootInWindow();
    bool hidden = false;
    AdMediation::Rewarded.OnAdHiddenEvent.Add([&](auto&, auto&) { hidden = true; });
    AdMediation::LoadRewardedAd("u1");
    ASSERT_TRUE(CloudTestBackend::StepUntil([] { return AdMediation::IsRewardedAdReady("u1"); }));
    AdMediation::ShowRewardedAd("u1");
    Frames(2);

    GameObject* creative = Input::FindUIObject("AdCreative");
    ASSERT_NE(creative, nullptr);
    window.Draw();
    Vector2 at = window.CanvasToWindow(*Input::CanvasCenterOf(creative) + Vector2{0, -200});
    auto pixel = window.PixelAt(static_cast<int>(at.x), static_cast<int>(at.y));
    ASSERT_TRUE(pixel.has_value());
    EXPECT_NEAR(pixel->r, 0.98f, 0.05f);
    EXPECT_NEAR(pixel->g, 0.55f, 0.05f);
    EXPECT_NEAR(pixel->b, 0.18f, 0.05f);
    EXPECT_EQ(Time::TimeScale(), 0);

    Frames(40);
    ASSERT_TRUE(ClickAt("AdCloseButton"));
    Frames(2);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(Input::FindUIObject("AdCreative"), nullptr);
    EXPECT_GT(Time::TimeScale(), 0);
    AdMediation::ResetForTests();
    unsetenv(AdMediationSettings::kUrlEnvironment);
}
}  // namespace
