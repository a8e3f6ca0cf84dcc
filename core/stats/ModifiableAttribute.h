// A single-precision attribute with modifiers: a designer's base, the clamped result of the
// modifier formula, and a live current value that play raises and lowers (mana, cooldowns,
// loot amounts, mission targets).
#pragma once

#include <limits>
#include <memory>

#include "core/stats/Modifier.h"
#include "engine/events/Action.h"

// The bound a caller passes where a value has none.
inline constexpr float kNoStatBound = std::numeric_limits<float>::max();

class ModifiableAttribute {
public:
    ModifiableAttribute() = default;
    explicit ModifiableAttribute(float base) : baseValue(base) {}
    virtual ~ModifiableAttribute() = default;
    ModifiableAttribute(const ModifiableAttribute&) = default;
    ModifiableAttribute& operator=(const ModifiableAttribute&) = default;

    // Before the values, so that the current value lies beside a stat's temporary entries,
    // which every read of it adds.
    Action<> onCurrentValueChange;
    float baseValue = 0;
    // Applied in list order. Clones share this list object with their source, so an entry
    // added through either is seen by both.
    std::shared_ptr<ModifierList> modifiers = std::make_shared<ModifierList>();
    float calculatedBaseValue = 0;
    float currentValue = 0;

    // Bounds are never stored: every caller passes the value's own pair with each operation.
    void Init(float minValue, float maxValue);
    // Runs the formula from `base`, stores the clamped result as both the calculated and the
    // current value (a recalculation refills the current value) and notifies. `baseValue` is
    // left as it is.
    void CalculateBaseValue(float base, float minValue, float maxValue);
    void ResetBaseValue(float base, float minValue, float maxValue);
    // The formula from `baseValue` without the timed boosters' entries; stores nothing.
    float CalculateBaseValueWithoutTimedBoosters(float minValue, float maxValue) const;

    // A new attribute on the same modifier list and base, not yet calculated.
    ModifiableAttribute CloneAttribute() const;

    virtual float GetBaseValue() const { return baseValue; }
    virtual float GetCalculatedBaseValue() const { return calculatedBaseValue; }
    virtual float GetCurrentValue() const { return currentValue; }
    virtual void IncreaseCurrentValue(float amount, float minValue, float maxValue);
    virtual void ReduceCurrentValue(float amount, float minValue, float maxValue);
    // Drops the subscribers and zeroes the calculated and current values.
    virtual void Reset();

    ModifierList& GetModifiers();
    void AddModifiers(Modifier* modifier);
    void AddListModifiers(const ModifierList& list);

protected:
    void NotifyCurrentValueChange();
};
