/*
 * Keeps one process-wide list of calls waiting on game time, so nothing new falls due while the
 * time scale is 0. Add appends an entry, the cancel methods only mark entries, and RunDue fires
 * what is due and then drops the marked ones. Marking rather than erasing lets a running callback
 * cancel timers, its own included.
 */
#include "engine/core/Timers.h"

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace {
struct Timer {
    Ref<Behaviour> owner;
    // Only compared, never dereferenced; whether the owner still exists is asked of the Ref.
    const Behaviour* ownerId;
    std::string name;
    double due;
    double rate;  // 0: once
    std::function<void()> call;
    bool cancelled = false;
};

std::vector<std::shared_ptr<Timer>>& All() {
    // Never destroyed: objects still alive at exit must not outlive the engine's lists.
    static auto& timers = *new std::vector<std::shared_ptr<Timer>>;
    return timers;
}

constexpr double kTimeEpsilon = 1e-7;
}  // namespace

void Timers::Add(Behaviour* owner, const std::string& name, double delay, double rate,
                 std::function<void()> call) {
    auto t = std::make_shared<Timer>();
    t->owner.Reset(owner);
    t->ownerId = owner;
    t->name = name;
    t->due = Time::GameTime() + std::max(0.0, delay);
    t->rate = std::max(0.0, rate);
    t->call = std::move(call);
    All().push_back(std::move(t));
}

void Timers::Cancel(const Behaviour* owner, const std::string& name) {
    for (auto& t : All())
        if (t->ownerId == owner && t->name == name) t->cancelled = true;
}

void Timers::CancelAllOf(const Behaviour* owner) {
    for (auto& t : All())
        if (t->ownerId == owner) t->cancelled = true;
}

bool Timers::IsPending(const Behaviour* owner, const std::string& name) {
    for (auto& t : All())
        if (t->ownerId == owner && t->name == name && !t->cancelled && t->owner) return true;
    return false;
}

void Timers::RunDue() {
    // The copy keeps the loop valid when a call adds timers; those wait for the next RunDue.
    auto snapshot = All();
    for (auto& t : snapshot) {
        if (t->cancelled || !t->owner) {
            t->cancelled = true;
            continue;
        }
        // With due 1.0 and rate 0.5, running at 1.2 gives a next due of 1.5, while running at 3.0
        // gives 3.0: missed repeats are not made up.
        if (Time::GameTime() + kTimeEpsilon < t->due) continue;
        // A repeating call fires at most once per frame, however small its rate.
        if (t->rate > 0)
            t->due = std::max(t->due + t->rate, Time::GameTime());
        else
            t->cancelled = true;
        if (t->call) t->call();
    }
    auto& all = All();
    all.erase(std::remove_if(all.begin(), all.end(), [](auto& t) { return t->cancelled; }),
              all.end());
}

void Timers::Clear() {
    All().clear();
}
