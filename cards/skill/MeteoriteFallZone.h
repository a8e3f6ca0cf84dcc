// The falling meteor of a Meteorite cast: the meteor drops onto the zone in 1.4 s, then its
// capsule trigger is open for 0.3 s and hits each enemy fighter inside once; the zone goes 2.2 s
// after it was cast.
#pragma once

#include <vector>

#include "battle/units/TargetLife.h"
#include "cards/skill/SkillZone.h"
#include "engine/physics/Collider2D.h"

class SkillCardMeteorite;

class MeteoriteFallZone : public SkillZone {
public:
    MeteoriteFallZone() = default;
    MeteoriteFallZone(const MeteoriteFallZone& other)
        : SkillZone(other),
          meteoriteBullet(other.meteoriteBullet),
          meteoriteExplosion(other.meteoriteExplosion) {}

    static constexpr float kFallSeconds = 1.4f;
    static constexpr float kBlastSeconds = 0.3f;
    static constexpr float kLifetime = 2.2f;

    Ref<CapsuleCollider2D> capsuleCollider2D;
    Ref<GameObject> meteoriteBullet;
    Ref<GameObject> meteoriteExplosion;
    const SkillCardMeteorite* skillCardMeteorite = nullptr;

    void Init(const SkillCardMeteorite* card);
    bool BlastOpen() const;

protected:
    void OnCreated() override;
    void OnAreaEnter(Collider2D* collider) override;

private:
    Routine FallRoutine();
    Routine DestroyRoutine();
    std::vector<UnitLife> hit_;
};
