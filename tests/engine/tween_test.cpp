// Tweens: timing on game and unscaled time, eases, sequences, loops, kills, punches, and safety
// when the target goes away.
#include <cmath>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace {
class TweenTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object = GameObject::Create("Object");
        t = object->GetTransform();
    }
    // Frames until `done` holds (at most `limit`).
    int FramesUntil(const std::function<bool()>& done, int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            Engine::Step(kFrame);
            if (done()) return i;
        }
        return -1;
    }
    GameObject* object = nullptr;
    Transform* t = nullptr;
};

TEST_F(TweenTest, ATweenEndsOnTheFirstFrameAtOrAfterItsDuration) {
    int completions = 0;
    Tween tween = Tween::LocalMove(t, {60, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        ++completions;
    });
    // 15 frames are 0.25 s, half of the duration, and a linear ease puts x at half of 60.
    Engine::Run(15, kFrame);
    EXPECT_NEAR(t->LocalPosition().x, 30, 1e-3f);
    EXPECT_TRUE(tween.IsActive());
    // 29 frames are about 0.483 s, still short of the end.
    Engine::Run(14, kFrame);
    EXPECT_EQ(completions, 0);
    Engine::Step(kFrame);  // frame 30: 0.5 s
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t->LocalPosition(), Vector3(60, 0, 0));
    EXPECT_FALSE(tween.IsActive());
    // A finished tween must not report its completion again on later frames.
    Engine::Run(10, kFrame);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, GameTimeStopsWithTheTimeScaleAndUnscaledTimeDoesNot) {
    bool gameDone = false, realDone = false, delayedDone = false;
    // Without SetUpdate a tween counts game time; SetUpdate(true) on the next one makes it count
    // unscaled time.
    Tween::Float(0, 1, 0.25f, [](float) {}).OnComplete([&] { gameDone = true; });
    Tween::Float(0, 1, 0.25f, [](float) {}).SetUpdate(true).OnComplete([&] { realDone = true; });
    // Delayed calls follow real time unless asked not to.
    Tween::DelayedCall(0.25f, [&] { delayedDone = true; });
    Time::SetTimeScale(0);
    RunSeconds(1);
    EXPECT_FALSE(gameDone);
    EXPECT_TRUE(realDone);
    EXPECT_TRUE(delayedDone);
    // The paused second must have added nothing to the game tween. At double speed a frame is
    // worth 1/30 s, so 0.25 s takes 7.5 frames and ends on the eighth.
    Time::SetTimeScale(2);
    EXPECT_EQ(FramesUntil([&] { return gameDone; }), 8);  // 0.25 s of game time at double speed
}

TEST_F(TweenTest, ATweenMadeDuringAFrameStartsCountingOnTheNextOne) {
    // A popup-like chain: each step starts a delayed call from the previous one's callback.
    std::vector<uint64_t> frames;
    // 0.1 s is 6 frames, so the first call comes on frame 6. The inner call is made during that
    // frame and counts from frame 7, which gives 12; if it counted the frame it was made in, it
    // would come on 11.
    Tween::DelayedCall(0.1f, [&] {
        frames.push_back(Time::FrameCount());
        Tween::DelayedCall(0.1f, [&] { frames.push_back(Time::FrameCount()); });
    });
    RunSeconds(1);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], 6u);
    EXPECT_EQ(frames[1], 12u);
}

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndOvershootWhereTheyShould) {
    // The loop relies on InOutBounce being the last ease: one declared after it would not be
    // covered here.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0), 0, 1e-5f);
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1), 1, 1e-5f);
    }
    EXPECT_NEAR(Evaluate(Ease::Linear, 0.3f), 0.3f, 1e-6f);
    // At the half, OutQuad is 1 - 0.5 * 0.5 = 0.75 and InQuad is 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(Evaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-6f);
    EXPECT_NEAR(Evaluate(Ease::InQuad, 0.5f), 0.25f, 1e-6f);
    EXPECT_NEAR(Evaluate(Ease::InOutSine, 0.5f), 0.5f, 1e-6f);
    // The extremes are gathered over the samples 0.01 to 0.99. Back and elastic eases must leave
    // the range 0 to 1 on their way, while a bounce must not rise above 1.
    float maxBack = 0, minInBack = 0, maxElastic = 0;
    for (int i = 1; i < 100; ++i) {
        float x = i / 100.0f;
        maxBack = std::max(maxBack, Evaluate(Ease::OutBack, x));
        minInBack = std::min(minInBack, Evaluate(Ease::InBack, x));
        maxElastic = std::max(maxElastic, Evaluate(Ease::OutElastic, x));
        EXPECT_LE(Evaluate(Ease::OutBounce, x), 1 + 1e-5f);
    }
    EXPECT_GT(maxBack, 1.05f);
    EXPECT_LT(minInBack, -0.05f);
    EXPECT_GT(maxElastic, 1.1f);
    // Tweens made without SetEase get this curve.
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

// Append adds at the end, Join starts together with the part appended before it, and Insert takes
// a time from the start of the sequence.
TEST_F(TweenTest, SequencesPlayTheirPartsInPlaceAndEachPartStartsFromWhereTheLastEnded) {
    std::vector<std::string> log;
    auto* other = GameObject::Create("Other")->GetTransform();
    Sequence s = Sequence::Create();
    s.Append(Tween::LocalMove(t, {100, 0, 0}, 0.2f).SetEase(Ease::Linear))
        .Join(Tween::Scale(other, 3, 0.1f))
        .AppendCallback([&] { log.push_back("mid@" + std::to_string(Time::FrameCount())); })
        .AppendInterval(0.1f)
        .Append(Tween::LocalMove(t, {100, 100, 0}, 0.2f).SetEase(Ease::Linear))
        .Insert(0.05f, Tween::Float(0, 1, 0.05f, [](float) {}).OnComplete([&] {
            log.push_back("inserted@" + std::to_string(Time::FrameCount()));
        }))
        .OnComplete([&] { log.push_back("done@" + std::to_string(Time::FrameCount())); });
    // The first move fills 0 to 0.2 s, the interval runs to 0.3 s and the second move to 0.5 s.
    // The joined scale and the inserted float both end at 0.1 s, inside that span, and add no
    // length.
    EXPECT_NEAR(s.Duration(), 0.5f, 1e-5f);
    Engine::Run(6, kFrame);  // 0.1 s
    EXPECT_NEAR(t->LocalPosition().x, 50, 1e-2f);
    EXPECT_EQ(other->LocalScale(), Vector3(3, 3, 3));
    // The second move runs from 0.3 s to 0.5 s. Had it taken its start when it was made, with the
    // object still at the origin, x would be 50 here instead of 100.
    Engine::Run(18, kFrame);  // 0.4 s: halfway through the second move, which began at (100, 0)
    EXPECT_NEAR(t->LocalPosition().x, 100, 1e-2f);
    EXPECT_NEAR(t->LocalPosition().y, 50, 1e-1f);
    RunSeconds(0.5);
    EXPECT_EQ(t->LocalPosition(), Vector3(100, 100, 0));
    // The log follows the timeline, not the order of the chain: the inserted part was added after
    // the callback but ends first, at 0.1 s, which is frame 6.
    EXPECT_EQ(log, (std::vector<std::string>{"inserted@6", "mid@12", "done@30"}));
}

TEST_F(TweenTest, LoopsRestartOrComeBackAndEndlessOnesRunUntilKilled) {
    int steps = 0;
    Tween::LocalMoveX(t, 10, 0.1f).SetLoops(3).OnStepComplete([&] { ++steps; });
    // Two whole loops of 0.1 s and half of the third. The position is therefore the default ease
    // at its middle, 7.5, counted again from the start value.
    RunSeconds(0.25);
    EXPECT_EQ(steps, 2);
    EXPECT_NEAR(t->LocalPosition().x, 10 * Evaluate(kDefaultEase, 0.5f), 0.05f);
    // The third loop is the last: it counts as a step too and leaves the object at the end value,
    // not back at the start.
    RunSeconds(1);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(t->LocalPosition().x, 10);

    auto* u = GameObject::Create("Yoyo")->GetTransform();
    Tween::LocalMoveX(u, 10, 0.1f).SetLoops(2, LoopType::Yoyo);
    // 6 frames are one loop, the far end of the swing. The second loop runs backwards, so the
    // tween finishes where it began.
    Engine::Run(6, kFrame);
    EXPECT_NEAR(u->LocalPosition().x, 10, 1e-3f);
    RunSeconds(0.2);
    EXPECT_NEAR(u->LocalPosition().x, 0, 1e-3f);

    auto* w = GameObject::Create("Spin")->GetTransform();
    Tween spin = Tween::LocalRotate(w, 360, 0.5f).SetLoops(-1).SetEase(Ease::Linear);
    // 10 s hold 20 turns of 0.5 s; the check for 19 leaves room for rounding at the last one.
    RunSeconds(10);
    EXPECT_TRUE(spin.IsActive());
    EXPECT_GE(spin.CompletedLoops(), 19);
    spin.Kill();
    EXPECT_FALSE(spin.IsActive());
}

TEST_F(TweenTest, KillByTargetOrHandleWithOrWithoutCompleting) {
    auto* canvas = Canvas::Create("Canvas");
    auto* rt = CreateUIObject("Bar", canvas->GetGameObject())->GetComponent<RectTransform>();
    int completed = 0, killed = 0;
    Tween::AnchorPosY(rt, 80, 1).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    Tween::PunchScale(rt->GetTransform(), {0.2f, 0.2f, 0.2f}, 1).OnComplete([&] { ++completed; });
    RunSeconds(0.2);
    // A RectTransform's tweens and its Transform's are the same object's.
    EXPECT_TRUE(Tween::IsTweening(rt->GetTransform()));
    // The result is the number of tweens killed. Without the second argument they stop where they
    // are and run no completion callback; `killed` is 1 because only the first tween has a kill
    // callback.
    EXPECT_EQ(Tween::KillOf(rt), 2);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(Tween::IsTweening(rt));

    Tween::AnchorPosY(rt, 80, 1).OnComplete([&] { ++completed; });
    RunSeconds(0.2);
    // With true the tween first jumps to its end: the bar stands at 80 although only 0.2 s of its
    // 1 s had passed.
    EXPECT_EQ(Tween::KillOf(rt->GetTransform(), true), 1);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(rt->AnchoredPosition().y, 80, 1e-4f);

    auto* group = canvas->GetGameObject()->AddComponent<CanvasGroup>();
    Tween fade = Tween::Fade(group, 0, 1);
    RunSeconds(0.1);
    // Complete on the handle writes the end value and drops the tween at once. No frame runs
    // before the count of active tweens is checked.
    fade.Complete();
    EXPECT_EQ(group->alpha, 0);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedStopsWithoutTouchingIt) {
    auto* canvas = Canvas::Create("Canvas");
    auto* image = CreateUIObject("Icon", canvas->GetGameObject())->AddComponent<Image>();
    bool fillCompleted = false, sequenceCalledBack = false;
    Tween fill = Tween::FillAmount(image, 0, 1).OnComplete([&] { fillCompleted = true; });
    Sequence s = Sequence::Create();
    s.Append(Tween::Move(image->GetTransform(), {0, 0, 0}, 0.5f));
    s.AppendCallback([&] { sequenceCalledBack = true; });
    // Both the fill (1 s) and the move in the sequence (0.5 s) are under way when their object is
    // destroyed.
    RunSeconds(0.2);
    Destroy(image->GetGameObject());
    RunSeconds(2);  // the sanitizers catch any touch of the freed object
    EXPECT_FALSE(fillCompleted);
    EXPECT_FALSE(fill.IsActive());
    // The sequence's own callback still runs; only its tween of the lost object is skipped.
    EXPECT_TRUE(sequenceCalledBack);
    // A null target gives a handle that is not active instead of a crash.
    Tween tween = Tween::FillAmount(nullptr, 1, 1);
    EXPECT_FALSE(tween.IsActive());

    // A delayed call tied to an object goes with it.
    GameObject* popup = GameObject::Create("Popup");
    bool late = false;
    // A delayed call has no object of its own; SetTarget ties it to the popup, which is destroyed
    // at 0.1 s, before the call is due.
    Tween::DelayedCall(0.3f, [&] { late = true; }).SetTarget(popup);
    RunSeconds(0.1);
    Destroy(popup);
    RunSeconds(1);
    EXPECT_FALSE(late);
}

TEST_F(TweenTest, PunchSwingsAroundTheStartAndEndsExactlyThere) {
    t->SetLocalScale({1, 1, 1});
    Tween::PunchScale(t, {0.15f, 0.15f, 0.15f}, 0.3f, 10, 1).SetUpdate(true);
    float maxX = 1, minX = 1;
    // 18 frames are the whole 0.3 s. The scale is read on every frame because the swings peak
    // between the start and the end, where it is 1.
    for (int i = 0; i < 18; ++i) {
        Engine::Step(kFrame);
        maxX = std::max(maxX, t->LocalScale().x);
        minX = std::min(minX, t->LocalScale().x);
    }
    EXPECT_GT(maxX, 1.05f);
    EXPECT_LT(minX, 0.99f);
    // The swing never goes further out than the start plus the punch, 1 + 0.15.
    EXPECT_LE(maxX, 1.15f + 1e-4f);
    EXPECT_EQ(t->LocalScale(), Vector3(1, 1, 1));
}

TEST_F(TweenTest, RelativeIntAndColourTweensReachTheirValues) {
    t->SetLocalPosition({5, 5, 0});
    // Relative makes the end value an offset from the start: (5, 5) plus (10, 0) ends at (15, 5).
    Tween::LocalMove(t, {10, 0, 0}, 0.1f).SetRelative();
    std::vector<int> counts;
    Tween::Int(0, 3, 0.1f, [&](int v) {
        // Several frames can give the same number, so only changes are kept. The expected list
        // begins with 1: the start value 0 must not be reported.
        if (counts.empty() || counts.back() != v) counts.push_back(v);
    }).SetEase(Ease::Linear);
    auto* canvas = Canvas::Create("Canvas");
    auto* image = CreateUIObject("Icon", canvas->GetGameObject())->AddComponent<Image>();
    // The colour tween covers alpha as well, so the image ends half transparent.
    Tween::ToColor(image, {0, 0, 1, 0.5f}, 0.1f);
    RunSeconds(0.2);
    EXPECT_EQ(t->LocalPosition(), Vector3(15, 5, 0));
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(image->color, (Color{0, 0, 1, 0.5f}));
}

TEST_F(TweenTest, AnEngineResetDropsEveryTween) {
    bool called = false;
    Tween::DelayedCall(0.1f, [&] { called = true; });
    Engine::Reset();
    EXPECT_EQ(Tween::ActiveCount(), 0);
    // Half a second, well past the 0.1 s at which the dropped call was due.
    Engine::Run(30, kFrame);
    EXPECT_FALSE(called);
}
}  // namespace
