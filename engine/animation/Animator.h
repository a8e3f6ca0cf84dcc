// A stand-in for an animation state machine: named states with lengths, triggers that move to
// a state, the current state and its normalized time, on game time or unscaled time. A state
// can also ease the object's scale and its canvas group's alpha, so that the window shows
// something while it plays.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/events/Action.h"
#include "engine/math/Vector.h"

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorState {
    AnimatorState() = default;
    AnimatorState(std::string name_, float length_, bool loop_ = false, std::string next_ = {})
        : name(std::move(name_)), length(length_), loop(loop_), next(std::move(next_)) {}

    std::string name;
    float length = 0;
    bool loop = false;
    // Where a state that does not loop goes when it ends (stays put when empty).
    std::string next;
    bool animateScale = false;
    Vector3 scaleFrom{1, 1, 1}, scaleTo{1, 1, 1};
    bool animateAlpha = false;
    float alphaFrom = 1, alphaTo = 1;
    // A looping state that goes there and back each loop (a pulse) instead of starting over.
    bool pingPong = false;
    // The picture the object's image shows while in this state (kept when empty).
    std::string sprite;
};

class Animator : public Behaviour {
public:
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    float speed = 1;
    // The state entered when the animator is first enabled (the first state added when empty).
    std::string defaultState;
    // Raised with a state's name when a state that does not loop reaches its end.
    Action<const std::string&> onStateComplete;

    void AddState(AnimatorState state);
    bool HasState(const std::string& name) const;
    const std::vector<AnimatorState>& States() const { return states_; }
    const AnimatorState* FindState(const std::string& name) const;
    // A trigger that moves to a state; a trigger named like a state needs no transition.
    void AddTransition(const std::string& trigger, const std::string& state);

    // Moves to the trigger's state from its start. False (logged) for an unknown trigger.
    bool SetTrigger(const std::string& trigger);
    // Moves to a state directly, at a normalized time.
    bool Play(const std::string& state, float normalizedTime = 0);
    const std::string& CurrentStateName() const { return current_; }
    bool IsInState(const std::string& name) const { return current_ == name; }
    // 0 at the start of the state, 1 at its end (more than 1 for a looping state after a lap).
    float NormalizedTime() const;
    float CurrentStateLength() const;
    // The last trigger fired (tests and diagnostics).
    const std::string& LastTrigger() const { return lastTrigger_; }

protected:
    void OnActivated() override;
    void Tick() override;

private:
    void Enter(const std::string& state, float normalizedTime);
    void ApplyLook();

    std::vector<AnimatorState> states_;
    std::map<std::string, std::string> transitions_;
    std::string current_;
    std::string lastTrigger_;
    float time_ = 0;
    uint64_t enteredFrame_ = 0;
    bool completed_ = false;
};

// The states the game's popups play: big popups open in 0.583 s and close in 0.317 s, mini
// popups close in 0.383 s.
namespace PopupAnimation {
constexpr float kBigOpenSeconds = 0.583f;
constexpr float kBigCloseSeconds = 0.317f;
constexpr float kMiniOpenSeconds = 0.25f;
constexpr float kMiniCloseSeconds = 0.383f;
// "Idle", "OnOpen" and "OnClose" (scale and alpha), on unscaled time.
void AddBigPopupStates(Animator* animator);
void AddMiniPopupStates(Animator* animator);
}  // namespace PopupAnimation
