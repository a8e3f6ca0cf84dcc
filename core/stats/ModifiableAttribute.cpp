/*
 * Turns a base number and a modifier list into a clamped value that play then raises and lowers.
 * CalculateBaseValue runs the formula and refills the current value, so Init comes before any
 * increase or reduction. Adding modifiers changes only the list; the numbers move at the next
 * calculation.
 */
#include "core/stats/ModifiableAttribute.h"

#include "core/stats/ModifierFormula.h"

namespace {
const ModifierList& ListOf(const std::shared_ptr<ModifierList>& list) {
    // Static, so the reference returned for a null pointer stays valid after the call.
    static const ModifierList empty;
    return list ? *list : empty;
}
}  // namespace

void ModifiableAttribute::Init(float minValue, float maxValue) {
    CalculateBaseValue(baseValue, minValue, maxValue);
}

void ModifiableAttribute::CalculateBaseValue(float base, float minValue, float maxValue) {
    // With base 100, Flat 20 and then PercentAdd 50, the running value is 120 and the added sum
    // 60, giving 180; a maximum of 150 then stores 150.
    const float result = stats_detail::ApplyModifiers<float>(base, ListOf(modifiers));
    calculatedBaseValue = stats_detail::Clamp(result, minValue, maxValue);
    currentValue = calculatedBaseValue;
    NotifyCurrentValueChange();
}

void ModifiableAttribute::ResetBaseValue(float base, float minValue, float maxValue) {
    CalculateBaseValue(base, minValue, maxValue);
}

float ModifiableAttribute::CalculateBaseValueWithoutTimedBoosters(float minValue,
                                                                  float maxValue) const {
    const float result = stats_detail::ApplyModifiers<float>(baseValue, ListOf(modifiers), true);
    return stats_detail::Clamp(result, minValue, maxValue);
}

ModifiableAttribute ModifiableAttribute::CloneAttribute() const {
    ModifiableAttribute clone;
    clone.baseValue = baseValue;
    clone.modifiers = modifiers;
    return clone;
}

void ModifiableAttribute::IncreaseCurrentValue(float amount, float minValue, float maxValue) {
    // Subscribers are told even when the clamp leaves the value as it was.
    currentValue = stats_detail::Clamp(currentValue + amount, minValue, maxValue);
    NotifyCurrentValueChange();
}

void ModifiableAttribute::ReduceCurrentValue(float amount, float minValue, float maxValue) {
    currentValue = stats_detail::Clamp(currentValue - amount, minValue, maxValue);
    NotifyCurrentValueChange();
}

void ModifiableAttribute::Reset() {
    // The base value and the modifiers survive, so Init can bring the attribute back, but
    // listeners have to subscribe again.
    onCurrentValueChange.Clear();
    calculatedBaseValue = 0;
    currentValue = 0;
}

ModifierList& ModifiableAttribute::GetModifiers() {
    if (!modifiers) modifiers = std::make_shared<ModifierList>();
    return *modifiers;
}

void ModifiableAttribute::AddModifiers(Modifier* modifier) {
    GetModifiers().push_back(modifier);
}

void ModifiableAttribute::AddListModifiers(const ModifierList& list) {
    ModifierList& own = GetModifiers();
    // Copy first: the list given may be this very list.
    ModifierList added = list;
    own.insert(own.end(), added.begin(), added.end());
}

void ModifiableAttribute::NotifyCurrentValueChange() {
    if (!onCurrentValueChange.Empty()) onCurrentValueChange.Invoke();
}
