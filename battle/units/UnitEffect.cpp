/*
 * Answers questions about a unit's countdown timers by walking its counter list, and climbs from a
 * collider to the unit that owns it.
 */
#include "battle/units/UnitEffect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

bool UnitEffect::IsRunning() const {
    float left = 0;
    for (auto& c : counters)
        if (c) left += c->timeLeft;
    return left > 0;
}

// Matches by address, so a different counter with equal fields does not count.
bool UnitEffect::Contains(const UnitEffectCounter* counter) const {
    return std::any_of(counters.begin(), counters.end(),
                       [counter](const auto& c) { return c.get() == counter; });
}

Unit* UnitTriggerReference::UnitOf(const Collider2D* collider) {
    if (!collider || !collider->GetGameObject()) return nullptr;
    auto* ref = collider->GetGameObject()->GetComponentInParent<UnitTriggerReference>();
    return ref ? ref->unit.Get() : nullptr;
}
