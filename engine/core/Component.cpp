/*
 * Behaviours hand their work to shared engine systems here: the tick list, the routine scheduler
 * and the timers. Routines and timers are registered under the behaviour's own pointer, which is
 * how they are later found and cancelled together. The destructor therefore withdraws the
 * behaviour from all three.
 */
#include "engine/core/Component.h"

#include "engine/core/EngineInternal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Timers.h"
#include "engine/log/Log.h"

namespace {
const std::string kNoName;
}

// A null result is not remembered: GetTransform comes back here until a Transform is found.
Transform* Component::FindTransform() const {
    if (!owner_) return nullptr;
    transform_ = owner_->GetTransform();
    return transform_;
}

const ComponentKind Component::kPlainKind{"Component"};

const std::string& Component::Name() const {
    return owner_ ? owner_->Name() : kNoName;
}

Behaviour::~Behaviour() {
    // The tick list holds raw pointers, so a freed behaviour left in it would be dereferenced by a
    // later pass.
    EngineAccess::ForgetTicker(this);
    RoutineScheduler::StopAllOf(this);
    Timers::CancelAllOf(this);
}

void Behaviour::SetTickIdle(bool idle) {
    EngineAccess::SetTickIdle(this, idle);
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (GameObject* o = GetGameObject()) o->NotifyChanged();
    // Sync receives only the behaviour, so the new flag must be stored first.
    Lifecycle::Sync(this);
}

bool Behaviour::IsActiveAndEnabled() const {
    return activated_ && GetGameObject() && GetGameObject()->ActiveInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!IsActiveAndEnabled()) {
        Log::Error("routine not started: '{}' ({}) is inactive", Name(), TypeName());
        return {};
    }
    return RoutineScheduler::Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle& handle) {
    RoutineScheduler::Stop(handle);
    handle.Reset();
}

void Behaviour::StopAllRoutines() {
    RoutineScheduler::StopAllOf(this);
}

void Behaviour::Invoke(const std::string& name, double delay, std::function<void()> call) {
    Timers::Add(this, name, delay, 0, std::move(call));
}

void Behaviour::InvokeRepeating(const std::string& name, double delay, double rate,
                                std::function<void()> call) {
    // Invoke passes rate 0 for a single call, so a repeating call needs more: 0.5 is scheduled, 0
    // is refused.
    if (rate <= 0) {
        Log::Error("repeating call '{}' needs a rate above 0", name);
        return;
    }
    Timers::Add(this, name, delay, rate, std::move(call));
}

void Behaviour::CancelInvoke(const std::string& name) {
    Timers::Cancel(this, name);
}
void Behaviour::CancelInvoke() {
    Timers::CancelAllOf(this);
}
bool Behaviour::IsInvoking(const std::string& name) const {
    return Timers::IsPending(this, name);
}
