// Burn: sets every enemy fighter on fire; from star 2 a burning enemy that dies leaves a blast.
#pragma once

#include "cards/skill/SkillCard.h"

class BurnBlastZone;
class Vfx;

class SkillCardBurn : public SkillCard {
public:
    const BurnBlastZone* burnBlastZoneTemplate = nullptr;
    const Vfx* burnVfxTemplate = nullptr;

    static constexpr const char* kEffectId = "Skill_Card_Burn";

    float CooldownTime() const override { return 40; }
    bool CanUseSkillCard(const std::vector<Unit*>& allies, const std::vector<Unit*>& enemies,
                         const SkillCardButtons& buttons) const override;
    void UseSkillCard(const std::vector<Unit*>& allies, const std::vector<Unit*>& enemies,
                      const SkillCardButtons& buttons) const override;
    std::string GetEffectLocalizedText() const override;

    // 4 s at star 0, 5 at stars 1 and 2, 7 from star 3.
    float EffectDuration() const;
    float BurnDamagePercentage() const { return UpgradeValue(); }
    std::string BurnDamagePercentString() const { return ValueText(); }

private:
    // The death handler of one cast on one enemy.
    void SpawnBurnBlastZoneAction(Enemy* enemy, const RoutineHandle& burn) const;
};
