// Modifiers: a number that enters a value's formula flat, as an added percent or as a multiplied
// percent. The base kind returns the designer's number; kinds that read the game state override
// Value().
#pragma once

#include <cstdint>
#include <vector>

enum class ModifierType : int32_t {
    Flat = 0,
    PercentAdd = 1,
    PercentMult = 2,
};

class Modifier {
public:
    Modifier() = default;
    Modifier(ModifierType type, float value) : modifierType(type), value_(value) {}
    virtual ~Modifier() = default;

    ModifierType modifierType = ModifierType::Flat;

    // The number this modifier contributes now. The formulas call it once per entry and per
    // calculation, so a kind may answer differently each time (a random chance, a booster).
    virtual float Value() const { return value_; }
    void SetValue(float value) { value_ = value; }
    // The designer's stored number, whatever Value() makes of it.
    float StoredValue() const { return value_; }

    // True for the kind that adds an active timed booster's bonus: the stat display without
    // boosters leaves those entries out.
    virtual bool IsTimedBoosterModifier() const { return false; }

private:
    float value_ = 0;
};

// Modifier assets are shared content that outlives every value listing them, so lists hold
// plain pointers; a null entry contributes nothing.
using ModifierList = std::vector<Modifier*>;
