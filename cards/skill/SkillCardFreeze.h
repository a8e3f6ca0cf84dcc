// Freeze: stuns every enemy fighter; stars shorten the cooldown, add a hit of 30 % of the health
// left, a slow after thawing and more damage taken while frozen.
#pragma once

#include "cards/skill/SkillCard.h"

class Vfx;

class SkillCardFreeze : public SkillCard {
public:
    const Vfx* stunVfxTemplate = nullptr;

    static constexpr const char* kEffectId = "Skill_Card_Freeze";

    float CooldownTime() const override { return Star() >= 1 ? 25.0f : 30.0f; }
    bool CanUseSkillCard(const std::vector<Unit*>& allies, const std::vector<Unit*>& enemies,
                         const SkillCardButtons& buttons) const override;
    void UseSkillCard(const std::vector<Unit*>& allies, const std::vector<Unit*>& enemies,
                      const SkillCardButtons& buttons) const override;
    std::string GetEffectLocalizedText() const override;

    float EffectDuration() const { return UpgradeValue(); }
    std::string EffectDurationString() const { return ValueText(); }
};
