/*
 * Turns the stored timeline number into a percentage, 50 points per timeline: 3 gives 150.
 */
#include "core/modifiers/RecurringEventEnemyStatModifier.h"

#include "core/modifiers/GameProgressReader.h"

using namespace GameProgressReader;

float RecurringEventEnemyStatModifier::Value() const {
    return static_cast<float>(CurrentTimeline()) * 0.5f * 100.0f;
}
