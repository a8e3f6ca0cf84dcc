// The blast a burning enemy leaves when it dies: for half a second every enemy fighter whose
// bottom enters it loses 15 % of its maximum health.
#pragma once

#include "cards/skill/SkillZone.h"

class BurnBlastZone : public SkillZone {
public:
    static constexpr float kLifetime = 0.5f;

    void Init();

protected:
    void OnAreaEnter(Collider2D* collider) override;

private:
    Routine DestroyRoutine();
};
