// The window draws the UI tree where the tree says it is, and a mouse click through SDL's event
// queue reaches the same button a test would click by name. Needs a display (Xvfb in CI).
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlDriver.h"
#include "engine/content/Content.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Palette.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

namespace {
class WindowTest : public EngineTest {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no DISPLAY: window tests run under Xvfb";
        EngineTest::SetUp();
        // The palette's looks come from the source tree's content, wherever the build lies
        // (another suite in this program may have left the content root unset).
        Content::SetRoot(std::filesystem::path(LANE_SOURCE_DIR) / "content");
        Palette::Reload();
        SdlOptions options;
        // A quarter of the 1080 by 1920 canvas each way: one window pixel covers 4 canvas units,
        // so the checks sample well inside the shapes.
        options.width = 270;
        options.height = 480;
        options.audio = false;
        options.softwareRenderer = true;
        std::string error;
        ASSERT_TRUE(driver.Open(options, error)) << error;
    }
    // GTest runs this after a skip or a failed Open as well, so Close is also reached with a
    // driver that never opened.
    void TearDown() override {
        driver.Close();
        EngineTest::TearDown();
    }
    // When no pixel can be read, the test is marked as failed and a default colour is returned so
    // the caller can go on.
    Color PixelAtCanvas(Vector2 canvas) {
        Vector2 p = driver.CanvasToWindow(canvas);
        auto c = driver.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
        EXPECT_TRUE(c.has_value());
        return c.value_or(Color{});
    }
    // Allows 3 steps of an 8-bit channel for rounding. Alpha isn't compared.
    static void ExpectColor(Color got, Color want) {
        EXPECT_NEAR(got.r, want.r, 3 / 255.0f);
        EXPECT_NEAR(got.g, want.g, 3 / 255.0f);
        EXPECT_NEAR(got.b, want.b, 3 / 255.0f);
    }
    // The event carries window pixels, not canvas units, and names the driver's window.
    // SDL_PushEvent only queues a copy, so the click takes effect in the next Frame. A failed
    // ASSERT leaves this helper, not the calling test.
    void PushMouse(Uint32 type, Vector2 canvas) {
        Vector2 p = driver.CanvasToWindow(canvas);
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(driver.Window());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<Sint32>(p.x);
        e.button.y = static_cast<Sint32>(p.y);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    SdlDriver driver;
};

TEST_F(WindowTest, DrawsThePopupWhereTheTreeSaysAndAMouseClickClosesIt) {
    // Sprites without art are drawn as their palette shapes, whose colours the test knows.
    Canvas* canvas = Canvas::Create("Canvas");
    GameObject* background = CreateUIObject("Background", canvas->GetGameObject());
    background->GetComponent<RectTransform>()->Stretch();
    background->AddComponent<Image>()->sprite = "flat_background";
    // The higher order puts this canvas over the first one, so the popup hides the background.
    Canvas* popups = Canvas::Create("Popups", nullptr, 10);
    GameObject* popup = CreateUIObject("Popup", popups->GetGameObject(), {800, 900}, {0, 100});
    popup->AddComponent<Image>()->sprite = "flat_popup_panel";
    auto* title = CreateUIObject("Title", popup, {700, 120}, {0, 350})->AddComponent<Text>();
    title->text = "Settings <color=#ffcc00>1</color>";
    GameObject* close = CreateUIObject("Close", popup, {140, 140}, {330, 380});
    close->AddComponent<Image>()->sprite = "flat_button_close";
    close->AddComponent<Button>()->onClick.Add([popup] { popup->SetActive(false); });

    for (int i = 0; i < 3; ++i) ASSERT_TRUE(driver.Frame(kFrame));
    driver.Draw();
    // Inside the popup, away from its title and button, the window shows the popup's colour.
    Rect panel = popup->GetComponent<RectTransform>()->WorldRect();
    // The popup spans (140, 610) to (940, 1510), which makes this point (380, 880), well below the
    // title's lower edge at 1350 and the close button's at 1370.
    Vector2 inside{panel.x + panel.width * 0.3f, panel.y + panel.height * 0.3f};
    ExpectColor(PixelAtCanvas(inside), Palette::Find("flat_popup_panel").color);
    Vector2 button = close->GetComponent<RectTransform>()->WorldRect().Center();
    ExpectColor(PixelAtCanvas(button), Palette::Find("flat_button_close").color);
    // Outside it, the background.
    ExpectColor(PixelAtCanvas({panel.x - 50, panel.y - 50}),
                Palette::Find("flat_background").color);

    // Press and release are both queued before a single Frame, which has to handle them in order
    // for the click to count.
    PushMouse(SDL_MOUSEBUTTONDOWN, button);
    PushMouse(SDL_MOUSEBUTTONUP, button);
    ASSERT_TRUE(driver.Frame(kFrame));
    EXPECT_FALSE(popup->ActiveSelf());
    driver.Draw();
    // The close button is a child of the popup, so hiding the popup uncovers the background at
    // both points.
    ExpectColor(PixelAtCanvas(inside), Palette::Find("flat_background").color);
    ExpectColor(PixelAtCanvas(button), Palette::Find("flat_background").color);
}

TEST_F(WindowTest, FillsAndCanvasGroupAlphaShowInThePixels) {
    Canvas* canvas = Canvas::Create("Canvas");
    GameObject* bar = CreateUIObject("Bar", canvas->GetGameObject(), {800, 200}, {0, 400});
    auto* fill = bar->AddComponent<Image>();
    fill->sprite = "white";
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    // The bar spans x 140 to 940, and a quarter fill covers 140 to 340. The samples at 10% (220)
    // and 60% (620) fall on either side of that edge.
    fill->fillAmount = 0.25f;
    GameObject* faded = CreateUIObject("Faded", canvas->GetGameObject(), {400, 400}, {0, -400});
    faded->AddComponent<Image>()->sprite = "white";
    faded->AddComponent<CanvasGroup>()->alpha = 0.5f;

    driver.Draw();
    Rect r = bar->GetComponent<RectTransform>()->WorldRect();
    ExpectColor(PixelAtCanvas({r.x + r.width * 0.1f, r.Center().y}), Color::White());
    // This scene has no background image, so the unfilled part shows the colour the window is
    // cleared to; the two must stay equal.
    Color background = Color{0.11f, 0.14f, 0.19f, 1};
    ExpectColor(PixelAtCanvas({r.x + r.width * 0.6f, r.Center().y}), background);
    // Half of white over the background.
    Vector2 f = faded->GetComponent<RectTransform>()->WorldRect().Center();
    Color half{(1 + background.r) / 2, (1 + background.g) / 2, (1 + background.b) / 2, 1};
    ExpectColor(PixelAtCanvas(f), half);
}

// Keeps the pause calls in order. sawBack is latched, so a press seen in any tick still counts
// when the test looks after the frame.
class PauseProbe : public Behaviour {
public:
    std::vector<bool> pauses;
    bool sawBack = false;

protected:
    void OnAppPaused(bool paused) override { pauses.push_back(paused); }
    void Tick() override { sawBack = sawBack || Input::BackPressed(); }
};

TEST_F(WindowTest, FocusPausesTheGameEscapeIsBackAndClosingEndsTheRun) {
    auto* probe = GameObject::Create("Probe")->AddComponent<PauseProbe>();
    ASSERT_TRUE(driver.Frame(kFrame));
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(driver.Window());
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    ASSERT_TRUE(driver.Frame(kFrame));
    // SDL copied the first event, so the same struct can be changed and pushed again. The gain is
    // queued before Escape, so the game has resumed by the time Tick looks for the back press in
    // that same frame.
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&e);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = e.window.windowID;
    key.key.keysym.sym = SDLK_ESCAPE;
    key.key.state = SDL_PRESSED;
    SDL_PushEvent(&key);
    ASSERT_TRUE(driver.Frame(kFrame));
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
    EXPECT_TRUE(probe->sawBack);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The frame that meets the quit event returns false, and the request stays set for Run.
    EXPECT_FALSE(driver.Frame(kFrame));
    EXPECT_TRUE(driver.QuitRequested());
    EXPECT_EQ(driver.Run(5), 0);  // a closed window runs no more frames
}

// The mixer needs no display or sound card: it is driven directly.
TEST(SdlAudioTest, TonesFadeInAndOutLoopAndKeepTheirPlaceWhileMuted) {
    // At 1000 samples a second the 50 Hz tone takes 20 samples per cycle, so the clip holds five
    // cycles, enough to reach its full volume between the fades.
    auto out = SdlAudioOutput::Unbound(1000);
    AudioClip clip;
    clip.frequency = 50;
    clip.seconds = 0.1f;  // 100 samples
    clip.volume = 0.5f;
    uint64_t once = out->Play(clip, false, false);
    std::vector<float> buf(150);
    out->Mix(buf.data(), 150);
    float peak = 0;
    for (int i = 0; i < 100; ++i) peak = std::max(peak, std::fabs(buf[i]));
    EXPECT_GT(peak, 0.4f);
    EXPECT_LE(peak, 0.5f + 1e-5f);
    EXPECT_NEAR(buf[0], 0, 1e-6f);  // fades in from silence
    EXPECT_LT(std::fabs(buf[99]), 0.2f * 0.5f);
    for (int i = 100; i < 150; ++i) EXPECT_EQ(buf[i], 0) << i;
    EXPECT_EQ(out->VoiceCount(), 0u);
    out->Stop(once);  // already over: harmless

    // The last two arguments are loop and mute. The buffer still holds the earlier tone here, so
    // the zeros also show that Mix overwrites it instead of adding to it.
    uint64_t loop = out->Play(clip, true, true);
    out->Mix(buf.data(), 150);
    for (float v : buf) EXPECT_EQ(v, 0);
    out->SetMuted(loop, false);
    // 150 samples are more than the clip's 100, so this stretch crosses a loop join; the voice
    // stays until it is stopped.
    out->Mix(buf.data(), 150);
    peak = 0;
    for (float v : buf) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.4f);
    EXPECT_EQ(out->VoiceCount(), 1u);
    out->Stop(loop);
    EXPECT_EQ(out->VoiceCount(), 0u);
}
}  // namespace
