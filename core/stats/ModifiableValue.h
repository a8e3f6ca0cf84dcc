// An amount with modifiers and no state of its own (prices, reward amounts, daily amounts, food
// production): evaluated anew at every read, never negative.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "core/stats/Modifier.h"
#include "core/stats/ModifierFormula.h"

template <class T>
class ModifiableValue {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>,
                  "ModifiableValue holds a number");

public:
    ModifiableValue() = default;
    explicit ModifiableValue(T base) : baseValue(base) {}

    T baseValue{};
    ModifierList modifiers;

    // The formula in double precision, then kept to single precision (as every amount of the
    // game is) and floored at 0; an integral amount is rounded half to even, so 2.5 gives 2
    // and 16,777,217 gives 16,777,216.
    T GetCalculatedValue() const {
        const double exact =
            stats_detail::ApplyModifiers<double>(static_cast<double>(baseValue), modifiers);
        float value = std::fabs(exact) > std::numeric_limits<float>::max()
                          ? std::copysign(std::numeric_limits<float>::infinity(), exact)
                          : static_cast<float>(exact);
        // Also catches NaN, which compares false.
        if (!(value > 0)) value = 0;
        if constexpr (std::is_integral_v<T>) {
            // The default rounding mode is to nearest, ties to even.
            const float rounded = std::nearbyint(value);
            // Saturate instead of overflowing: a float at or above 2^63 has no int64 value.
            constexpr float limit = static_cast<float>(std::numeric_limits<T>::max());
            if (rounded >= limit) return std::numeric_limits<T>::max();
            return static_cast<T>(rounded);
        } else {
            return static_cast<T>(value);
        }
    }
};
