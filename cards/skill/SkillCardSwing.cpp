/*
 * Gives the ally fighters timed bonuses to attack speed and, by star, to critical rate and weapon
 * damage. The duration is read once per cast and shared by the modifiers and the visual effect, so
 * they run for the same time. Attack speed and damage belong to the weapons, so those modifiers
 * are added weapon by weapon, while critical rate sits on the ally itself.
 */
#include "cards/skill/SkillCardSwing.h"

#include "battle/units/Ally.h"
#include "battle/units/TargetLife.h"
#include "battle/vfx/Vfx.h"
#include "battle/weapons/Weapon.h"
#include "core/utilities/Utilities.h"

bool SkillCardSwing::CanUseSkillCard(const std::vector<Unit*>& allies,
                                     const std::vector<Unit*>& enemies,
                                     const SkillCardButtons& buttons) const {
    return !AllyFighters(allies).empty();
}

std::string SkillCardSwing::GetEffectLocalizedText() const {
    return EffectText(
        {{"x", AttackSpeedBonusString()}, {"y", Utilities::DefaultNumberText(EffectDuration())}});
}

void SkillCardSwing::UseSkillCard(const std::vector<Unit*>& allies,
                                  const std::vector<Unit*>& enemies,
                                  const SkillCardButtons& buttons) const {
    const float duration = EffectDuration();
    const int32_t star = Star();
    for (Ally* ally : AllyFighters(allies)) {
        // A fighter on the list without a present life is skipped and gets neither effect nor
        // modifiers.
        if (!UnitLife(ally).Get()) continue;
        for (auto& w : ally->weapons)
            if (Weapon* weapon = w.Get())
                ally->AddStatTemporaryModifier(&weapon->attackSpeed, kEffectId, AttackSpeedBonus(),
                                               duration, 0.2f, 2.5f, false,
                                               ModifierType::PercentAdd, 1, nullptr);
        if (Vfx* v = ally->SpawnVfx(swingVfxTemplate, 0)) v->DestroyAfter(duration);
        // Flat adds points, so a critical rate of 10 becomes 15, whereas the PercentAdd bonuses
        // here are percentages.
        if (star >= 2)
            ally->AddStatTemporaryModifier(&ally->criticalRate, kEffectId, 5, duration, 0, 100,
                                           false, ModifierType::Flat, 1, nullptr);
        // Ranged fighters keep the other bonuses but miss this one, which turns a weapon damage of
        // 100 into 130 when nothing else modifies it.
        if (star >= 4 && ally->attackType == CharacterAttackType::Melee)
            for (auto& w : ally->weapons)
                if (Weapon* weapon = w.Get())
                    ally->AddStatTemporaryModifier(&weapon->damage, kEffectId, 30, duration, 0,
                                                   kLargestStat, false, ModifierType::PercentAdd, 1,
                                                   nullptr);
    }
}
