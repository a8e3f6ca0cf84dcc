// Swing: every ally fighter attacks faster for 7 s (10 s from star 3); stars shorten the
// cooldown, add critical rate and, at star 4, melee weapon damage.
#pragma once

#include "cards/skill/SkillCard.h"

class Vfx;

class SkillCardSwing : public SkillCard {
public:
    const Vfx* swingVfxTemplate = nullptr;

    static constexpr const char* kEffectId = "Skill_Card_Swing";

    float CooldownTime() const override { return Star() >= 1 ? 45.0f : 50.0f; }
    bool CanUseSkillCard(const std::vector<Unit*>& allies, const std::vector<Unit*>& enemies,
                         const SkillCardButtons& buttons) const override;
    void UseSkillCard(const std::vector<Unit*>& allies, const std::vector<Unit*>& enemies,
                      const SkillCardButtons& buttons) const override;
    std::string GetEffectLocalizedText() const override;

    float EffectDuration() const { return Star() >= 3 ? 10.0f : 7.0f; }
    float AttackSpeedBonus() const { return UpgradeValue(); }
    std::string AttackSpeedBonusString() const { return ValueText(); }
};
