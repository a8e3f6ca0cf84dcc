// The recurring events from content/live/recurring_events.json: each event's id, its unlock
// condition, currency and bonus enemy, the shop's offers and the currency packs with their
// store products.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/ItemStack.h"
#include "platform/store/IStore.h"

struct RecurringEventOfferSpec {
    int64_t price = 0;
    std::vector<ItemStack> rewards;
};

struct RecurringEventPackSpec {
    int32_t id = 0;
    int64_t amount = 0;
    StoreProduct product;
};

struct RecurringEventSpec {
    std::string id;
    std::string unlockCondition;
    std::string resource;
    // The bonus enemy's fighter template.
    std::string bonusEnemy;
    std::vector<RecurringEventOfferSpec> offers;
    std::vector<RecurringEventPackSpec> packs;
};

class RecurringEventContent {
public:
    static constexpr const char* kFile = "live/recurring_events.json";

    // False (logged, naming the file) when the file is not {"recurringEvents": [...]}, an
    // event has no id, an offer an unknown item or a price below 1, or a pack no product or an
    // amount below 1.
    static bool Load();
    static const std::vector<RecurringEventSpec>& Events();
    static void Clear();
};
