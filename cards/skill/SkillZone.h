// The common part of the skill cards' zones: the trigger collider on the zone's object, the
// enter and exit callbacks the zone reacts to, the units entering by their bottom trigger, and
// the timers the zone started on each life it saw, ended when the unit leaves or the zone goes.
#pragma once

#include <vector>

#include "battle/units/TargetLife.h"
#include "core/base/CoreBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class Collider2D;
class Unit;
class UnitEffect;

class SkillZone : public CoreBehaviour {
public:
    SkillZone() = default;
    SkillZone(const SkillZone& other) : CoreBehaviour(other) {}

    // The unit of a collider tagged "CharacterTriggerBottom": through its trigger reference,
    // or, with `byGrandparent`, on the object two levels above it.
    static Unit* BottomUnit(const Collider2D* collider, bool byGrandparent = false);
    Collider2D* Trigger() const { return trigger_.Get(); }
    // How many lives the zone still tracks.
    size_t TrackedCount() const { return tracked_.size(); }

protected:
    virtual void OnAreaEnter(Collider2D* collider) {}
    virtual void OnAreaExit(Collider2D* collider) {}

    void OnActivated() override;
    void OnDeactivated() override;

    // Remembers a timer the zone started on this unit's present life.
    void Track(Unit* unit, UnitEffect& effect, RoutineHandle handle);
    // The unit left: ends the first timer the zone holds on it and forgets that entry.
    // False when the zone holds none on it.
    bool Untrack(Unit* unit);
    // The zone's life ends: every timer it still holds on a unit still in the same life ends.
    void EndAll();
    bool Tracks(const Unit* unit) const;

private:
    struct Entry {
        UnitLife life;
        UnitEffect* effect = nullptr;
        RoutineHandle handle;
    };
    std::vector<Entry> tracked_;
    Ref<Collider2D> trigger_;
    uint64_t enterToken_ = 0;
    uint64_t exitToken_ = 0;
};
