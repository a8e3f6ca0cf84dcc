// Tells one life of a pooled unit from the next: the count moves whenever the unit's object is
// switched on or off, so a projectile, a delayed step, a zone or a death handler can see that the
// unit it was aimed at went back to the pool, even when it came out again as another fighter
// within the same frame.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Unit;

class TargetLife : public Behaviour {
public:
    uint64_t Count() const { return count_; }
    // The unit's counter, added on first use.
    static TargetLife* Of(Unit* unit);

protected:
    void OnActivated() override { ++count_; }
    void OnDeactivated() override { ++count_; }

private:
    uint64_t count_ = 0;
};

// One life of one unit, kept by whatever acts on that unit later: `Get` gives the unit while it
// is still in the life that was stamped, and null once it died, despawned or was destroyed.
class UnitLife {
public:
    UnitLife() = default;
    explicit UnitLife(Unit* unit);

    Unit* Get() const;
    template <class T>
    T* As() const {
        return dynamic_cast<T*>(Get());
    }
    bool Is(const Unit* unit) const { return unit && Get() == unit; }
    // Whether this is the life `unit` is in now, also once it has died in it: a death handler
    // runs after the unit is marked dead, and must still find what was kept for that life.
    bool IsLifeOf(const Unit* unit) const;

private:
    Ref<Unit> unit_;
    Ref<TargetLife> life_;
    uint64_t count_ = 0;
};
