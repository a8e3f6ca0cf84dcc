#include "engine/physics/FixedUpdate.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

namespace {
struct FixedState {
    std::vector<Ref<FixedBehaviour>> behaviours;
    double accumulated = 0;
    float step = 0.02f;
    float maximum = 1.0f / 3.0f;
    int stepsThisFrame = 0;
    uint64_t stepCount = 0;
    // The frame hook exists only while someone listens, so an engine reset (which drops every
    // hook after the scenes are gone and everyone has unregistered) leaves nothing stale.
    uint64_t hook = 0;
};

FixedState& F() {
    static FixedState state;
    return state;
}
}  // namespace

void FixedBehaviour::OnActivated() {
    FixedTime::Register(this);
}

void FixedBehaviour::OnDeactivated() {
    FixedTime::Unregister(this);
}

float FixedTime::FixedDeltaTime() {
    return F().step;
}

bool FixedTime::SetFixedDeltaTime(float seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        Log::Error("fixed step of {} s refused: it must be a positive number", seconds);
        return false;
    }
    F().step = seconds;
    return true;
}

float FixedTime::MaximumDeltaTime() {
    return F().maximum;
}

bool FixedTime::SetMaximumDeltaTime(float seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        Log::Error("maximum fixed time of {} s refused: it must be a positive number", seconds);
        return false;
    }
    F().maximum = seconds;
    return true;
}

int FixedTime::StepsThisFrame() {
    return F().stepsThisFrame;
}

uint64_t FixedTime::StepCount() {
    return F().stepCount;
}

double FixedTime::Pending() {
    return F().accumulated;
}

void FixedTime::Register(FixedBehaviour* behaviour) {
    auto& s = F();
    s.behaviours.erase(std::remove_if(s.behaviours.begin(), s.behaviours.end(),
                                      [](const Ref<FixedBehaviour>& r) { return !r; }),
                       s.behaviours.end());
    for (auto& r : s.behaviours)
        if (r.Get() == behaviour) return;
    if (s.behaviours.empty()) {
        // The first listener (again): a hook left from before an engine reset is replaced.
        if (s.hook) Engine::RemoveFrameHook(s.hook);
        s.accumulated = 0;
        s.hook = Engine::AddFrameHook(FramePhase::BeforeTick, [] { RunSteps(); });
    }
    s.behaviours.emplace_back(behaviour);
}

void FixedTime::Unregister(FixedBehaviour* behaviour) {
    auto& s = F();
    s.behaviours.erase(std::remove_if(s.behaviours.begin(), s.behaviours.end(),
                                      [behaviour](const Ref<FixedBehaviour>& r) {
                                          return !r || r.Get() == behaviour;
                                      }),
                       s.behaviours.end());
    if (s.behaviours.empty() && s.hook) {
        Engine::RemoveFrameHook(s.hook);
        s.hook = 0;
        s.accumulated = 0;
    }
}

void FixedTime::RunSteps() {
    auto& s = F();
    s.stepsThisFrame = 0;
    s.accumulated += std::min<double>(Time::DeltaTime(), s.maximum);
    // A hair of tolerance so that 0.1 s of frames at a 0.02 s step makes five steps, not four.
    const double step = s.step, tolerance = step * 1e-6;
    while (s.accumulated + tolerance >= step) {
        s.accumulated = std::max(0.0, s.accumulated - step);
        ++s.stepsThisFrame;
        ++s.stepCount;
        // A copy: a step may activate or deactivate behaviours.
        std::vector<Ref<FixedBehaviour>> now = s.behaviours;
        for (auto& r : now)
            if (FixedBehaviour* b = r.Get(); b && b->IsActiveAndEnabled()) b->FixedTick();
        if (!F().hook) break;
    }
}
