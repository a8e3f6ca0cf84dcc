/*
 * Prepares the amount before the kind hooks the unit with it.
 */
#include "progression/loot/LootItem.h"

#include "core/stats/ModifiableAttribute.h"

void LootItem::Init(Unit* unit) {
    amountStat.Init(1, kNoStatBound);
    if (type) type->Init(unit, &amountStat);
}
