// The bees of the Bee Hive: fighters that join no side list (nothing targets them) and get no
// support cards; a player bee fights the enemies, an enemy bee the player's side.
#pragma once

#include "battle/units/Ally.h"
#include "battle/units/Enemy.h"

class BeeAlly : public Ally {
public:
    void Init() override;
};
