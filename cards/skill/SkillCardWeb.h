// Web: roots every enemy fighter; stars shorten the cooldown, slow their attacks, root a second
// longer and make them take more damage.
#pragma once

#include "cards/skill/SkillCard.h"

class Vfx;

class SkillCardWeb : public SkillCard {
public:
    const Vfx* rootVfxTemplate = nullptr;

    static constexpr const char* kEffectId = "Skill_Card_Web";

    float CooldownTime() const override { return Star() >= 1 ? 30.0f : 35.0f; }
    bool CanUseSkillCard(const std::vector<Unit*>& allies, const std::vector<Unit*>& enemies,
                         const SkillCardButtons& buttons) const override;
    void UseSkillCard(const std::vector<Unit*>& allies, const std::vector<Unit*>& enemies,
                      const SkillCardButtons& buttons) const override;
    std::string GetEffectLocalizedText() const override;

    // The upgrade value, one second more from star 3.
    float EffectDuration() const;
    float NextEffectDuration() const;
    std::string EffectDurationString() const;
};
