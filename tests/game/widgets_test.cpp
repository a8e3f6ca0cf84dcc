// The screens' small widgets pressed through the input layer: press feedback and its sound,
// the long press that repeats while held, the on/off displays, the free/ad look, and objects
// that appear one after another.
#include <string>
#include <vector>

#include "core/audio/AudioController.h"
#include "core/widgets/AdButton.h"
#include "core/widgets/ButtonPress.h"
#include "core/widgets/LoopImage.h"
#include "core/widgets/TweenScaleObjects.h"
#include "core/widgets/UIStatus.h"
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/events/EventBus.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/ads/AdsController.h"
#include "support/EngineTest.h"

namespace {

// Drives the widgets the way a player does: a simulated press or release is followed by an engine
// frame that delivers it, and the test then reads scales, sprites, active flags and sound counts.
// The fixture supplies what the widgets lean on, namely a store in memory, an audio controller
// with one effects source, and a canvas to put buttons on. Several tests set the time scale to
// zero to tell widgets that run on real time from those that stop with the game.
class WidgetsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        KeyValueStore::OpenInMemory();
        auto* audio = GameObject::Create("AudioController")->AddComponent<AudioController>();
        sfx = GameObject::Create("Sfx", audio->GetGameObject())->AddComponent<AudioSource>();
        // Button sounds go through this source, so its one-shot count tells how many were played.
        audio->sfxSource.Reset(sfx);
        canvas = Canvas::Create("Screen");
    }
    void TearDown() override {
        // The engine goes down first, so whatever its teardown runs still finds the store open.
        EngineTest::TearDown();
        KeyValueStore::Close();
    }
    // Works for ButtonPress and for types that offer the same button and pressAudio fields, such
    // as ButtonLongPress. The position is an offset from the middle of the canvas.
    template <class Press = ButtonPress>
    Press* MakeButton(const char* name, Vector2 at = {0, 0}) {
        GameObject* o = CreateUIObject(name, canvas->GetGameObject(), {300, 120}, at);
        o->AddComponent<Image>();
        auto* button = o->AddComponent<Button>();
        auto* press = o->AddComponent<Press>();
        press->button.Reset(button);
        press->pressAudio = "click";
        return press;
    }
    // Where a button made at {0, 0} is hit. For a button placed elsewhere its offset is added to
    // this point.
    static Vector2 Centre() { return {540, 960}; }
    void Frame() { Engine::Step(kFrame); }
    static float ScaleX(Component* c) { return c->GetTransform()->LocalScale().x; }

    AudioSource* sfx = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(WidgetsTest, APressShrinksTheButtonAndTheReleaseSpringsItBackWithItsSound) {
    ButtonPress* press = MakeButton("Play");
    // A scale other than 1 shows that the press shrinks relative to the button's own scale and
    // that the release returns to it.
    press->originalScale = {1.2f, 1.2f, 1};
    press->GetTransform()->SetLocalScale(press->originalScale);
    Time::SetTimeScale(0);  // feedback on real time

    Input::SimulatePress(Centre());
    Frame();
    EXPECT_FLOAT_EQ(ScaleX(press), 1.2f * ButtonPress::kPressedScale);
    Input::SimulateRelease(Centre());
    Frame();
    EXPECT_FLOAT_EQ(ScaleX(press), 1.2f);
    EXPECT_EQ(sfx->OneShotCount(), 1);
    bool punched = false;
    for (int i = 0; i < 20; ++i) {
        Frame();
        // The spring has to go beyond the resting scale at some point within twenty frames. The
        // small margin keeps float noise from counting as a spring.
        punched = punched || ScaleX(press) > 1.2f + 1e-4f;
    }
    EXPECT_TRUE(punched);
    // Together with the frames already run this is longer than the whole spring, so the button
    // must be at rest.
    RunSeconds(ButtonPress::kPunchSeconds);
    EXPECT_NEAR(ScaleX(press), 1.2f, 1e-5);
}

TEST_F(WidgetsTest, ANonInteractableButtonDoesNotShrinkNorSoundButStillReturnsToItsScale) {
    ButtonPress* press = MakeButton("Play");
    press->button->interactable = false;
    // Starting at 0.5 separates two effects: the press must leave it at 0.5, and the release must
    // still set it to 1.
    press->GetTransform()->SetLocalScale({0.5f, 0.5f, 1});  // left over from something else
    Input::SimulatePress(Centre());
    Frame();
    EXPECT_FLOAT_EQ(ScaleX(press), 0.5f);
    Input::SimulateRelease(Centre());
    Frame();
    EXPECT_FLOAT_EQ(ScaleX(press), 1.0f);
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(ScaleX(press), 1.0f);  // no punch either
    EXPECT_EQ(sfx->OneShotCount(), 0);

    ButtonPress* still = MakeButton("Still", {0, 400});
    // Switches off only the scaling. The sound count goes from 0 to 1 with this button's release.
    still->isNotScale = true;
    Input::SimulatePress(Centre() + Vector2{0, 400});
    Frame();
    EXPECT_FLOAT_EQ(ScaleX(still), 1.0f);
    Input::SimulateRelease(Centre() + Vector2{0, 400});
    Frame();
    EXPECT_EQ(sfx->OneShotCount(), 1);  // its sound plays all the same
}

TEST_F(WidgetsTest, AButtonHiddenWhilePressedComesBackAtItsScale) {
    ButtonPress* press = MakeButton("Play");
    Input::SimulatePress(Centre());
    Frame();
    ASSERT_LT(ScaleX(press), 1.0f);
    // No release is sent and no frame runs before the check, so the scale has to be restored by
    // the hiding itself. Otherwise the button would come back shrunk.
    press->GetGameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(ScaleX(press), 1.0f);
}

TEST_F(WidgetsTest, ALongPressRepeatsFromItsHoldTimeWhileHeld) {
    // With a hold time of 0.5 and a repeat of 0.2 the event is raised at 0.5, 0.7 and 0.9 seconds,
    // so holding for 0.95 gives 3. The 0.05 of slack on each side keeps the length of a frame from
    // deciding the count. The last row repeats this with the game paused, as holding is measured
    // in real time.
    struct Case {
        const char* what;
        double held;
        int raised;
        float timeScale;
    } cases[] = {
        {"released before the hold time", 0.45, 0, 1},
        {"just past the hold time", 0.55, 1, 1},
        {"past two more repeats", 0.5 + 2 * 0.2 + 0.05, 3, 1},
        {"past two more repeats, game paused", 0.5 + 2 * 0.2 + 0.05, 3, 0},
    };
    auto* hold = MakeButton<ButtonLongPress>("Upgrade");
    hold->holdDuration = 0.5f;
    hold->eventLoopTimer = 0.2f;
    int raised = 0;
    hold->onLongPress.Add([&] { ++raised; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Time::SetTimeScale(c.timeScale);
        // The handler is added once for all the cases, so its counter has to start again for each.
        raised = 0;
        Input::SimulatePress(Centre());
        Frame();
        EXPECT_TRUE(hold->isPointerDown);
        RunSeconds(c.held);
        Input::SimulateRelease(Centre());
        Frame();
        EXPECT_FALSE(hold->IsHolding());
        RunSeconds(1);  // nothing more once released
        EXPECT_EQ(raised, c.raised);
    }
}

TEST_F(WidgetsTest, ALongPressRaisesNothingWhileTheButtonIsNotInteractable) {
    auto* hold = MakeButton<ButtonLongPress>("Upgrade");
    hold->holdDuration = 0.3f;
    hold->eventLoopTimer = 0.1f;
    int raised = 0;
    hold->onLongPress.Add([&] { ++raised; });
    Input::SimulatePress(Centre());
    Frame();
    // One raise at 0.3 seconds. The next would be due at 0.4.
    RunSeconds(0.35);
    EXPECT_EQ(raised, 1);
    // Out of money half way: the repeats stop, the hold goes on.
    hold->button->interactable = false;
    RunSeconds(0.3);
    EXPECT_EQ(raised, 1);
    hold->button->interactable = true;
    // 0.12 seconds is enough for one repeat of 0.1 but not for a new hold of 0.3, so a raise here
    // proves that the hold was never restarted.
    RunSeconds(0.12);
    EXPECT_EQ(raised, 2);
    Input::SimulateRelease(Centre());
    Frame();
}

TEST_F(WidgetsTest, StatusDisplaysShowOnAndOffAndTheButtonFollows) {
    ButtonPress* press = MakeButton("Buy");
    GameObject* o = press->GetGameObject();
    auto* status = o->AddComponent<ButtonStatus>();
    status->image.Reset(o->GetComponent<Image>());
    status->onSprite = "button_green";
    status->offSprite = "button_gray";
    auto* label = CreateUIObject("Price", o)->AddComponent<Text>();
    status->text.Reset(label);
    // Status and press feedback share one Button, so switching the status off also changes how the
    // press behaves.
    status->button.Reset(o->GetComponent<Button>());

    Input::SimulatePress(Centre());
    Frame();
    ASSERT_LT(ScaleX(press), 1.0f);
    // Called in the middle of a press: a button turned off has to return to its scale at once,
    // without waiting for the release or a frame.
    status->Init(false);
    EXPECT_FALSE(status->button->interactable);
    EXPECT_FLOAT_EQ(ScaleX(press), 1.0f);
    EXPECT_EQ(status->image->sprite, "button_gray");
    EXPECT_EQ(label->color, UIStatus::kOffTextColor);
    // Ends the press that is still open, so that it does not reach into the steps below.
    Input::SimulateRelease(Centre());
    Frame();

    status->Init(true);
    EXPECT_TRUE(status->button->interactable);
    EXPECT_EQ(status->image->sprite, "button_green");
    EXPECT_EQ(label->color, UIStatus::kOnTextColor);

    // Parts that are not set are skipped.
    auto* bare = GameObject::Create("Bare")->AddComponent<ButtonStatus>();
    // Passes by returning: neither image, text nor button is assigned here.
    bare->Init(false);
}

TEST_F(WidgetsTest, AScaleStatusPopsInOnGameTime) {
    auto* status = CreateUIObject("Badge", canvas->GetGameObject())->AddComponent<UIScaleStatus>();
    // scaleTime is the length of each of two legs: from 0 to 1.5 in the first 0.2 seconds, then
    // back to 1 in the next 0.2.
    status->scaleTime = 0.2f;
    status->ScaleUI(true);
    EXPECT_FLOAT_EQ(ScaleX(status), 0);
    RunSeconds(0.2);
    // The tolerance is wide because a frame need not fall exactly on the peak.
    EXPECT_NEAR(ScaleX(status), 1.5f, 0.02f);
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(ScaleX(status), 1.0f);

    Time::SetTimeScale(0);
    status->ScaleUI(true);
    RunSeconds(1);
    EXPECT_FLOAT_EQ(ScaleX(status), 0);  // paused with the game
    Time::SetTimeScale(1);
    // Half a second covers both legs, 0.4 in total, once game time moves again.
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(ScaleX(status), 1.0f);

    // Off only changes the look.
    status->GetTransform()->SetLocalScale({0.7f, 0.7f, 1});
    status->ScaleUI(false);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(ScaleX(status), 0.7f);
}

TEST_F(WidgetsTest, AnAdButtonSwitchesToTheFreeLookWhenNoAdsIsBought) {
    auto* ads = GameObject::Create("AdsController")->AddComponent<AdsController>();
    GameObject* offer = CreateUIObject("Offer", canvas->GetGameObject());
    // Kept inactive until both looks are assigned, because the button chooses between them when it
    // becomes active.
    offer->SetActive(false);
    auto* button = offer->AddComponent<AdButton>();
    GameObject* free = CreateUIObject("Free", offer);
    GameObject* ad = CreateUIObject("Ad", offer);
    button->freeObject.Reset(free);
    button->adObject.Reset(ad);
    offer->SetActive(true);
    EXPECT_FALSE(free->ActiveSelf());
    EXPECT_TRUE(ad->ActiveSelf());

    ads->SetShowAds(false);
    // The button changes its look on this event, with no need to be hidden and shown again.
    EventBus::Emit(AdButton::kPurchaseNoAdsEvent);
    EXPECT_TRUE(free->ActiveSelf());
    EXPECT_FALSE(ad->ActiveSelf());

    // Hidden, it stops listening.
    offer->SetActive(false);
    ads->SetShowAds(true);
    EventBus::Emit(AdButton::kPurchaseNoAdsEvent);
    // ActiveSelf is the object's own flag, so the look can still be read while the parent is
    // hidden.
    EXPECT_TRUE(free->ActiveSelf());
}

TEST_F(WidgetsTest, ObjectsAppearOneAfterAnotherOnRealTime) {
    Time::SetTimeScale(0);
    GameObject* group = CreateUIObject("Rewards", canvas->GetGameObject());
    // The list has to be filled before the group is shown, since showing it is what hides the
    // items and starts the sequence.
    group->SetActive(false);
    auto* tween = group->AddComponent<TweenScaleObjects>();
    std::vector<GameObject*> items;
    for (int i = 0; i < 10; ++i) {
        items.push_back(CreateUIObject("Item" + std::to_string(i), group));
        tween->objects.emplace_back(items.back());
    }
    group->SetActive(true);
    for (GameObject* o : items) EXPECT_FALSE(o->ActiveSelf());
    double start = Time::UnscaledTime();
    // -1 means not shown yet. If the last item never appears within the forty frames, the value
    // stays negative and the lower bound below fails.
    double lastShownAfter = -1;
    for (int f = 0; f < 40 && lastShownAfter < 0; ++f) {
        Frame();
        if (items.back()->ActiveSelf()) lastShownAfter = Time::UnscaledTime() - start;
        // Never out of order.
        for (size_t i = 1; i < items.size(); ++i)
            if (items[i]->ActiveSelf()) EXPECT_TRUE(items[i - 1]->ActiveSelf());
    }
    // The tenth item is due 0.36 seconds after the start. It can only be seen at the first frame
    // from then on, hence up to one frame of delay, with 1e-6 for rounding.
    EXPECT_GE(lastShownAfter, 0.36 - 1e-6);
    EXPECT_LT(lastShownAfter, 0.36 + kFrame + 1e-6);

    // Hidden half way and shown again: it starts over.
    group->SetActive(false);
    group->SetActive(true);
    Frame();
    RunSeconds(0.1);
    group->SetActive(false);
    group->SetActive(true);
    RunSeconds(0.2);
    EXPECT_FALSE(items.back()->ActiveSelf());
}

TEST_F(WidgetsTest, ALoopImageScrollsItsOwnTextureOnGameTime) {
    GameObject* a = CreateUIObject("Clouds", canvas->GetGameObject());
    a->AddComponent<Image>();
    auto* loop = a->AddComponent<LoopImage>();
    loop->speed = 1;
    loop->moveX = true;
    loop->moveY = false;
    GameObject* b = CreateUIObject("Still", canvas->GetGameObject());
    Image* still = b->AddComponent<Image>();
    // The material is looked at only after a first frame has run.
    Frame();
    ASSERT_NE(loop->GetMaterial(), nullptr);
    RunSeconds(1);
    // 0.1 a second at speed 1.
    EXPECT_NEAR(loop->GetMaterial()->mainTextureOffset.x, 0.1f, 0.1f / 60 + 1e-4);
    EXPECT_FLOAT_EQ(loop->GetMaterial()->mainTextureOffset.y, 0);
    // The second image must not move. If the scrolling were written to a shared material, it would
    // drift along.
    EXPECT_FLOAT_EQ(still->material.mainTextureOffset.x, 0);
    Time::SetTimeScale(0);
    // The offset must hold its value while paused, not jump back to zero.
    float paused = loop->offsetX;
    RunSeconds(1);
    EXPECT_FLOAT_EQ(loop->offsetX, paused);
}

}  // namespace
