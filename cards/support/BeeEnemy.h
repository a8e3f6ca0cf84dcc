// The enemy side's bee of the Bee Hive (see BeeAlly).
#pragma once

#include "battle/units/Enemy.h"

class BeeEnemy : public Enemy {
public:
    void Init() override;
};
