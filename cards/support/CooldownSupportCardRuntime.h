// The timer of one picked cooldown card for one battle.
#pragma once

#include <vector>

class CooldownSupportCard;
class Unit;

class CooldownSupportCardRuntime {
public:
    explicit CooldownSupportCardRuntime(CooldownSupportCard* card) : card_(card) {}
    virtual ~CooldownSupportCardRuntime() = default;

    CooldownSupportCard* card() const { return card_; }
    // Seconds left until the next trigger.
    float timer = 0;

    // Counts `deltaTime` down and triggers the card at 0 or below, then waits a whole
    // cooldown again: time run past zero is not carried over.
    virtual void Tick(float deltaTime, const std::vector<Unit*>& allies,
                      const std::vector<Unit*>& enemies);

private:
    CooldownSupportCard* card_;
};
