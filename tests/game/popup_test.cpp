// The popup framework driven frame by frame: the stack of big popups (covered, stackable,
// closed at once), its exact timings on real time whatever the time scale, the mini popup's
// tap window, clearing the stack, and closing through the close button a person clicks.
#include <functional>
#include <string>
#include <vector>

#include "core/popups/BigPopup.h"
#include "core/popups/MiniPopup.h"
#include "core/popups/PopupController.h"
#include "core/popups/PopupLayout.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/net/NetworkReachability.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/EngineTest.h"

namespace {

// Taken from the popup classes, so the checks follow when a duration is changed there.
constexpr double kOpen = BigPopup::kOpenSeconds;
constexpr double kClose = BigPopup::kCloseSeconds;
constexpr double kMiniClose = MiniPopup::kCloseSeconds;

// Builds a popup controller with its canvas and steps the engine by hand, so each test decides
// which frame a click or a check falls in. Popups are held through Ref, which turns false once the
// object is destroyed; that is how the tests tell a hidden popup from one that is gone.
class PopupTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        controller = GameObject::Create("PopupController")->AddComponent<PopupController>();
        PopupLayout::CreatePopupCanvas(controller);
    }
    void TearDown() override {
        // The override is static and would otherwise reach the tests that follow.
        NetworkReachability::SetOverrideForTests(std::nullopt);
        EngineTest::TearDown();
    }

    // Sets the flags before the controller takes over the root, as the template is const from then
    // on. ShowPopup makes instances of it that keep its name, so "A" can later be clicked as
    // "A/Panel/CloseButton".
    const BigPopup* BigTemplate(const std::string& name, bool stackable = false,
                                bool closeImmediately = false) {
        auto parts = PopupLayout::MakeBigPopup<BigPopup>(name, name);
        parts.popup->stackable = stackable;
        parts.popup->closeImmediatelyIfStackable = closeImmediately;
        return controller->AdoptTemplate<BigPopup>(std::move(parts.root));
    }
    const MiniPopup* MiniTemplate(const std::string& name) {
        return controller->AdoptTemplate<MiniPopup>(
            PopupLayout::MakeMiniPopup<MiniPopup>(name, name, {0, 300}).root);
    }

    void Frame() { Engine::Step(kFrame); }
    // Runs frames until `done` holds and returns the real seconds since `start`; a large
    // number when it never does within `limit` seconds.
    static double SecondsUntil(double start, const std::function<bool()>& done, double limit = 3) {
        // Tests before stepping, so a condition that already holds costs no frame. The 1e9 of a
        // timeout fails the upper bound of EXPECT_AFTER.
        for (double t = 0; t < limit; t += kFrame) {
            if (done()) return Time::UnscaledTime() - start;
            Engine::Step(kFrame);
        }
        return done() ? Time::UnscaledTime() - start : 1e9;
    }
    // Clicks the popup's close button where it is drawn, in the next frame; returns the time
    // of that frame.
    double ClickClose(const std::string& popup) {
        // The click is only queued here and handled in the frame that follows, so the time
        // returned is the moment the close began.
        EXPECT_TRUE(Input::ClickByName(popup + "/Panel/CloseButton"));
        Frame();
        return Time::UnscaledTime();
    }
    // From the bottom to the top popup, as plain pointers, so that a test can compare identity and
    // order at once.
    std::vector<BigPopup*> Stack() {
        std::vector<BigPopup*> out;
        for (auto& p : controller->Stack()) out.push_back(p.Get());
        return out;
    }
    // False for a hidden popup and for a destroyed one alike; tests that need the difference check
    // the Ref itself.
    static bool Shown(const Ref<BigPopup>& p) { return p && p->GetGameObject()->ActiveSelf(); }
    static bool BackdropShown(const Ref<BigPopup>& p) {
        return p && p->background && p->background->ActiveSelf();
    }

    PopupController* controller = nullptr;
};

// Within a frame of the promised delay, never before it.
#define EXPECT_AFTER(elapsed, seconds)            \
    do {                                          \
        double e_ = (elapsed);                    \
        EXPECT_GE(e_, (seconds)-1e-6);            \
        EXPECT_LT(e_, (seconds) + kFrame + 1e-6); \
    } while (0)

// Runs each stack test at time scale 1 and at 0. With scaled time standing still, a popup can only
// finish if its animation and its delays run on unscaled time.
class PopupStackTest : public PopupTest, public ::testing::WithParamInterface<float> {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        // Set after the base setup, so the controller and its canvas are built first.
        Time::SetTimeScale(GetParam());
    }
};

TEST_P(PopupStackTest, ACoveredPopupHidesAfterItsCloseAndComesBackWhenThePopupAboveCloses) {
    Ref<BigPopup> a(controller->ShowPopup(BigTemplate("A")));
    // Longer than the open animation, so A is at rest when B covers it.
    RunSeconds(1);
    Ref<BigPopup> b(controller->ShowPopup(BigTemplate("B")));
    // Showing B starts A's close within the same call, so the current time is the start to measure
    // from.
    double opened = Time::UnscaledTime();
    EXPECT_FALSE(BackdropShown(a));  // at once
    EXPECT_TRUE(Shown(a));           // still playing its close
    EXPECT_EQ(a->animator->LastTrigger(), "OnClose");
    EXPECT_AFTER(SecondsUntil(opened, [&] { return !Shown(a); }), kClose);
    EXPECT_FALSE(a->isClosing);
    // A is hidden but keeps its place under B, which is what lets it come back later.
    EXPECT_EQ(Stack(), (std::vector<BigPopup*>{a.Get(), b.Get()}));

    RunSeconds(1);
    double closed = ClickClose("B");
    // B's backdrop goes at once; A is back with its backdrop, replaying its open.
    EXPECT_FALSE(BackdropShown(b));
    EXPECT_TRUE(Shown(a));
    EXPECT_TRUE(BackdropShown(a));
    EXPECT_EQ(a->animator->LastTrigger(), "OnOpen");
    EXPECT_EQ(Stack(), (std::vector<BigPopup*>{a.Get()}));
    // Only B's object waits for the animation; it left the stack in the frame of the click.
    EXPECT_AFTER(SecondsUntil(closed, [&] { return !b; }), kClose);
    EXPECT_TRUE(Shown(a));
}

// B closed while A's close is still running: A's pending hide must not fire after A is back.
TEST_P(PopupStackTest, UncoveringAPopupDuringItsCloseCallsOffItsHide) {
    Ref<BigPopup> a(controller->ShowPopup(BigTemplate("A")));
    RunSeconds(1);
    Ref<BigPopup> b(controller->ShowPopup(BigTemplate("B")));
    // Has to be shorter than the close animation, or A would already be hidden; the next line
    // checks that.
    RunSeconds(0.1);
    ASSERT_TRUE(a->isClosing);
    ClickClose("B");
    EXPECT_FALSE(a->isClosing);
    // Well past the end of A's first close, so a hide still pending would have fired by now.
    RunSeconds(1);
    EXPECT_FALSE(b);
    EXPECT_TRUE(Shown(a));
    EXPECT_TRUE(BackdropShown(a));
    EXPECT_EQ(Stack(), (std::vector<BigPopup*>{a.Get()}));
    // A closes normally afterwards.
    ClickClose("A");
    RunSeconds(0.5);
    EXPECT_FALSE(a);
    EXPECT_TRUE(Stack().empty());
}

TEST_P(PopupStackTest, AStackablePopupStaysAsItWasUnderThePopupAbove) {
    Ref<BigPopup> a(controller->ShowPopup(BigTemplate("A", true)));
    RunSeconds(1);
    Ref<BigPopup> b(controller->ShowPopup(BigTemplate("B")));
    RunSeconds(1);
    EXPECT_TRUE(Shown(a));
    EXPECT_TRUE(BackdropShown(a));
    // Had A been told to close when B came, the last trigger would be "OnClose".
    EXPECT_EQ(a->animator->LastTrigger(), "OnOpen");
    ClickClose("B");
    RunSeconds(1);
    EXPECT_FALSE(b);
    EXPECT_TRUE(Shown(a));
    // No replayed animation: A's open finished long ago.
    EXPECT_GE(a->animator->NormalizedTime(), 1.0f);
    EXPECT_EQ(Stack(), (std::vector<BigPopup*>{a.Get()}));
}

TEST_P(PopupStackTest, AClosedAtOncePopupLeavesTheStackAndIsDestroyedAfterItsClose) {
    Ref<BigPopup> a(controller->ShowPopup(BigTemplate("A", true, true)));
    RunSeconds(1);
    Ref<BigPopup> b(controller->ShowPopup(BigTemplate("B")));
    double opened = Time::UnscaledTime();
    // A leaves the stack as soon as B is shown, although its object lives on until the close has
    // played.
    EXPECT_EQ(Stack(), (std::vector<BigPopup*>{b.Get()}));
    EXPECT_FALSE(BackdropShown(a));
    EXPECT_AFTER(SecondsUntil(opened, [&] { return !a; }), kClose);
    ClickClose("B");
    // With nothing left under B, its close brings no popup back.
    EXPECT_TRUE(Stack().empty());
    RunSeconds(0.5);
    EXPECT_FALSE(b);
}

TEST_P(PopupStackTest, OpenAndCloseAnimationsTakeTheirRealTime) {
    auto* popup = controller->ShowPopup(BigTemplate("A"));
    RunSeconds(1);
    bool opened = false;
    // Called directly to replay the open with a callback, apart from the stack and its rules.
    popup->OnOpen([&] { opened = true; });
    double start = Time::UnscaledTime();
    EXPECT_AFTER(SecondsUntil(start, [&] { return opened; }), kOpen);
    EXPECT_FLOAT_EQ(popup->animator->NormalizedTime(), 1.0f);

    bool closed = false;
    popup->OnClose([&] { closed = true; });
    start = Time::UnscaledTime();
    EXPECT_TRUE(popup->isClosing);
    // Issued while the first close runs: this callback must be dropped, and must neither replace
    // the first one nor restart its clock.
    popup->OnClose([] { ADD_FAILURE() << "a second close while closing must be ignored"; });
    EXPECT_AFTER(SecondsUntil(start, [&] { return closed; }), kClose);
    EXPECT_FALSE(popup->isClosing);
    // OnClose alone neither hides nor destroys.
    EXPECT_TRUE(popup->GetGameObject()->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(TimeScales, PopupStackTest, ::testing::Values(1.0f, 0.0f),
                         [](const auto& info) {
                             // Names the runs Paused and Running in the test output, where an
                             // index would stand otherwise.
                             return info.param == 0 ? std::string("Paused")
                                                    : std::string("Running");
                         });

TEST_F(PopupTest, ClosingTwiceWhileClosingDoesNothingMore) {
    Ref<BigPopup> a(controller->ShowPopup(BigTemplate("A")));
    RunSeconds(1);
    Ref<BigPopup> b(controller->ShowPopup(BigTemplate("B")));
    RunSeconds(1);
    ClickClose("B");
    RunSeconds(0.1);
    ASSERT_TRUE(b->isClosing);
    // How far A's open has come since B's first close. A restart would send it back to the
    // beginning, below this value.
    float reopening = a->animator->NormalizedTime();
    ASSERT_GT(reopening, 0.0f);
    // The close button is still there during the animation.
    ASSERT_TRUE(Input::ClickByName("B/Panel/CloseButton"));
    Frame();
    EXPECT_EQ(Stack(), (std::vector<BigPopup*>{a.Get()}));
    // A's open was not started again.
    EXPECT_GT(a->animator->NormalizedTime(), reopening);
    RunSeconds(0.5);
    EXPECT_FALSE(b);
    EXPECT_TRUE(Shown(a));
}

TEST_F(PopupTest, ABackdropTakesTheTouchesMeantForWhatIsUnderIt) {
    Canvas* screen = Canvas::Create("Screen");
    GameObject* o = CreateUIObject("Play", screen->GetGameObject(), {300, 120});
    o->AddComponent<Image>();
    int clicks = 0;
    o->AddComponent<Button>()->onClick.Add([&] { ++clicks; });
    Ref<BigPopup> a(controller->ShowPopup(BigTemplate("A")));
    // This point lies on the button, with A's backdrop drawn over it. The same click after A is
    // gone does count, which proves that the backdrop and not a miss stopped the first one.
    Input::SimulateClick({540, 960});
    Frame();
    EXPECT_EQ(clicks, 0);
    ClickClose("A");
    RunSeconds(0.5);
    EXPECT_FALSE(a);
    Input::SimulateClick({540, 960});
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PopupTest, DisableAllPopupDestroysTheWholeStackButNotMiniPopups) {
    Ref<BigPopup> a(controller->ShowPopup(BigTemplate("A")));
    // Stackable, so the stack holds one of each kind when it is cleared: A hidden, B still visible
    // under another popup, and C on top.
    Ref<BigPopup> b(controller->ShowPopup(BigTemplate("B", true)));
    Ref<BigPopup> c(controller->ShowPopup(BigTemplate("C")));
    Ref<MiniPopup> tip(controller->ShowPopup(MiniTemplate("Tip")));
    RunSeconds(1);
    ASSERT_FALSE(Shown(a));  // covered
    ASSERT_EQ(Stack().size(), 3u);
    controller->DisableAllPopup();
    EXPECT_TRUE(controller->listPopupShowing.empty());
    // The list is empty at once, but the objects are only gone after a frame.
    Frame();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_FALSE(c);
    EXPECT_TRUE(tip);
}

TEST_F(PopupTest, APopupOutsideTheStackCanStillBeClosed) {
    const BigPopup* t = BigTemplate("Loose");
    // Instantiated without ShowPopup, so the controller's stack knows nothing of it. Its Close
    // must still play and destroy it, and must leave A alone.
    Ref<BigPopup> loose(Instantiate(t, controller->popupCanvas->GetGameObject()));
    Ref<BigPopup> a(controller->ShowPopup(BigTemplate("A")));
    RunSeconds(1);
    loose->Close();
    EXPECT_EQ(Stack(), (std::vector<BigPopup*>{a.Get()}));
    RunSeconds(0.5);
    EXPECT_FALSE(loose);
    EXPECT_TRUE(Shown(a));
}

TEST_F(PopupTest, PopupsSurviveASceneLoad) {
    SceneManager::RegisterScene("Other", [](Scene&) {});
    Ref<BigPopup> a(controller->ShowPopup(BigTemplate("A")));
    ASSERT_TRUE(SceneManager::LoadScene("Other"));
    Frame();
    EXPECT_TRUE(Shown(a));
    EXPECT_EQ(Input::FindUIObject("A/Panel/CloseButton") != nullptr, true);
    EXPECT_EQ(Stack().size(), 1u);
}

TEST_F(PopupTest, ShowPopupRefusesMissingTemplatesAndParents) {
    // The cast picks the overload for a plain popup, since a bare nullptr doesn't say which kind
    // is meant.
    EXPECT_EQ(controller->ShowPopup(static_cast<const Popup*>(nullptr)), nullptr);
    // This fixture never fills the win popup's slot, so the reference is empty.
    EXPECT_EQ(controller->ShowPopup(controller->winPopup.popup), nullptr);
    EXPECT_EQ(controller->ShowPopup(BigTemplate("A"), nullptr), nullptr);
    EXPECT_TRUE(Stack().empty());
}

TEST_F(PopupTest, CheckInternetConnectionShowsTheNoInternetPopupOnlyWithoutANetwork) {
    // Fills the slot that the check shows from; the override then stands in for the state of the
    // real network.
    controller->noInternetPopup.popup = BigTemplate("NoInternet");
    NetworkReachability::SetOverrideForTests(true);
    controller->CheckInternetConnection();
    EXPECT_TRUE(Stack().empty());
    NetworkReachability::SetOverrideForTests(false);
    controller->CheckInternetConnection();
    ASSERT_EQ(Stack().size(), 1u);
    EXPECT_EQ(Stack()[0]->Name(), "NoInternet");
}

TEST_F(PopupTest, AMiniPopupIgnoresTapsForATenthOfASecondThenClosesOnTheNextTapAnywhere) {
    // The tap window has to run on real time, so it is tested with the game paused.
    Time::SetTimeScale(0);
    // Opened by a button, as the tap that opens it must not close it.
    Canvas* screen = Canvas::Create("Screen");
    GameObject* o = CreateUIObject("Info", screen->GetGameObject(), {200, 200}, {0, -600});
    o->AddComponent<Image>();
    const MiniPopup* tipTemplate = MiniTemplate("Tip");
    Ref<MiniPopup> tip;
    double openedAt = 0, onOpenAt = -1, onCloseAt = -1;
    // The tip is created inside the click's own handler, so the opening tap and the new popup
    // share a frame. The callbacks can be set after ShowPopup returns because onOpen only fires
    // once the tap delay has passed.
    o->AddComponent<Button>()->onClick.Add([&] {
        tip.Reset(controller->ShowPopup(tipTemplate));
        openedAt = Time::UnscaledTime();
        tip->onOpen = [&] { onOpenAt = Time::UnscaledTime(); };
        tip->onClose = [&] { onCloseAt = Time::UnscaledTime(); };
    });
    ASSERT_TRUE(Input::ClickByName("Info"));
    Frame();
    ASSERT_TRUE(tip);
    EXPECT_FALSE(tip->canClose);
    // Mini popups stay out of the list of big ones, so they cover nothing and hide nothing.
    EXPECT_TRUE(controller->listPopupShowing.empty());

    Input::SimulateClick({100, 1800});  // a tap too early, far from the tip
    // The early tap is dropped, not kept for later: the tip stays open after the window has
    // passed, until a new tap comes.
    Frame();
    EXPECT_TRUE(tip);
    EXPECT_FALSE(tip->canClose);
    RunSeconds(0.1);
    // Still at its initial -1, so no close has finished.
    EXPECT_LT(onCloseAt, 0);
    EXPECT_AFTER(onOpenAt - openedAt, MiniPopup::kTapDelaySeconds);
    EXPECT_TRUE(tip->canClose);

    Input::SimulateClick({100, 1800});
    Frame();
    double tapped = Time::UnscaledTime();
    // Cleared as soon as the tap is taken, so another tap during the animation can't start a
    // second close.
    EXPECT_FALSE(tip->canClose);
    EXPECT_EQ(tip->animator->LastTrigger(), "OnClose");
    EXPECT_AFTER(SecondsUntil(tapped, [&] { return onCloseAt >= 0; }), kMiniClose);
    // onClose fires when the animation ends; the object needs one more frame to be gone.
    Frame();
    EXPECT_FALSE(tip);
}

}  // namespace
