// Fixed-step updates: behaviours that must advance by a constant amount of game time (moving
// colliders, beams) get FixedTick calls at a fixed step, as many per frame as the frame's game
// time holds, before the frame's Tick. Paused game time runs no steps.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

class FixedBehaviour : public Behaviour {
public:
    FixedBehaviour() = default;
    FixedBehaviour(const FixedBehaviour& other) : Behaviour(other) {}

protected:
    // One fixed step of FixedTime::FixedDeltaTime() seconds of game time.
    virtual void FixedTick() {}
    // Subclasses that override these call them first.
    void OnActivated() override;
    void OnDeactivated() override;

private:
    friend class FixedTime;
};

class FixedTime {
public:
    // The step, in seconds of game time (0.02 unless set).
    static float FixedDeltaTime();
    // Values of 0 or less, and values that are not numbers, are refused (false, logged).
    static bool SetFixedDeltaTime(float seconds);
    // The most game time one frame may turn into steps; the rest is dropped so that a long
    // frame does not snowball into ever more steps.
    static float MaximumDeltaTime();
    static bool SetMaximumDeltaTime(float seconds);
    // Steps run in the current (or last) frame, and since the engine started stepping them.
    static int StepsThisFrame();
    static uint64_t StepCount();
    // Game time that has not yet made a whole step.
    static double Pending();

private:
    friend class FixedBehaviour;
    static void Register(FixedBehaviour* behaviour);
    static void Unregister(FixedBehaviour* behaviour);
    static void RunSteps();
};
