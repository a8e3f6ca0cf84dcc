/*
 * Layers temporary entries over an attribute, each with a full share and a remaining one. The
 * getters add these shares to the stat's own values on every read, and ReduceCurrentValue spends
 * the remaining shares before the stat's own. AddTemporaryModifier measures a new share against
 * the calculated value, so the stat has to be calculated first. The entries stay outside the clamp
 * on the stat's own current value.
 */
#include "core/stats/Stat.h"

#include <algorithm>

#include "core/stats/ModifierFormula.h"

namespace {
// Entries are duplicated, not shared: a reduction on a copied stat would otherwise drain the
// source's entries too. A pointer got from AddTemporaryModifier keeps referring to the source's
// entry. Null entries are dropped.
std::vector<std::shared_ptr<TemporaryStatModifier>> CopyEntries(
    const std::vector<std::shared_ptr<TemporaryStatModifier>>& from) {
    std::vector<std::shared_ptr<TemporaryStatModifier>> out;
    out.reserve(from.size());
    for (const auto& entry : from)
        if (entry) out.push_back(std::make_shared<TemporaryStatModifier>(*entry));
    return out;
}
}  // namespace

Stat::Stat(const Stat& other)
    : ModifiableAttribute(other),
      temporaryModifiers(CopyEntries(other.temporaryModifiers)),
      onTemporaryModifiersChange(other.onTemporaryModifiersChange) {}

Stat& Stat::operator=(const Stat& other) {
    if (this == &other) return *this;
    ModifiableAttribute::operator=(other);
    temporaryModifiers = CopyEntries(other.temporaryModifiers);
    onTemporaryModifiersChange = other.onTemporaryModifiersChange;
    return *this;
}

// Unlike a copy, a clone starts without temporary entries and subscribers and reads 0 until it is
// calculated.
Stat Stat::CloneStat() const {
    Stat clone;
    clone.baseValue = baseValue;
    clone.modifiers = modifiers;
    return clone;
}

float Stat::GetCalculatedBaseValue() const {
    float total = calculatedBaseValue;
    for (const auto& entry : temporaryModifiers)
        if (entry) total += entry->baseValue;
    return total;
}

float Stat::GetCurrentValue() const {
    float total = currentValue;
    for (const auto& entry : temporaryModifiers)
        if (entry) total += entry->currentValue;
    return total;
}

void Stat::ReduceCurrentValue(float amount, float minValue, float maxValue) {
    float remaining = amount;
    bool absorbed = false;
    // Spends the newest entry first. With 100 of the stat's own, an older entry of 30 and a newer
    // one of 20, a reduction of 60 empties the 20, then the 30, and takes the last 10 from the
    // stat: 150 becomes 90. With a single entry of -10, a reduction of 5 grows to 15, so 90 falls
    // to 85.
    for (auto it = temporaryModifiers.rbegin(); it != temporaryModifiers.rend(); ++it) {
        if (!*it) continue;
        TemporaryStatModifier& entry = **it;
        if (entry.currentValue - remaining >= 0) {
            entry.currentValue -= remaining;
            absorbed = true;
            break;
        }
        // A debuff's negative share joins the remaining amount, so the effective value still
        // drops by exactly the damage.
        remaining -= entry.currentValue;
        // A spent entry stays in the list: its full share still counts in GetCalculatedBaseValue,
        // and it still fills a stack place.
        entry.currentValue = 0;
    }
    if (!absorbed && remaining > 0) currentValue -= remaining;
    currentValue = stats_detail::Clamp(currentValue, minValue, maxValue);
    NotifyCurrentValueChange();
}

void Stat::Reset() {
    onCurrentValueChange.Clear();
    onTemporaryModifiersChange.Clear();
    calculatedBaseValue = 0;
    currentValue = 0;
    temporaryModifiers.clear();
}

std::shared_ptr<TemporaryStatModifier> Stat::AddTemporaryModifier(
    const std::string& id, float amount, float duration, float minValue, float maxValue,
    bool retainCurrentValue, ModifierType modifierType, int32_t maxStack) {
    if (amount == 0) return nullptr;

    // The amount is not compared, so the same request with another amount still replaces or
    // stacks.
    auto sameRequest = [&](const TemporaryStatModifier& e) {
        return e.id == id && e.retainCurrentValue == retainCurrentValue && e.duration == duration &&
               e.modifierType == modifierType;
    };
    // A running entry that does not stack is replaced, silently: its remaining share goes even
    // when it retains.
    auto replaced =
        std::find_if(temporaryModifiers.begin(), temporaryModifiers.end(),
                     [&](const auto& e) { return e && sameRequest(*e) && e->maxStack == 1; });
    if (replaced != temporaryModifiers.end()) temporaryModifiers.erase(replaced);

    if (maxStack > 1) {
        const auto stacked = std::count_if(
            temporaryModifiers.begin(), temporaryModifiers.end(),
            [&](const auto& e) { return e && sameRequest(*e) && e->maxStack == maxStack; });
        // With a maxStack of 3, a fourth equal request gets null while three are running.
        if (stacked >= maxStack) return nullptr;
    }

    float target = 0;
    switch (modifierType) {
        case ModifierType::PercentMult:
            target = (amount / 100 + 1) * GetCalculatedBaseValue();
            break;
        case ModifierType::PercentAdd:
            target = (amount / 100 + 1) * calculatedBaseValue;
            break;
        case ModifierType::Flat:
            target = currentValue + amount;
            break;
        default:
            // An unknown type asks for no change.
            target = calculatedBaseValue;
            break;
    }
    // Only the bound on the side of the change applies. PercentAdd 50 on a calculated 100 aims at
    // 150; a maximum of 130 cuts that to 130, and the entry's share becomes 30.
    if (target > calculatedBaseValue) {
        if (target > maxValue) target = maxValue;
    } else if (target < calculatedBaseValue) {
        if (target < minValue) target = minValue;
    }

    auto entry = std::make_shared<TemporaryStatModifier>(
        retainCurrentValue, id, target - calculatedBaseValue, duration, modifierType, maxStack);
    temporaryModifiers.push_back(entry);
    NotifyCurrentValueChange();
    NotifyTemporaryModifiersChange();
    return entry;
}

// Removes the oldest entry with this id; others with the same id stay. A retaining entry hands its
// remaining share to the stat: 80 with 15 left gives 95, cut to 90 by a maximum of 90. Otherwise
// the remainder is lost.
void Stat::RemoveTemporaryModifier(const std::string& id, float minValue, float maxValue) {
    auto it = std::find_if(temporaryModifiers.begin(), temporaryModifiers.end(),
                           [&](const auto& e) { return e && e->id == id; });
    if (it == temporaryModifiers.end()) return;
    float own = currentValue;
    if ((*it)->retainCurrentValue) own += (*it)->currentValue;
    currentValue = stats_detail::Clamp(own, minValue, maxValue);
    temporaryModifiers.erase(it);
    NotifyCurrentValueChange();
    NotifyTemporaryModifiersChange();
}

void Stat::RemoveLastModifiers() {
    ModifierList& list = GetModifiers();
    // Takes a single entry off the end. Clones on the same list lose it too, and the stored values
    // change only at the next calculation.
    if (!list.empty()) list.pop_back();
}

void Stat::NotifyTemporaryModifiersChange() {
    if (!onTemporaryModifiersChange.Empty()) onTemporaryModifiersChange.Invoke();
}
