// Raises a dungeon's enemies with every chapter: the deeper the chapter, the tougher its fighters.
#pragma once

#include "core/stats/Modifier.h"

class DungeonChapterEnemyStatModifier : public Modifier {
public:
    using Modifier::Modifier;

    // A percentage computed from the chapter being played each time it is asked for.
    float Value() const override;
};
