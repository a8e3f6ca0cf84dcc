#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>
#include <unordered_map>
#include <vector>

#include "engine/core/Time.h"
#include "engine/log/Log.h"

namespace {
std::vector<std::shared_ptr<RoutineState>>& Routines() {
    // Never destroyed: objects still alive at exit must not outlive the engine's lists.
    static auto& routines = *new std::vector<std::shared_ptr<RoutineState>>;
    return routines;
}

// How many unfinished routines each owner has in the list, so that stopping the routines of an
// owner that has none (every behaviour disabled or destroyed) needs no walk over all of them.
// Not kept while the list is being cleared; counted again afterwards.
struct Counts {
    std::unordered_map<const Behaviour*, size_t> live;
    bool trusted = true;
    // Routines finished since the list was last swept of them.
    size_t finishedSinceSweep = 0;
};
Counts& C() {
    static auto& counts = *new Counts;
    return counts;
}

void Recount() {
    auto& c = C();
    c.live.clear();
    for (auto& s : Routines())
        if (!s->finished) ++c.live[s->owner];
    c.trusted = true;
}

// Frame times accumulate in doubles; a wait of 0.3 s over 18 steps of 1/60 s must not slip a
// frame because the sum came out a hair below 0.3.
constexpr double kTimeEpsilon = 1e-7;

bool WaitIsOver(const RoutineWait& wait) {
    return std::visit(
        [](const auto& w) -> bool {
            using W = std::decay_t<decltype(w)>;
            if constexpr (std::is_same_v<W, WaitNextFrame>) return true;
            if constexpr (std::is_same_v<W, WaitGameTime>)
                return Time::GameTime() + kTimeEpsilon >= w.until;
            if constexpr (std::is_same_v<W, WaitRealTime>)
                return Time::RealtimeSinceStartup() + kTimeEpsilon >= w.until;
            if constexpr (std::is_same_v<W, WaitCondition>) return !w.done || w.done();
            if constexpr (std::is_same_v<W, WaitRoutine>) return !w.child.IsRunning();
            return true;
        },
        wait);
}

void Destroy(RoutineState& s) {
    // A routine in the list has its frame until it is destroyed here; a destructor of the
    // frame stopping the same routine again finds the frame gone and counts nothing.
    if (s.handle && !s.finished) {
        auto& c = C();
        if (c.trusted) {
            auto it = c.live.find(s.owner);
            if (it != c.live.end() && --it->second == 0) c.live.erase(it);
        }
        ++c.finishedSinceSweep;
    }
    if (s.handle) {
        auto h = std::exchange(s.handle, {});
        h.destroy();
    }
    s.finished = true;
}

// Resumes once; a routine that asked to stop itself while running is destroyed afterwards.
void Resume(const std::shared_ptr<RoutineState>& s) {
    if (s->finished || !s->handle) return;
    s->running = true;
    s->handle.resume();
    s->running = false;
    if (s->stopRequested || s->handle.done()) Destroy(*s);
}
}  // namespace

bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->finished;
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("routine failed: {}", e.what());
    } catch (...) {
        Log::Error("routine failed with an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(o.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

RoutineAwaiter<WaitNextFrame> NextFrame() {
    return {WaitNextFrame{}};
}
RoutineAwaiter<WaitGameTime> WaitForSeconds(double seconds) {
    return {WaitGameTime{Time::GameTime() + seconds}};
}
RoutineAwaiter<WaitRealTime> WaitForSecondsRealtime(double seconds) {
    return {WaitRealTime{Time::RealtimeSinceStartup() + seconds}};
}
RoutineAwaiter<WaitCondition> WaitUntil(std::function<bool()> condition) {
    return {WaitCondition{std::move(condition)}};
}
RoutineAwaiter<WaitCondition> WaitWhile(std::function<bool()> condition) {
    return {WaitCondition{[c = std::move(condition)] { return !c(); }}};
}
RoutineAwaiter<WaitCondition> WaitUntilOrTimeout(std::function<bool()> condition,
                                                 double unscaledSeconds) {
    const double until = Time::UnscaledTime() + unscaledSeconds;
    return {WaitCondition{[c = std::move(condition), until] {
        return (c && c()) || Time::UnscaledTime() + kTimeEpsilon >= until;
    }}};
}
RoutineAwaiter<WaitRoutine> WaitFor(RoutineHandle child) {
    return {WaitRoutine{std::move(child)}};
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    auto s = std::make_shared<RoutineState>();
    s->handle = routine.Release();
    s->owner = owner;
    if (!s->handle) return {};
    Routines().push_back(s);
    if (C().trusted) ++C().live[owner];
    RoutineHandle handle{s};
    Resume(s);  // runs at once up to its first wait
    return handle;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto s = handle.State().lock();
    if (!s || s->finished) return;
    if (s->running)
        s->stopRequested = true;
    else
        Destroy(*s);
}

void RoutineScheduler::StopAllOf(const Behaviour* owner) {
    if (C().trusted && !C().live.count(owner)) return;
    // Copy: destroying a coroutine frame may run destructors that start or stop routines.
    auto all = Routines();
    for (auto& s : all) {
        if (s->owner != owner || s->finished) continue;
        if (s->running)
            s->stopRequested = true;
        else
            Destroy(*s);
    }
}

void RoutineScheduler::ResumeDue() {
    auto& routines = Routines();
    // Routines started during this pass wait for the next frame.
    size_t count = routines.size();
    for (size_t i = 0; i < count && i < routines.size(); ++i) {
        RoutineState* raw = routines[i].get();
        if (raw->finished || !raw->handle) continue;
        if (!WaitIsOver(raw->handle.promise().wait)) continue;
        // Held while it runs: what it does may grow the list or drop the entry.
        auto s = routines[i];
        Resume(s);
    }
    // Swept only when something finished since the last sweep (the list's order is kept).
    if (C().finishedSinceSweep > 0) {
        routines.erase(std::remove_if(routines.begin(), routines.end(),
                                      [](const auto& s) { return s->finished; }),
                       routines.end());
        C().finishedSinceSweep = 0;
    }
}

size_t RoutineScheduler::Count() {
    size_t n = 0;
    for (auto& s : Routines())
        if (!s->finished) ++n;
    return n;
}

void RoutineScheduler::Clear() {
    auto all = std::move(Routines());
    Routines().clear();
    C().trusted = false;
    for (auto& s : all) Destroy(*s);
    Recount();
}
