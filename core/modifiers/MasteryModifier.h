// A modifier that adds what the mastery tree gives: the values of its nodes' current levels.
#pragma once

#include <vector>

#include "core/stats/Modifier.h"

class MasteryNodeModifier;

class MasteryModifier : public Modifier {
public:
    using Modifier::Modifier;

    // The nodes whose levels feed this modifier.
    std::vector<MasteryNodeModifier*> nodes;

    // The sum of every node's value at its stored level.
    float Value() const override;
};
