// Heal: every ally fighter gets back part of its missing health; stars add a short damage cut, a
// heal over time and, at star 4, a healing sprout at a random ally's feet.
#pragma once

#include "cards/skill/SkillCard.h"

class HealingPlantSprout;
class Vfx;

class SkillCardHeal : public SkillCard {
public:
    const Vfx* healVfxTemplate = nullptr;
    const Vfx* healLoopVfxTemplate = nullptr;
    const HealingPlantSprout* sproutTemplate = nullptr;

    static constexpr const char* kEffectId = "Skill_Card_Heal";

    float CooldownTime() const override { return 22; }
    bool CanUseSkillCard(const std::vector<Unit*>& allies, const std::vector<Unit*>& enemies,
                         const SkillCardButtons& buttons) const override;
    void UseSkillCard(const std::vector<Unit*>& allies, const std::vector<Unit*>& enemies,
                      const SkillCardButtons& buttons) const override;
    std::string GetEffectLocalizedText() const override;

    float HealthRestorePercentage() const { return UpgradeValue(); }
    std::string HealthRestorePercentageString() const { return ValueText(); }
};
