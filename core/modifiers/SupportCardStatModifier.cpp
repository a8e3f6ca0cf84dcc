/*
 * Gates the bonus on the support card being active; without a cached controller the modifier adds
 * 0.
 */
#include "core/modifiers/SupportCardStatModifier.h"

#include "cards/support/SupportCardController.h"
#include "engine/core/Random.h"

float SupportCardStatModifier::Value() const {
    const SupportCardController* cards = SupportCardController::CachedInstance();
    if (!cards || !cards->IsCardActive(supportCard)) return 0;
    const int roll = Random::Range(0, 100);
    return roll <= percent ? modifierValue : 0;
}
