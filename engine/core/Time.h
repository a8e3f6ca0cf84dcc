// Frame time: game time (scaled), unscaled time and real time, advanced once per engine step.
#pragma once

#include <cstdint>

struct TimeState {
    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
    double gameTime = 0, unscaledTime = 0, realTime = 0;
    uint64_t frameCount = 0;
};

class Time {
public:
    // Seconds of game time of the current frame (real step times the time scale).
    static float DeltaTime() { return state_.deltaTime; }
    static float UnscaledDeltaTime() { return state_.unscaledDeltaTime; }
    static float TimeScale() { return state_.timeScale; }
    static void SetTimeScale(float scale) { state_.timeScale = scale < 0 ? 0 : scale; }
    // Game time since start, in seconds; stands still while the time scale is 0.
    static double GameTime() { return state_.gameTime; }
    static double UnscaledTime() { return state_.unscaledTime; }
    // Real seconds since start: the sum of the engine's real step durations.
    static double RealtimeSinceStartup() { return state_.realTime; }
    static uint64_t FrameCount() { return state_.frameCount; }

private:
    friend class Engine;
    static inline TimeState state_;
};
