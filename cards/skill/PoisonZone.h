// The cloud of a Poison cast: for 5 s every enemy fighter that walks in is slowed while inside
// and poisoned for 5 s; an enemy that leaves loses the slow, the poison and the death handler
// the cloud hooked on it. Two clouds share one slow (the same effect id).
#pragma once

#include <cstdint>
#include <vector>

#include "cards/skill/SkillZone.h"

class SkillCardPoison;
class Enemy;

class PoisonZone : public SkillZone {
public:
    static constexpr float kLifetime = 5;

    const SkillCardPoison* skillCardPoison = nullptr;

    void Init(const SkillCardPoison* card);
    size_t HookedCount() const { return dieActions_.size(); }

protected:
    void OnAreaEnter(Collider2D* collider) override;
    void OnAreaExit(Collider2D* collider) override;

private:
    struct DieAction {
        UnitLife life;
        uint64_t token = 0;
    };
    Routine DestroyRoutine();
    // Takes back what the cloud gave: the slow, the damage-taken change, the poison, the hook.
    void Release(Enemy* enemy);
    void SpawnPoisonBugAction(Enemy* enemy, const RoutineHandle& poison) const;
    std::vector<DieAction> dieActions_;
    // The star the cloud was cast at decides what it gave and so what it takes back.
    int32_t star_ = 0;
};
