/*
 * Adds up the modifiers' values, skipping null ones, and writes the sum as a percentage.
 */
#include "online/profile/CardStatModifierText.h"

#include <cstdio>

#include "core/stats/Modifier.h"

std::string CardStatModifierText::Format(float sum) {
    char buffer[32];
    // %g drops trailing zeros: 12.50 reads "12.5%".
    std::snprintf(buffer, sizeof buffer, "%g%%", static_cast<double>(sum));
    return buffer;
}

void CardStatModifierText::LoadValueText() {
    Text* text = valueText.Get();
    if (!text) return;
    float sum = 0;
    for (const Modifier* m : modifier)
        if (m) sum += m->Value();
    text->SetText(Format(sum));
}
