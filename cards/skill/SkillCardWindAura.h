// Wind Aura: every ally fighter moves faster for 7 s (10 s from star 3); stars shorten the
// cooldown, add weapon damage and, at star 4, cut the damage taken.
#pragma once

#include "cards/skill/SkillCard.h"

class Vfx;

class SkillCardWindAura : public SkillCard {
public:
    const Vfx* windAuraVfxTemplate = nullptr;

    // With a capital K, as the effect has always been named.
    static constexpr const char* kEffectId = "SKill_Card_Wind_Aura";

    float CooldownTime() const override { return Star() >= 1 ? 45.0f : 50.0f; }
    bool CanUseSkillCard(const std::vector<Unit*>& allies, const std::vector<Unit*>& enemies,
                         const SkillCardButtons& buttons) const override;
    void UseSkillCard(const std::vector<Unit*>& allies, const std::vector<Unit*>& enemies,
                      const SkillCardButtons& buttons) const override;
    std::string GetEffectLocalizedText() const override;

    float EffectDuration() const { return Star() >= 3 ? 10.0f : 7.0f; }
    float SpeedBoostValue() const { return UpgradeValue(); }
    std::string SpeedBoostValueString() const { return ValueText(); }
};
