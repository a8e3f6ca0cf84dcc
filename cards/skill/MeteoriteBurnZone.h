// The burning patch a star-4 meteor leaves for 5 s: every enemy fighter that walks in burns for
// 7 % of its maximum health a second until it walks out or the patch goes.
#pragma once

#include "cards/skill/SkillZone.h"

class SkillCardMeteorite;

class MeteoriteBurnZone : public SkillZone {
public:
    static constexpr float kLifetime = 5;

    const SkillCardMeteorite* skillCardMeteorite = nullptr;

    void Init(const SkillCardMeteorite* card);

protected:
    void OnAreaEnter(Collider2D* collider) override;
    void OnAreaExit(Collider2D* collider) override;

private:
    Routine DestroyRoutine();
};
