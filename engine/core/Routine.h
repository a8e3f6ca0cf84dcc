// Routines: C++20 coroutines owned by a behaviour that resume on later frames.
//
// A routine is a member function returning `Routine`, started with Behaviour::StartRoutine:
//     Routine Countdown() { while (left > 0) { co_await WaitForSeconds(1); --left; } }
// It runs at once up to its first wait, then resumes after the behaviours' Tick of the frame
// in which its wait is over. It stops when its owner is disabled or destroyed. Do not make a
// routine from a lambda with captures: the lambda dies before the routine resumes.
//
// g++ 12 destroys some temporaries of a `co_await` expression twice. Keep the expression free
// of temporaries that own memory (a lambda capturing a string, a std::function): name the
// awaiter first, `auto wait = WaitUntil([this, name] { ... }); co_await wait;`.
#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

class Behaviour;
struct RoutineState;

// Weak handle of a running routine; empty once it has finished or been stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    void Reset() { state_.reset(); }
    const std::weak_ptr<RoutineState>& State() const { return state_; }

private:
    std::weak_ptr<RoutineState> state_;
};

struct WaitNextFrame {};
struct WaitGameTime {
    double until;
};
struct WaitRealTime {
    double until;
};
struct WaitCondition {
    std::function<bool()> done;
};
struct WaitRoutine {
    RoutineHandle child;
};
using RoutineWait =
    std::variant<WaitNextFrame, WaitGameTime, WaitRealTime, WaitCondition, WaitRoutine>;

class Routine {
public:
    struct promise_type {
        RoutineWait wait = WaitNextFrame{};
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the scheduler.
    std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

private:
    std::coroutine_handle<promise_type> handle_;
};

// Awaitables. Every wait lasts at least until the next frame.
template <class W>
struct RoutineAwaiter {
    W wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) { h.promise().wait = wait; }
    void await_resume() const noexcept {}
};

RoutineAwaiter<WaitNextFrame> NextFrame();
// Seconds of game time: stands still while the time scale is 0.
RoutineAwaiter<WaitGameTime> WaitForSeconds(double seconds);
// Seconds of real time, whatever the time scale.
RoutineAwaiter<WaitRealTime> WaitForSecondsRealtime(double seconds);
RoutineAwaiter<WaitCondition> WaitUntil(std::function<bool()> condition);
RoutineAwaiter<WaitCondition> WaitWhile(std::function<bool()> condition);
// Waits until the condition holds or `unscaledSeconds` of unscaled time have passed, whichever
// comes first; a paused game (time scale 0) still reaches the time-out.
RoutineAwaiter<WaitCondition> WaitUntilOrTimeout(std::function<bool()> condition,
                                                 double unscaledSeconds);
// Waits until another routine has finished (or was stopped).
RoutineAwaiter<WaitRoutine> WaitFor(RoutineHandle child);

struct RoutineState {
    std::coroutine_handle<Routine::promise_type> handle;
    Behaviour* owner = nullptr;
    bool running = false;  // inside resume()
    bool stopRequested = false;
    bool finished = false;
};

// Runs the routines of every behaviour; the engine steps it once per frame.
class RoutineScheduler {
public:
    static RoutineHandle Start(Behaviour* owner, Routine routine);
    static void Stop(const RoutineHandle& handle);
    static void StopAllOf(const Behaviour* owner);
    static void ResumeDue();
    static size_t Count();
    static void Clear();
};
