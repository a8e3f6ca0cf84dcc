// A fighting quality of a battle entity: a modifiable attribute with timed temporary changes on
// top of it. The entries' shares add to the maximum and to the current value, and damage eats
// the most recent entry first.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/stats/ModifiableAttribute.h"
#include "core/stats/TemporaryStatModifier.h"

class Stat : public ModifiableAttribute {
public:
    Stat() = default;
    explicit Stat(float base) : ModifiableAttribute(base) {}
    // A copy (a template's unit instantiated) gets entries of its own, never the source's.
    Stat(const Stat& other);
    Stat& operator=(const Stat& other);

    // In order of addition.
    std::vector<std::shared_ptr<TemporaryStatModifier>> temporaryModifiers;
    Action<> onTemporaryModifiersChange;

    // A new stat on the same modifier list and base, without entries, not yet calculated.
    Stat CloneStat() const;

    // The own calculated base plus every entry's share.
    float GetCalculatedBaseValue() const override;
    // The own current value plus what is left of every entry.
    float GetCurrentValue() const override;
    // Damage: the entries absorb it from the last one added, the own value takes the rest.
    void ReduceCurrentValue(float amount, float minValue, float maxValue) override;
    // Drops the subscribers of both callbacks, zeroes the values and forgets every entry,
    // without notifying.
    void Reset() override;

    // Adds a timed change towards a target computed from `amount` and the type; returns the
    // entry, or null when nothing was added (an amount of 0, a full stack). An equal entry
    // that does not stack is replaced.
    std::shared_ptr<TemporaryStatModifier> AddTemporaryModifier(
        const std::string& id, float amount, float duration, float minValue, float maxValue,
        bool retainCurrentValue, ModifierType modifierType, int32_t maxStack = 1);
    // Removes the first entry with the id; what is left of it stays only when it retains.
    void RemoveTemporaryModifier(const std::string& id, float minValue, float maxValue);
    // Removes the last entry of the (shared) modifier list.
    void RemoveLastModifiers();

private:
    void NotifyTemporaryModifiersChange();
};
