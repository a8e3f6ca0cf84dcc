/*
 * Drives one card's repeating trigger from the battle's ticks.
 */
#include "cards/support/CooldownSupportCardRuntime.h"

#include "cards/support/CooldownSupportCard.h"

void CooldownSupportCardRuntime::Tick(float deltaTime, const std::vector<Unit*>& allies,
                                      const std::vector<Unit*>& enemies) {
    if (!card_) return;
    timer -= deltaTime;
    if (timer > 0) return;
    card_->OnCooldownTriggered(allies, enemies);
    // With a cooldown of 10, a timer that ended at -0.3 is set to 10, not 9.7.
    timer = card_->cooldownSeconds;
}
