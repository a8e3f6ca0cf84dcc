// The frame loop: one Step is one frame of a given real duration. Backends (headless, window)
// call Step; tests call it directly, so every run is deterministic.
#pragma once

#include <cstdint>
#include <functional>

enum class FramePhase {
    BeforeTick,  // input, network replies
    AfterTick,   // tweens and other per-frame systems, after the behaviours and routines
    EndOfFrame,  // drawing, after deferred destruction
};

class Engine {
public:
    // One frame: advances time by `realSeconds` (game time by that times the time scale), runs
    // first-frame hooks, Tick, due routines and timers, the phase hooks, then deferred
    // destruction and pending scene loads.
    static void Step(double realSeconds);
    // Runs `frames` steps of `realSeconds` each.
    static void Run(int frames, double realSeconds);
    static bool InFrame();

    static uint64_t AddFrameHook(FramePhase phase, std::function<void()> hook);
    static void RemoveFrameHook(uint64_t id);

    static void SendAppPause(bool paused);
    // Calls the quit hooks once and marks the app as quitting.
    static void Quit();
    static bool IsQuitting();

    // Destroys every scene, routine, timer and hook and resets time; for tests.
    static void Reset();
};
