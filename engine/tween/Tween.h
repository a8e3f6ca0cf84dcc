// Tweens: values that move from where they are to a target over a duration with an ease, on
// game time or unscaled time, with delays, loops, callbacks and sequences. They run once per
// frame after the behaviours and routines; a tween whose target was destroyed stops without a
// word and never touches it again.
//
//     Tween::AnchorPosY(bar, 80, 0.5f).SetEase(Ease::OutBack).SetUpdate(true);
//     Sequence s = Sequence::Create();
//     s.Append(Tween::Move(icon, mid, 0.4f)).Append(Tween::Move(icon, end, 0.5f));
//     s.OnComplete([] { ... });
//
// A tween made during a frame advances from the next frame on, so a tween of d seconds made at
// time t completes in the first frame at or after t + d. Handles are weak: a finished or killed
// tween reads as inactive.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;
class Transform;
class Sequence;
struct TweenCore;

enum class LoopType {
    Restart,  // each loop starts again from the start value
    Yoyo,     // every other loop runs backwards
};

class Tween {
public:
    Tween() = default;

    // Position in world space, and one axis of it.
    static Tween Move(Transform* target, Vector3 to, float duration);
    static Tween MoveX(Transform* target, float to, float duration);
    static Tween MoveY(Transform* target, float to, float duration);
    // Position in the parent's space.
    static Tween LocalMove(Transform* target, Vector3 to, float duration);
    static Tween LocalMoveX(Transform* target, float to, float duration);
    static Tween LocalMoveY(Transform* target, float to, float duration);
    // The anchored position of a UI object.
    static Tween AnchorPos(RectTransform* target, Vector2 to, float duration);
    static Tween AnchorPosX(RectTransform* target, float to, float duration);
    static Tween AnchorPosY(RectTransform* target, float to, float duration);
    static Tween SizeDelta(RectTransform* target, Vector2 to, float duration);
    // The anchors' corners (sliding panels that keep filling their parent).
    static Tween AnchorMin(RectTransform* target, Vector2 to, float duration);
    static Tween AnchorMax(RectTransform* target, Vector2 to, float duration);
    static Tween Scale(Transform* target, Vector3 to, float duration);
    static Tween Scale(Transform* target, float to, float duration);
    static Tween LocalRotate(Transform* target, float degrees, float duration);
    // Shakes the value by `punch` and back to where it was: `vibrato` swings per second,
    // `elasticity` how far (0..1) each swing goes past the start the other way.
    static Tween PunchScale(Transform* target, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1);
    static Tween PunchPosition(Transform* target, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1);
    static Tween PunchAnchorPos(RectTransform* target, Vector2 punch, float duration,
                                int vibrato = 10, float elasticity = 1);
    static Tween Fade(CanvasGroup* target, float to, float duration);
    // The alpha of an image's or a text's colour.
    static Tween Fade(Graphic* target, float to, float duration);
    static Tween ToColor(Graphic* target, Color to, float duration);
    static Tween FillAmount(Image* target, float to, float duration);
    static Tween SliderValue(Slider* target, float to, float duration);
    // Values handed to a setter.
    static Tween Float(float from, float to, float duration, std::function<void(float)> setter);
    static Tween Int(int from, int to, float duration, std::function<void(int)> setter);
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration);
    // Calls `call` after `delay` seconds, of real time unless told to follow the time scale.
    static Tween DelayedCall(float delay, std::function<void()> call, bool ignoreTimeScale = true);

    // Settings, before the tween starts.
    Tween& SetEase(Ease ease, float overshoot = 1.70158f, float period = 0);
    // true: unscaled time (runs while the game is paused); false: game time (the default).
    Tween& SetUpdate(bool ignoreTimeScale);
    Tween& SetDelay(float seconds);
    // `loops` runs in all; -1 repeats until killed.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The target value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // What KillOf and IsTweening find the tween by (the tweened object by default); the tween
    // also stops, without completing, once that object is destroyed.
    Tween& SetTarget(const Object* target);
    Tween& OnStart(std::function<void()> call);
    Tween& OnUpdate(std::function<void()> call);
    // After each loop.
    Tween& OnStepComplete(std::function<void()> call);
    Tween& OnComplete(std::function<void()> call);
    // When the tween ends for any reason (completed or killed).
    Tween& OnKill(std::function<void()> call);

    // Stops the tween; with `complete` it first jumps to its end and runs its completion.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();
    bool IsActive() const;
    bool IsPlaying() const;
    explicit operator bool() const { return IsActive(); }
    // Seconds of one loop, or of all loops (infinite loops give one loop).
    float Duration(bool includeLoops = true) const;
    // Seconds played, delay excluded.
    float Elapsed() const;
    int CompletedLoops() const;

    // Kills every tween of `target` (a RectTransform counts as its object's Transform); returns
    // how many.
    static int KillOf(const Object* target, bool complete = false);
    static bool IsTweening(const Object* target);
    static int KillAll(bool complete = false);
    static int ActiveCount();

protected:
    friend class Sequence;
    friend Tween WrapTweenCore(std::shared_ptr<TweenCore> core);
    explicit Tween(std::shared_ptr<TweenCore> core);
    std::shared_ptr<TweenCore> Core() const { return core_.lock(); }
    std::weak_ptr<TweenCore> core_;
};

// Tweens and callbacks on one timeline, played as one tween.
class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create();

    // At the end of the timeline so far.
    Sequence& Append(const Tween& tween);
    // At the same start as the tween appended or inserted last (its delay included), plus this
    // tween's own delay.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float at, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> call);
    Sequence& InsertCallback(float at, std::function<void()> call);

    Sequence& SetUpdate(bool ignoreTimeScale) { return Self(Tween::SetUpdate(ignoreTimeScale)); }
    Sequence& SetDelay(float seconds) { return Self(Tween::SetDelay(seconds)); }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Self(Tween::SetLoops(loops, type));
    }
    Sequence& SetTarget(const Object* target) { return Self(Tween::SetTarget(target)); }
    Sequence& OnStart(std::function<void()> c) { return Self(Tween::OnStart(std::move(c))); }
    Sequence& OnUpdate(std::function<void()> c) { return Self(Tween::OnUpdate(std::move(c))); }
    Sequence& OnComplete(std::function<void()> c) { return Self(Tween::OnComplete(std::move(c))); }
    Sequence& OnKill(std::function<void()> c) { return Self(Tween::OnKill(std::move(c))); }

private:
    explicit Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}
    Sequence& Self(Tween&) { return *this; }
    bool Add(float at, const Tween& tween, bool join);
};
