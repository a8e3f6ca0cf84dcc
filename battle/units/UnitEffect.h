// Named countdown timers of one kind on a unit (damage over time, heal over time, stun, root,
// immunity), and the small companions that lead from anchors and colliders to their unit.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/base/CoreBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class Vfx;
class Unit;
class Collider2D;

class NormalCounter {
public:
    std::string id;
    float interval = 0;
    float duration = 0;
    float timeLeft = 0;
    RoutineHandle routine;
};

class UnitEffectCounter : public NormalCounter {
public:
    // The template shown while the timer runs, and its spawned copy.
    const Vfx* vfxTemplate = nullptr;
    Ref<Vfx> vfx;
};

class UnitEffect {
public:
    UnitEffect() = default;
    // Timers belong to one live unit: a copy of a unit starts with none.
    UnitEffect(const UnitEffect&) {}
    UnitEffect& operator=(const UnitEffect&) { return *this; }

    std::vector<std::shared_ptr<UnitEffectCounter>> counters;

    // Some counter still has time left.
    bool IsRunning() const;
    bool Contains(const UnitEffectCounter* counter) const;
};

// A named anchor of a unit: where effects spawn, and the body collider area effects test.
class UnitTriggerReference;
class UnitPoint : public CoreBehaviour {
public:
    std::string id;
    Ref<Transform> vfxsTransform;
    Ref<UnitTriggerReference> triggerReference;
};

// Leads from a collider to its unit.
class UnitTriggerReference : public CoreBehaviour {
public:
    Ref<Unit> unit;
    Ref<Collider2D> trigger;

    // The unit of a collider's object (or of its parents), or null.
    static Unit* UnitOf(const Collider2D* collider);
};
