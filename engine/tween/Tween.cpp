/*
 * Runs tweens and sequences from one shared list of root cores, which Update advances from a frame
 * hook. A factory builds a core through NewCore, which lists it at once, and returns a handle
 * whose setters edit that core before its first update in a later frame. Update passes the elapsed
 * time to Goto, which captures the start value on first use, works out loop and progress, and
 * writes the new value. For a sequence, Goto hands over to SeqGoto, which calls Goto on the
 * children. Killing only marks a core; Update later takes it off the list.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/SessionHook.h"
#include "engine/log/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

// Durations add up in floats: a tween whose end is a hair away has reached it.
constexpr double kEndSlack = 1e-5;

// One entry of a sequence: a tween, or a callback when `tween` is null. `done` and `fired` are
// cleared when a loop restarts, but `started` stays set.
struct TweenChild {
    double at = 0;
    std::shared_ptr<TweenCore> tween;
    std::function<void()> callback;
    bool started = false;
    bool done = false;
    bool fired = false;
};

struct TweenCore {
    bool sequence = false;
    // Set once a sequence owns the tween. Update then leaves it alone, so its time comes from the
    // sequence, and its own `paused` and `unscaled` flags no longer count.
    bool nested = false;
    bool killed = false;
    bool started = false;
    bool paused = false;
    bool completed = false;
    float duration = 0;
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    float overshoot = 1.70158f;
    float period = 0;
    bool unscaled = false;
    bool relative = false;
    // What KillOf finds the tween by, and what must be alive for it to run.
    const void* targetKey = nullptr;
    // Holds the object's control block, not the object: the block's `target` turns null when the
    // object is gone. Without a guard the tween runs regardless of any object.
    std::shared_ptr<ObjectControl> guard;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    // A tweener reads its start value when it starts and writes eased values after.
    std::function<void(const TweenCore&)> capture;
    // Gets both values because punches shape their own curve from `raw` and ignore the ease.
    std::function<void(float eased, float raw)> apply;
    std::vector<TweenChild> children;
    // Where the last added tween begins, its delay included; Join starts its tween there.
    double lastStart = 0;
    // Seconds since the first update, delay included. Only Update adds to it, so it does not move
    // for a nested tween.
    double elapsed = 0;
    uint64_t createdFrame = 0;
    // Also serves as Goto's cursor: it tells which loop ends still have to be played and reported.
    int completedLoops = 0;

    // Length of the loops together, without the delay. An endless tween gives infinity, so the end
    // test in Goto cannot succeed for it.
    double Total() const {
        if (loops < 0) return std::numeric_limits<double>::infinity();
        return static_cast<double>(duration) * std::max(1, loops);
    }
    bool GuardOk() const { return !guard || guard->target != nullptr; }
};

Tween WrapTweenCore(std::shared_ptr<TweenCore> core) {
    return Tween(std::move(core));
}

namespace {
struct Manager {
    std::vector<std::shared_ptr<TweenCore>> roots;
};

// Declared early because the hook's callback below calls it.
void Update();

Manager& M() {
    static Manager m;
    return m;
}

// The second callback empties the list outright, so tweens dropped that way do not run their
// onKill.
SessionHook& Hook() {
    static SessionHook hook(
        FramePhase::AfterTick, [] { Update(); }, [] { M().roots.clear(); });
    return hook;
}

// The way in for the public calls: it makes sure the hook is in place before the list is used.
// Update and the hook's own callbacks use M() directly.
Manager& Live() {
    Hook().Ensure();
    return M();
}

// A RectTransform's tweens are its object's Transform's: both move the same thing.
const void* KeyOf(const Object* o) {
    if (auto* rt = dynamic_cast<const RectTransform*>(o)) return rt->GetTransform();
    return o;
}

void RunKill(TweenCore& c) {
    if (c.killed) return;
    // Marked before the callback runs, so an onKill that kills the same tween again returns at
    // once and runs only once.
    c.killed = true;
    if (c.onKill) {
        // Runs a copy, since the callback may assign a new onKill while it is executing.
        auto call = c.onKill;
        call();
    }
}

// Calls one of the tween's callbacks; false when the call killed it.
bool Fire(TweenCore& c, const std::function<void()>& call) {
    if (call) {
        auto copy = call;
        copy();
    }
    return !c.killed;
}

bool Goto(TweenCore& c, double local);

// Readies the children for another Restart loop, nested sequences included. Their cores stay
// `started`, so the start values captured in the first loop are reused and onStart does not run
// again.
void ResetChildren(TweenCore& c) {
    for (auto& ch : c.children) {
        ch.done = ch.fired = false;
        if (ch.tween) {
            ch.tween->completed = false;
            ch.tween->completedLoops = 0;
            ResetChildren(*ch.tween);
        }
    }
}

// Plays a sequence's timeline at `p` seconds of its current loop.
void SeqGoto(TweenCore& seq, double p, bool forward) {
    // Goes in list order, not time order. When one frame passes several entries, an earlier one
    // writes its end value before a later one captures its start.
    for (size_t i = 0; i < seq.children.size(); ++i) {
        if (seq.killed) return;
        TweenChild& ch = seq.children[i];
        if (!ch.tween) {
            // Callbacks fire only while playing forward, once until ResetChildren clears `fired`.
            // A yoyo sequence does not clear it, so its callbacks run in the first loop only.
            if (forward && !ch.fired && p >= ch.at) {
                ch.fired = true;
                auto call = ch.callback;
                if (call) call();
            }
            continue;
        }
        // This copy keeps the child alive through Goto, whose callbacks may change the list that
        // `ch` points into.
        std::shared_ptr<TweenCore> child = ch.tween;
        if (child->killed) continue;
        if (!ch.started) {
            // Not touched before its time, so it captures the value found at that moment, such as
            // the one an earlier child has just left.
            if (p < ch.at) continue;
            ch.started = true;
        }
        // The child's delay is already part of `at`, so local time starts at zero here.
        double local = std::max(0.0, p - ch.at);
        double total = child->Total();
        // A finished child is left alone going forward; otherwise it would rewrite its end value
        // and call onUpdate on each frame. Going backward it has to be visited again to rewind.
        if (forward && ch.done && local + kEndSlack >= total) continue;
        if (!child->GuardOk()) continue;
        bool finished = Goto(*child, std::min(local, total));
        // Goto may have run callbacks that changed the list: find the entry again.
        if (i < seq.children.size() && seq.children[i].tween == child)
            seq.children[i].done = finished;
    }
}

// Brings a tween to `local` seconds after its start (delay excluded); true once it finished.
bool Goto(TweenCore& c, double local) {
    if (!c.started) {
        c.started = true;
        // Runs before onStart and once per tween. The callers have checked the guard, so the
        // getter still has its target.
        if (c.capture) c.capture(c);
        // True here means that there is nothing left to play: the callback killed the tween.
        if (!Fire(c, c.onStart)) return true;
    }
    double total = c.Total();
    // Loops of nothing would never end: a tween without duration finishes at once.
    bool finished = c.duration <= 0 || local + kEndSlack >= total;
    int loopIndex;
    double t;
    if (finished) {
        // The end belongs to the last loop, not to one after it: with 3 loops, index 2 at t = 1.
        loopIndex = c.loops < 0 ? 0 : std::max(0, c.loops - 1);
        t = 1;
    } else {
        // With a duration of 1 and local time 2.25, this gives loop 2 at t = 0.25.
        loopIndex = static_cast<int>(std::floor(local / c.duration));
        t = (local - loopIndex * static_cast<double>(c.duration)) / c.duration;
    }
    // A long frame can cross several loop ends. Each is played and reported in turn, so no step
    // callback is lost and a sequence's children reach the end of the loop.
    while (c.completedLoops < loopIndex) {
        bool fwd = !(c.loopType == LoopType::Yoyo && c.completedLoops % 2 == 1);
        if (c.sequence) {
            // Odd yoyo loops run backward, so they end at time 0 of the sequence.
            SeqGoto(c, fwd ? c.duration : 0, fwd);
            if (c.killed) return true;
            if (c.loopType == LoopType::Restart) ResetChildren(c);
        }
        c.completedLoops++;
        if (!Fire(c, c.onStepComplete)) return true;
    }
    // A yoyo tween with 2 loops finishes in loop 1, a backward one, so raw is 0 and it ends on its
    // start value.
    bool forward = !(c.loopType == LoopType::Yoyo && loopIndex % 2 == 1);
    if (c.sequence) {
        SeqGoto(c, forward ? t * c.duration : (1 - t) * c.duration, forward);
        if (c.killed) return true;
    } else if (c.apply && c.GuardOk()) {
        float raw = static_cast<float>(forward ? t : 1 - t);
        c.apply(Evaluate(c.ease, raw, c.overshoot, c.period), raw);
    }
    if (!Fire(c, c.onUpdate)) return true;
    // `completed` keeps the completion callbacks from running again when a yoyo sequence revisits
    // a child at its end.
    if (finished && !c.completed) {
        c.completed = true;
        c.completedLoops = std::max(c.completedLoops, c.loops);
        if (!Fire(c, c.onStepComplete)) return true;
        if (!Fire(c, c.onComplete)) return true;
    }
    return finished;
}

// Jumps to the end (an endless tween ends its current loop) and runs the completion.
void CompleteNow(TweenCore& c) {
    if (c.killed || c.completed) return;
    if (!c.GuardOk()) return;
    // Makes the total finite: after 3 completed loops the tween gets 4, so it ends with the loop
    // now playing.
    if (c.loops < 0) c.loops = c.completedLoops + 1;
    Goto(c, c.Total());
}

void Update() {
    uint64_t frame = Time::FrameCount();
    // Works on a copy because callbacks may start tweens, which would invalidate iteration over
    // the live list. The copy also keeps the cores alive during the pass.
    auto roots = M().roots;
    for (auto& c : roots) {
        if (c->killed || c->nested || c->paused) continue;
        // A tween waits for a frame after the one that created it. This leaves time to chain
        // setters or put it into a sequence before it starts.
        if (c->createdFrame >= frame) continue;
        if (!c->GuardOk()) {
            // The target is gone: stop quietly, touching nothing.
            c->killed = true;
            continue;
        }
        double dt = c->unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        c->elapsed += dt;
        if (c->elapsed < c->delay) continue;
        // If a callback already killed the tween, Goto also returns true and RunKill does nothing
        // more.
        if (Goto(*c, c->elapsed - c->delay)) RunKill(*c);
    }
    // Sweeps the live list, not the copy, so tweens started during this pass stay. Until this
    // sweep killed and nested cores remain listed, which is why the other loops over the list test
    // both flags.
    auto& list = M().roots;
    list.erase(
        std::remove_if(list.begin(), list.end(), [](auto& c) { return c->killed || c->nested; }),
        list.end());
}

// `target` sets what KillOf matches, `guard` whose life the tween depends on. The list holds the
// core from here on, so the tween runs even if the caller drops the handle.
std::shared_ptr<TweenCore> NewCore(float duration, const Object* target, const Object* guard) {
    auto c = std::make_shared<TweenCore>();
    c->duration = std::max(0.0f, duration);
    c->targetKey = target ? KeyOf(target) : nullptr;
    if (guard) c->guard = guard->Control();
    c->createdFrame = Time::FrameCount();
    Live().roots.push_back(c);
    return c;
}

template <class V>
V LerpValue(V a, V b, float t) {
    // Not clamped, so back and elastic eases can pass beyond the end: from 0 to 10 at 1.1 gives
    // 11.
    return a + (b - a) * t;
}
template <>
Color LerpValue(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}
template <class V>
V Add(V a, V b) {
    return a + b;
}
template <>
Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

// A tween of a value read by `get` and written by `set`.
template <class V, class Get, class Set>
Tween Make(const Object* target, V to, float duration, Get get, Set set) {
    auto c = NewCore(duration, target, target);
    struct Span {
        V from{}, to{};
    };
    // Shared, because capture fills the span in and apply reads it later from a separate closure.
    auto span = std::make_shared<Span>();
    span->to = to;
    V end = to;
    c->capture = [span, end, get](const TweenCore& core) {
        span->from = get();
        // The flag is read at the start, so SetRelative works on a tween already created. From 3
        // with `to` 2, a relative tween ends at 5, an absolute one at 2.
        span->to = core.relative ? Add(span->from, end) : end;
    };
    c->apply = [span, set](float e, float) { set(LerpValue(span->from, span->to, e)); };
    return WrapTweenCore(c);
}

// Swings out and back with a decaying amplitude; 0 at both ends.
float PunchCurve(float t, int vibrato, float duration, float elasticity) {
    if (t <= 0 || t >= 1) return 0;
    // A vibrato of 10 over 0.5 seconds gives 10 half swings, which is 5 full ones. At least one
    // remains for tiny values.
    int halfSwings = std::max(1, static_cast<int>(std::lround(vibrato * duration * 2)));
    float s = std::sin(t * 3.14159265f * halfSwings);
    // Elasticity scales only the swings opposite to the punch: 0 removes them, 1 leaves them at
    // full size.
    if (s < 0) s *= std::clamp(elasticity, 0.0f, 1.0f);
    return s * (1 - t);
}

// Adds the punch curve to the value found at the start. The curve is 0 at the end, so the value
// finishes exactly where it began. SetEase and SetRelative have no effect here.
template <class V, class Get, class Set>
Tween MakePunch(const Object* target, V punch, float duration, int vibrato, float elasticity,
                Get get, Set set) {
    auto c = NewCore(duration, target, target);
    auto from = std::make_shared<V>();
    c->capture = [from, get](const TweenCore&) { *from = get(); };
    c->apply = [from, punch, duration, vibrato, elasticity, set](float, float raw) {
        set(*from + punch * PunchCurve(raw, vibrato, duration, elasticity));
    };
    return WrapTweenCore(c);
}
}  // namespace

Tween::Tween(std::shared_ptr<TweenCore> core) : core_(core) {}

Tween Tween::Move(Transform* t, Vector3 to, float d) {
    // Without a target there is no tween, just an empty handle; the setters skip their work when
    // Core() gives nothing.
    if (!t) return {};
    return Make(
        t, to, d, [t] { return t->Position(); }, [t](Vector3 v) { t->SetPosition(v); });
}
Tween Tween::MoveX(Transform* t, float to, float d) {
    if (!t) return {};
    return Make(
        t, to, d, [t] { return t->Position().x; },
        [t](float x) {
            // Reads the position afresh and replaces one axis, so a MoveY or other code can change
            // the rest at the same time.
            Vector3 p = t->Position();
            t->SetPosition({x, p.y, p.z});
        });
}
Tween Tween::MoveY(Transform* t, float to, float d) {
    if (!t) return {};
    return Make(
        t, to, d, [t] { return t->Position().y; },
        [t](float y) {
            Vector3 p = t->Position();
            t->SetPosition({p.x, y, p.z});
        });
}
Tween Tween::LocalMove(Transform* t, Vector3 to, float d) {
    if (!t) return {};
    return Make(
        t, to, d, [t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); });
}
Tween Tween::LocalMoveX(Transform* t, float to, float d) {
    if (!t) return {};
    return Make(
        t, to, d, [t] { return t->LocalPosition().x; },
        [t](float x) {
            Vector3 p = t->LocalPosition();
            t->SetLocalPosition({x, p.y, p.z});
        });
}
Tween Tween::LocalMoveY(Transform* t, float to, float d) {
    if (!t) return {};
    return Make(
        t, to, d, [t] { return t->LocalPosition().y; },
        [t](float y) {
            Vector3 p = t->LocalPosition();
            t->SetLocalPosition({p.x, y, p.z});
        });
}
Tween Tween::AnchorPos(RectTransform* r, Vector2 to, float d) {
    if (!r) return {};
    return Make(
        r, to, d, [r] { return r->AnchoredPosition(); },
        [r](Vector2 v) { r->SetAnchoredPosition(v); });
}
Tween Tween::AnchorPosX(RectTransform* r, float to, float d) {
    if (!r) return {};
    return Make(
        r, to, d, [r] { return r->AnchoredPosition().x; },
        [r](float x) { r->SetAnchoredPositionX(x); });
}
Tween Tween::AnchorPosY(RectTransform* r, float to, float d) {
    if (!r) return {};
    return Make(
        r, to, d, [r] { return r->AnchoredPosition().y; },
        [r](float y) { r->SetAnchoredPositionY(y); });
}
Tween Tween::SizeDelta(RectTransform* r, Vector2 to, float d) {
    if (!r) return {};
    return Make(
        r, to, d, [r] { return r->sizeDelta; }, [r](Vector2 v) { r->sizeDelta = v; });
}
Tween Tween::AnchorMin(RectTransform* r, Vector2 to, float d) {
    if (!r) return {};
    return Make(
        r, to, d, [r] { return r->anchorMin; }, [r](Vector2 v) { r->anchorMin = v; });
}
Tween Tween::AnchorMax(RectTransform* r, Vector2 to, float d) {
    if (!r) return {};
    return Make(
        r, to, d, [r] { return r->anchorMax; }, [r](Vector2 v) { r->anchorMax = v; });
}
Tween Tween::Scale(Transform* t, Vector3 to, float d) {
    if (!t) return {};
    return Make(
        t, to, d, [t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); });
}
Tween Tween::Scale(Transform* t, float to, float d) {
    return Scale(t, Vector3{to, to, to}, d);
}
Tween Tween::LocalRotate(Transform* t, float degrees, float d) {
    if (!t) return {};
    return Make(
        t, degrees, d, [t] { return t->LocalRotation(); },
        [t](float v) { t->SetLocalRotation(v); });
}
Tween Tween::PunchScale(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    if (!t) return {};
    return MakePunch(
        t, punch, d, vibrato, elasticity, [t] { return t->LocalScale(); },
        [t](Vector3 v) { t->SetLocalScale(v); });
}
Tween Tween::PunchPosition(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    if (!t) return {};
    return MakePunch(
        t, punch, d, vibrato, elasticity, [t] { return t->LocalPosition(); },
        [t](Vector3 v) { t->SetLocalPosition(v); });
}
Tween Tween::PunchAnchorPos(RectTransform* r, Vector2 punch, float d, int vibrato,
                            float elasticity) {
    if (!r) return {};
    return MakePunch(
        r, punch, d, vibrato, elasticity, [r] { return r->AnchoredPosition(); },
        [r](Vector2 v) { r->SetAnchoredPosition(v); });
}
Tween Tween::Fade(CanvasGroup* g, float to, float d) {
    if (!g) return {};
    return Make(
        g, to, d, [g] { return g->alpha; }, [g](float a) { g->alpha = a; });
}
Tween Tween::Fade(Graphic* g, float to, float d) {
    if (!g) return {};
    // Touches only the alpha, whereas ToColor writes the whole color, alpha included. When both
    // run on one graphic, the later one in the list decides the alpha.
    return Make(
        g, to, d, [g] { return g->color.a; }, [g](float a) { g->color.a = a; });
}
Tween Tween::ToColor(Graphic* g, Color to, float d) {
    if (!g) return {};
    return Make(
        g, to, d, [g] { return g->color; }, [g](Color c) { g->color = c; });
}
Tween Tween::FillAmount(Image* i, float to, float d) {
    if (!i) return {};
    // Only the target is limited to 0..1. An ease that overshoots can still hand SetFillAmount a
    // value outside that range.
    return Make(
        i, std::clamp(to, 0.0f, 1.0f), d, [i] { return i->fillAmount; },
        [i](float v) { i->SetFillAmount(v); });
}
Tween Tween::SliderValue(Slider* s, float to, float d) {
    if (!s) return {};
    return Make(
        s, to, d, [s] { return s->Value(); }, [s](float v) { s->SetValue(v); });
}

// Has no target, so KillOf cannot find it and no object's death stops it. Use SetTarget when the
// setter touches an object. SetRelative has no effect, as both ends are fixed here.
Tween Tween::Float(float from, float to, float d, std::function<void(float)> setter) {
    auto c = NewCore(d, nullptr, nullptr);
    c->apply = [from, to, setter](float e, float) {
        if (setter) setter(from + (to - from) * e);
    };
    return Tween(c);
}

Tween Tween::Int(int from, int to, float d, std::function<void(int)> setter) {
    auto c = NewCore(d, nullptr, nullptr);
    c->apply = [from, to, setter](float e, float) {
        if (setter)
            setter(static_cast<int>(std::lround(from + (to - from) * static_cast<double>(e))));
    };
    return Tween(c);
}

// Like Make, but for plain functions: the getter is read when the tween starts, not now. It has no
// guard, so whatever the functions capture must outlive the tween unless SetTarget ties it to an
// object.
Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float to,
                float d) {
    if (!getter || !setter) return {};
    auto c = NewCore(d, nullptr, nullptr);
    auto from = std::make_shared<float>(0.0f);
    auto end = std::make_shared<float>(to);
    c->capture = [from, end, to, getter](const TweenCore& core) {
        *from = getter();
        *end = core.relative ? *from + to : to;
    };
    c->apply = [from, end, setter](float e, float) { setter(*from + (*end - *from) * e); };
    return Tween(c);
}

Tween Tween::DelayedCall(float delay, std::function<void()> call, bool ignoreTimeScale) {
    // With no duration the tween finishes in the first update past its delay. Even a delay of 0
    // waits for a later frame instead of calling at once.
    auto c = NewCore(0, nullptr, nullptr);
    c->delay = std::max(0.0f, delay);
    c->unscaled = ignoreTimeScale;
    // Uses the onComplete slot, so calling OnComplete on the returned handle replaces the call.
    c->onComplete = std::move(call);
    return Tween(c);
}

// Affects single tweens only. A sequence plays its timeline linearly, and its children use their
// own eases.
Tween& Tween::SetEase(Ease ease, float overshoot, float period) {
    if (auto c = Core()) {
        c->ease = ease;
        c->overshoot = overshoot;
        c->period = period;
    }
    return *this;
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (auto c = Core()) c->unscaled = ignoreTimeScale;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (auto c = Core()) c->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto c = Core()) {
        // Any negative count means endless; 0 becomes 1.
        c->loops = loops < 0 ? -1 : std::max(1, loops);
        c->loopType = type;
    }
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    if (auto c = Core()) c->relative = relative;
    return *this;
}
Tween& Tween::SetTarget(const Object* target) {
    if (auto c = Core()) {
        c->targetKey = target ? KeyOf(target) : nullptr;
        // Tied to the target's life as well: a delayed call on a popup dies with the popup.
        if (target) c->guard = target->Control();
    }
    return *this;
}
// Like the other callback setters, it holds one function, so a second call replaces the first. Set
// after the tween has started, it will not run.
Tween& Tween::OnStart(std::function<void()> call) {
    if (auto c = Core()) c->onStart = std::move(call);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> call) {
    if (auto c = Core()) c->onUpdate = std::move(call);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> call) {
    if (auto c = Core()) c->onStepComplete = std::move(call);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> call) {
    if (auto c = Core()) c->onComplete = std::move(call);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> call) {
    if (auto c = Core()) c->onKill = std::move(call);
    return *this;
}

// Stops the tween where it stands, or with `complete` jumps to its end first, so onComplete runs
// before onKill.
void Tween::Kill(bool complete) {
    auto c = Core();
    if (!c || c->killed) return;
    if (c->nested) {
        Log::Warning("Tween: a tween inside a sequence is killed with its sequence");
        return;
    }
    if (complete) CompleteNow(*c);
    RunKill(*c);
}

// Freezes the delay as well, since Update skips a paused tween before adding time. It can still be
// killed or completed.
void Tween::Pause() {
    if (auto c = Core()) c->paused = true;
}
void Tween::Play() {
    if (auto c = Core()) c->paused = false;
}
bool Tween::IsActive() const {
    auto c = Core();
    return c && !c->killed;
}
bool Tween::IsPlaying() const {
    auto c = Core();
    // True during the delay too. Inside onComplete it is already false while IsActive is still
    // true, because the kill comes afterwards.
    return c && !c->killed && !c->paused && !c->completed;
}
float Tween::Duration(bool includeLoops) const {
    auto c = Core();
    if (!c) return 0;
    // An endless tween reports one loop, not infinity. The delay is not counted in any case.
    if (!includeLoops || c->loops < 0) return c->duration;
    return static_cast<float>(c->Total());
}
float Tween::Elapsed() const {
    auto c = Core();
    return c ? static_cast<float>(std::max(0.0, c->elapsed - c->delay)) : 0;
}
int Tween::CompletedLoops() const {
    auto c = Core();
    return c ? c->completedLoops : 0;
}

// Matches a tween's own key, so children inside a sequence are passed over. The sequence itself is
// found only if SetTarget gave it this target. `target` must still be a live object, because KeyOf
// inspects its type.
int Tween::KillOf(const Object* target, bool complete) {
    if (!target) return 0;
    const void* key = KeyOf(target);
    int n = 0;
    // Runs over a copy, so tweens that the callbacks start for the same target survive this call.
    auto roots = Live().roots;
    for (auto& c : roots) {
        if (c->killed || c->nested || c->targetKey != key) continue;
        if (complete) CompleteNow(*c);
        RunKill(*c);
        ++n;
    }
    return n;
}

// Paused and delayed tweens count. The guard is tested because a tween whose target has died stays
// listed until an update removes it.
bool Tween::IsTweening(const Object* target) {
    if (!target) return false;
    const void* key = KeyOf(target);
    for (auto& c : Live().roots)
        if (!c->killed && !c->nested && c->targetKey == key && c->GuardOk()) return true;
    return false;
}

int Tween::KillAll(bool complete) {
    int n = 0;
    auto roots = Live().roots;
    for (auto& c : roots) {
        if (c->killed || c->nested) continue;
        if (complete) CompleteNow(*c);
        RunKill(*c);
        ++n;
    }
    return n;
}

// A sequence counts as one, whatever it holds, and paused tweens are included.
int Tween::ActiveCount() {
    int n = 0;
    for (auto& c : Live().roots)
        if (!c->killed && !c->nested) ++n;
    return n;
}

Sequence Sequence::Create() {
    // Starts empty and grows as entries are added. Fill it in the frame that creates it: a later
    // update starts it, and after that it takes no more entries.
    auto c = NewCore(0, nullptr, nullptr);
    c->sequence = true;
    return Sequence(c);
}

bool Sequence::Add(float at, const Tween& tween, bool join) {
    auto seq = Core();
    auto child = tween.Core();
    if (!seq || !child) return false;
    if (seq->started) {
        Log::Warning("Tween: a sequence that has started cannot take more tweens");
        return false;
    }
    // A started tween has already captured its start value, and one core cannot follow two
    // timelines.
    if (child == seq || child->nested || child->started) {
        Log::Warning("Tween: that tween cannot join a sequence (it is nested or has started)");
        return false;
    }
    if (child->loops < 0) child->loops = 1;  // an endless tween would hold the sequence forever
    child->nested = true;
    // Takes in the child's delay. With `at` 2, a delay of 0.5 and two loops of 1 second, the child
    // starts at 2.5 and the sequence lasts at least 4.5.
    double start = (join ? seq->lastStart : at) + child->delay;
    seq->children.push_back({start, child, {}});
    seq->lastStart = start;
    // Worked out once, so set the child's delay and loops before adding it; later changes do not
    // move its slot or lengthen the sequence.
    seq->duration = std::max(seq->duration, static_cast<float>(start + child->Total()));
    return true;
}

Sequence& Sequence::Append(const Tween& tween) {
    if (auto seq = Core()) Add(seq->duration, tween, false);
    return *this;
}
Sequence& Sequence::Join(const Tween& tween) {
    // Starts with the last added tween. Intervals and callbacks in between do not move that point.
    Add(0, tween, true);
    return *this;
}
Sequence& Sequence::Insert(float at, const Tween& tween) {
    Add(std::max(0.0f, at), tween, false);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    // Only moves the end, where the next Append goes. A trailing interval therefore delays the
    // completion or the next loop.
    if (auto seq = Core(); seq && !seq->started) seq->duration += std::max(0.0f, seconds);
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> call) {
    if (auto seq = Core()) InsertCallback(seq->duration, std::move(call));
    return *this;
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> call) {
    auto seq = Core();
    if (!seq || seq->started) return *this;
    TweenChild ch;
    ch.at = std::max(0.0f, at);
    ch.callback = std::move(call);
    // Stretches the sequence to reach the callback. One placed exactly at the end still fires,
    // since the last step plays the full duration.
    seq->duration = std::max(seq->duration, static_cast<float>(ch.at));
    seq->children.push_back(std::move(ch));
    return *this;
}
