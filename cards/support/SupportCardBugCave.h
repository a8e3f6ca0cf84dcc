// Bug Cave: every enemy that dies leaves bugs (one more than its kind's index), with half the
// health and half the best damage of the battle's first enemy kind.
#pragma once

#include "cards/support/SupportCard.h"

class Character;
class Enemy;

class SupportCardBugCave : public SupportCard {
public:
    // The bug; its own class decides its side.
    const Character* bugTemplate = nullptr;

    void Init(Unit* targetUnit, const std::vector<Unit*>& allies,
              const std::vector<Unit*>& enemies) override;

private:
    void SpawnBugs(Enemy* enemy) const;
};
