/*
 * Supplies the plain countdown runtime; a card with another rhythm overrides this method.
 */
#include "cards/support/CooldownSupportCard.h"

#include "cards/support/CooldownSupportCardRuntime.h"

std::unique_ptr<CooldownSupportCardRuntime> CooldownSupportCard::CreateRuntime() {
    return std::make_unique<CooldownSupportCardRuntime>(this);
}
