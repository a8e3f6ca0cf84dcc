// An enemy fighter: joins the enemy side, faces left, and vanishes silently when the battle is
// won.
#pragma once

#include "battle/units/Character.h"

class Enemy : public Character {
public:
    void Init() override;
    void OnBattleFinish() override;
    void CheckRotation() override;
};
