// The sprout of a star-4 Heal: for 3 s (rising, standing, withering) every ally fighter whose
// bottom walks in heals 3 % of its maximum health a second until it walks out.
#pragma once

#include "cards/skill/SkillZone.h"
#include "engine/animation/Skeleton.h"

class SkillCardHeal;

class HealingPlantSprout : public SkillZone {
public:
    HealingPlantSprout() = default;
    HealingPlantSprout(const HealingPlantSprout& other)
        : SkillZone(other), skeletonAnimation(other.skeletonAnimation) {}

    static constexpr float kStartSeconds = 0.833f;
    static constexpr float kIdleSeconds = 1.267f;
    static constexpr float kEndSeconds = 0.9f;

    const SkillCardHeal* skillCardHeal = nullptr;
    Ref<SkeletonAnimation> skeletonAnimation;

    void Init(const SkillCardHeal* card);

protected:
    void OnAreaEnter(Collider2D* collider) override;
    void OnAreaExit(Collider2D* collider) override;

private:
    Routine DestroyRoutine();
    void Play(const char* name, bool loop);
};
