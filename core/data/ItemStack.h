// A reward entry: an item and the amount granted.
#pragma once

#include <cstdint>

class Item;

struct ItemStack {
    Item* item = nullptr;
    int64_t amount = 0;

    // The amount that is granted.
    int64_t CalculatedAmount() const { return amount; }
};
