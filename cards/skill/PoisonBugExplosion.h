// The explosion of a dying poison bug: for half a second every enemy fighter whose bottom enters
// it loses 15 % of its maximum health.
#pragma once

#include "cards/skill/SkillZone.h"

class SkillCardPoison;

class PoisonBugExplosion : public SkillZone {
public:
    static constexpr float kLifetime = 0.5f;

    const SkillCardPoison* skillCardPoison = nullptr;

    void Init(const SkillCardPoison* card);

protected:
    void OnAreaEnter(Collider2D* collider) override;

private:
    Routine DestroyRoutine();
};
