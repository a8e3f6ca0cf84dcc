/*
 * Plays one named state at a time on its own clock and writes that state's look to the object's
 * scale, image and canvas group. SetTrigger and Play check the name and go through Enter, which
 * resets the clock and shows the first look at once. Tick then advances the clock, reports the end
 * of a state that does not loop and moves on to its `next` state.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

void Animator::AddState(AnimatorState state) {
    for (auto& s : states_)
        if (s.name == state.name) {
            // Replacing in place keeps the state's position, which matters because the first state
            // is the fallback start state.
            s = std::move(state);
            return;
        }
    states_.push_back(std::move(state));
}

bool Animator::HasState(const std::string& name) const {
    return FindState(name) != nullptr;
}

// The pointer leads into states_, so adding a state can leave it dangling; look it up again after
// anything that may add one.
const AnimatorState* Animator::FindState(const std::string& name) const {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::AddTransition(const std::string& trigger, const std::string& state) {
    transitions_[trigger] = state;
}

bool Animator::SetTrigger(const std::string& trigger) {
    std::string state = trigger;
    // A transition wins over a state that has the trigger's own name.
    if (auto it = transitions_.find(trigger); it != transitions_.end()) state = it->second;
    if (!HasState(state)) {
        Log::Warning("Animator on '{}': no state for the trigger '{}'", Name(), trigger);
        return false;
    }
    lastTrigger_ = trigger;
    Enter(state, 0);
    return true;
}

bool Animator::Play(const std::string& state, float normalizedTime) {
    if (!HasState(state)) {
        Log::Warning("Animator on '{}': no state '{}'", Name(), state);
        return false;
    }
    Enter(state, normalizedTime);
    return true;
}

void Animator::Enter(const std::string& state, float normalizedTime) {
    current_ = state;
    const AnimatorState* s = FindState(state);
    // Negative times start at 0. Play at 0.5 in a state of 0.4 s starts the clock at 0.2 s.
    time_ = s ? std::max(0.0f, normalizedTime) * s->length : 0;
    completed_ = false;
    // The frame a state is entered in does not count towards it.
    enteredFrame_ = Time::FrameCount();
    ApplyLook();
}

float Animator::NormalizedTime() const {
    const AnimatorState* s = FindState(current_);
    if (!s) return 0;
    // A state without length counts as finished, which also avoids dividing by zero.
    if (s->length <= 0) return 1;
    return time_ / s->length;
}

float Animator::CurrentStateLength() const {
    const AnimatorState* s = FindState(current_);
    return s ? s->length : 0;
}

void Animator::OnActivated() {
    // An animator enabled again keeps its state and clock and does not start over.
    if (!current_.empty()) return;
    std::string start = defaultState;
    if (start.empty() && !states_.empty()) start = states_.front().name;
    if (!start.empty() && HasState(start)) Enter(start, 0);
}

void Animator::Tick() {
    // States added after the animator was enabled: start in the default one now.
    if (current_.empty()) {
        OnActivated();
        return;
    }
    const AnimatorState* s = FindState(current_);
    if (!s || completed_ || Time::FrameCount() <= enteredFrame_) return;
    float dt = updateMode == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime()
                                                              : Time::DeltaTime();
    time_ += dt * speed;
    // The clock of a looping state runs on past the length, and ApplyLook wraps it. Such a state
    // raises no completion.
    if (s->loop) {
        ApplyLook();
        return;
    }
    // A state without length is a resting pose: it has nothing to complete.
    if (s->length <= 0) {
        completed_ = true;
        return;
    }
    if (time_ >= s->length) {
        time_ = s->length;
        ApplyLook();
        // Set before the callback, since a callback that enters a state clears the flag through
        // Enter, and setting it afterwards would freeze the new state.
        completed_ = true;
        // Both names are copied because the callback may add states and so move the storage `s`
        // points into. If it has moved to a different state, `next` is not followed.
        std::string done = current_;
        std::string next = s->next;
        onStateComplete.Invoke(done);
        if (!next.empty() && current_ == done && HasState(next)) Enter(next, 0);
        return;
    }
    ApplyLook();
}

void Animator::ApplyLook() {
    const AnimatorState* s = FindState(current_);
    if (!s) return;
    if (!s->sprite.empty())
        if (auto* image = GetComponent<Image>()) image->SetSprite(s->sprite);
    if (!s->animateScale && !s->animateAlpha) return;
    float t = s->length > 0 ? std::clamp(time_ / s->length, 0.0f, 1.0f) : 1;
    // A loop of 2 s with the clock at 5 s is halfway through its third lap, so t = 0.5.
    if (s->loop && s->length > 0) t = std::fmod(time_, s->length) / s->length;
    // An ease-out, as popups settle into place; a pulse swells and settles smoothly.
    float e = s->pingPong ? 0.5f - 0.5f * std::cos(t * 2 * 3.14159265f) : t * (2 - t);
    // At t = 0.5 the ease-out has reached 0.75 and a pulse has reached 1; at t = 1 the pulse is
    // back at 0, on the "from" values.
    if (s->animateScale)
        if (Transform* tr = GetTransform())
            tr->SetLocalScale(Vector3::Lerp(s->scaleFrom, s->scaleTo, e));
    if (s->animateAlpha)
        if (auto* g = GetComponent<CanvasGroup>())
            g->alpha = s->alphaFrom + (s->alphaTo - s->alphaFrom) * e;
}

namespace PopupAnimation {
void AddBigPopupStates(Animator* a) {
    if (!a) return;
    // Unscaled time lets popups open and close while game time stands still.
    a->updateMode = AnimatorUpdateMode::UnscaledTime;
    a->AddState({"Idle", 0, false, ""});
    AnimatorState open{"OnOpen", kBigOpenSeconds, false, ""};
    open.animateScale = true;
    open.scaleFrom = {0.85f, 0.85f, 1};
    open.animateAlpha = true;
    open.alphaFrom = 0;
    a->AddState(open);
    AnimatorState close{"OnClose", kBigCloseSeconds, false, ""};
    close.animateScale = true;
    close.scaleTo = {0.85f, 0.85f, 1};
    close.animateAlpha = true;
    close.alphaTo = 0;
    a->AddState(close);
    a->defaultState = "Idle";
}

void AddMiniPopupStates(Animator* a) {
    if (!a) return;
    a->updateMode = AnimatorUpdateMode::UnscaledTime;
    a->AddState({"Idle", 0, false, ""});
    AnimatorState open{"OnOpen", kMiniOpenSeconds, false, ""};
    open.animateScale = true;
    // Halfway through the opening, at 0.125 s, the scale is 0.6 + 0.4 x 0.75 = 0.9.
    open.scaleFrom = {0.6f, 0.6f, 1};
    a->AddState(open);
    AnimatorState close{"OnClose", kMiniCloseSeconds, false, ""};
    close.animateScale = true;
    close.scaleTo = {0.6f, 0.6f, 1};
    close.animateAlpha = true;
    close.alphaTo = 0;
    a->AddState(close);
    a->defaultState = "Idle";
}
}  // namespace PopupAnimation
