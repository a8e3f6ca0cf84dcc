/*
 * Answers availability by asking the unlock rule on each call, caching nothing.
 */
#include "core/screens/State.h"

#include "core/unlock/UnlockCondition.h"

bool State::Unlocked() const {
    return !unlockCondition || unlockCondition->Unlocked();
}
