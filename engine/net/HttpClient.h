// The engine's HTTP client: requests run on a worker thread, their results come back on the
// thread that calls DispatchCompleted (the main thread, once per frame).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/net/HttpMessage.h"

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    // Queues the request and returns at once with its id (never 0). `onDone` runs exactly once,
    // inside a later DispatchCompleted, unless the request is cancelled or the client shut down.
    static uint64_t Send(HttpRequest request, Callback onDone);
    // Aborts the request if it is still running; its callback never runs, even when its reply
    // has already arrived and waits for dispatch. Unknown or finished ids are ignored.
    static void Cancel(uint64_t id);
    // Runs the callbacks of the requests finished so far, on the calling thread. Callbacks may
    // send or cancel requests; requests they send are dispatched on a later call.
    static void DispatchCompleted();
    // Requests sent whose callback has neither run nor been cancelled.
    static size_t InFlight();
    // Stops the worker and joins it; running requests are aborted and pending callbacks dropped.
    // With a grace time, requests still running get up to that long to finish first (a report
    // sent just before quitting). A later Send starts a fresh worker.
    static void Shutdown(double graceSeconds = 0);
    // Blocks until the worker holds no request (finished ones may still await dispatch), or
    // until the time is up; returns whether it became idle. For tests only: frames never wait.
    static bool WaitIdleForTests(double seconds);
};
