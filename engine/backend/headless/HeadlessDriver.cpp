/*
 * Steps the engine a set number of frames with a fixed delta, ending early once it is quitting.
 */
#include "engine/backend/headless/HeadlessDriver.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Canvas.h"

long HeadlessDriver::RunFrames(long frames, double frameSeconds) {
    // A headless screen is the virtual canvas itself.
    CanvasScaler::SetScreenSize(static_cast<int>(RectTransform::kCanvasWidth),
                                static_cast<int>(RectTransform::kCanvasHeight));
    EventSystem::Ensure();
    long run = 0;
    for (; run < frames && !Engine::IsQuitting(); ++run) Engine::Step(frameSeconds);
    return run;
}

long HeadlessDriver::Run(double seconds, double frameSeconds) {
    // Written as negations so that NaN is refused too.
    if (!(frameSeconds > 0) || !(seconds > 0)) return 0;
    // Rounds to the nearest frame: 0.99 s at 1/60 s is 59.4, so 59 frames.
    return RunFrames(static_cast<long>(std::llround(seconds / frameSeconds)), frameSeconds);
}
