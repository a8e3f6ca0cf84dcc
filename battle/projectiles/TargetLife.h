// Tells one life of a pooled unit from the next: the count moves whenever the unit's object is
// switched on or off, so a projectile can see that the fighter it was launched at went back to
// the pool, even when it came out again as another fighter within the same frame.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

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
