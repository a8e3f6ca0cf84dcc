// A reward entry: an item and the amount granted.
#pragma once

#include <cstdint>

#include "core/stats/ModifiableValue.h"

class Item;

struct ItemStack {
    Item* item = nullptr;
    // The designer's amount with the modifiers that scale it (loop timelines, boosters).
    ModifiableValue<int64_t> amount;

    // The amount that is granted.
    int64_t CalculatedAmount() const { return amount.GetCalculatedValue(); }
};
