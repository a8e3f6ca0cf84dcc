// Work handed to the main thread: any thread may post; the engine runs what was posted, in
// order, at the start of the next frame (with the network replies, before the behaviours tick).
#pragma once

#include <cstddef>
#include <functional>

class MainThreadQueue {
public:
    // Thread-safe. Work posted while the queue runs waits for the following frame, so a
    // continuation never runs inside the call that posted it.
    static void Post(std::function<void()> work);
    // Runs the work posted before this call; the engine calls it once per frame.
    static void RunPending();
    static size_t Pending();
    // Drops what is pending without running it; for an engine reset.
    static void Clear();
};
