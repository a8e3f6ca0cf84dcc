// The frame driver without a window: fixed steps of real time, so that runs are deterministic.
// Input comes from Input's Simulate calls; nothing is drawn.
#pragma once

class HeadlessDriver {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // Runs whole frames of `frameSeconds` until `seconds` have passed or the engine quits;
    // returns the number of frames run.
    static long Run(double seconds, double frameSeconds = kFrameSeconds);
    // Runs `frames` frames (fewer when the engine quits).
    static long RunFrames(long frames, double frameSeconds = kFrameSeconds);
};
