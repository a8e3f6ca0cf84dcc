/*
 * Gives the ally fighters a timed move speed bonus and, by star, more weapon damage and less
 * damage taken. The modifiers and the aura effect share one duration, so they run for the same
 * time. Move speed and the damage adjustment sit on the ally, while the damage bonus has to be
 * added to each of its weapons.
 */
#include "cards/skill/SkillCardWindAura.h"

#include "battle/units/Ally.h"
#include "battle/units/TargetLife.h"
#include "battle/vfx/Vfx.h"
#include "battle/weapons/Weapon.h"
#include "core/utilities/Utilities.h"

bool SkillCardWindAura::CanUseSkillCard(const std::vector<Unit*>& allies,
                                        const std::vector<Unit*>& enemies,
                                        const SkillCardButtons& buttons) const {
    return !AllyFighters(allies).empty();
}

std::string SkillCardWindAura::GetEffectLocalizedText() const {
    return EffectText(
        {{"x", SpeedBoostValueString()}, {"y", Utilities::DefaultNumberText(EffectDuration())}});
}

void SkillCardWindAura::UseSkillCard(const std::vector<Unit*>& allies,
                                     const std::vector<Unit*>& enemies,
                                     const SkillCardButtons& buttons) const {
    const float duration = EffectDuration();
    const int32_t star = Star();
    for (Ally* ally : AllyFighters(allies)) {
        // Fighters without a present life are passed over before any effect is spawned on them.
        if (!UnitLife(ally).Get()) continue;
        if (Vfx* v = ally->SpawnVfx(windAuraVfxTemplate, 0)) v->DestroyAfter(duration);
        ally->AddStatTemporaryModifier(&ally->moveSpeed, kEffectId, SpeedBoostValue(), duration,
                                       0.033f, kLargestStat, false, ModifierType::PercentAdd, 1,
                                       nullptr);
        // Applies whatever the attack type: 100 weapon damage becomes 120 when nothing else
        // modifies it.
        if (star >= 2)
            for (auto& w : ally->weapons)
                if (Weapon* weapon = w.Get())
                    ally->AddStatTemporaryModifier(&weapon->damage, kEffectId, 20, duration, 0,
                                                   kLargestStat, false, ModifierType::PercentAdd, 1,
                                                   nullptr);
        // The adjustment is in flat points and negative means less damage taken. The -75 passed
        // along is the lower limit, so stacked protection cannot reach full immunity.
        if (star >= 4)
            ally->AddStatTemporaryModifier(&ally->damageAdjustment, kEffectId, -20, duration, -75,
                                           kLargestStat, false, ModifierType::Flat, 1, nullptr);
    }
}
