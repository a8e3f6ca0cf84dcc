// A dungeon's key: the daily allowance of runs. The stock refills to the daily amount at the
// first read or write after local midnight (a refill, not an addition).
#pragma once

#include <cstdint>
#include <string>

#include "core/stats/ModifiableValue.h"
#include "engine/time/DateTime.h"
#include "progression/items/Item.h"

class DungeonKey : public Item {
public:
    int32_t dungeonId = 0;
    ModifiableValue<int64_t> dailyAmount{2};

    // Refills first when the daily reset is due.
    int64_t Quantity() const override;
    // Refills first when due, stores the value and emits KeyChangeEvent().
    void SetQuantity(int64_t value) override;
    // Amounts below 1 do nothing; one icon flies per key from `startPos`, when given, to
    // `endPos` or to the first main navigation button. No analytics for keys.
    void Add(int64_t amount, Transform* startPos = nullptr, Transform* endPos = nullptr,
             std::function<void()> iconMoveComplete = {},
             const std::string& placement = "") override;
    // No floor: callers spend only while the stock is above 0.
    void Spend(int64_t amount, Text* quantityText = nullptr,
               const std::string& placement = "") override;

    // id + "_Time_Reset": the next refill, the minimum date when never refilled.
    DateTime TimeReset() const;
    void SetTimeReset(const DateTime& value);
    // "OnDungeon" + dungeonId + "KeyChange".
    std::string KeyChangeEvent() const;
    std::string AmountKey() const { return id + "_Amount"; }

private:
    // Stores the daily amount and the next reset when the reset is due; true when it did.
    bool RefillIfDue() const;
    void StoreQuantity(int64_t value) const;
};
