/*
 * Roots the enemy fighters and, by star, adds timed modifiers that last as long as the root. One
 * duration feeds the root, the attack slow and the damage change, and the same calculation
 * supplies the description. The card is refused when the enemy filter finds nobody.
 */
#include "cards/skill/SkillCardWeb.h"

#include "battle/units/Enemy.h"
#include "battle/units/TargetLife.h"
#include "battle/weapons/Weapon.h"

bool SkillCardWeb::CanUseSkillCard(const std::vector<Unit*>& allies,
                                   const std::vector<Unit*>& enemies,
                                   const SkillCardButtons& buttons) const {
    return !EnemyFighters(enemies).empty();
}

// The star bonus is added on top of the upgrade value: 3 at star 3 gives 4 seconds.
float SkillCardWeb::EffectDuration() const {
    return UpgradeValue() + (Star() >= 3 ? 1.0f : 0.0f);
}

float SkillCardWeb::NextEffectDuration() const {
    return UpgradeValueAt(LevelIndex() + 1) + (Star() >= 3 ? 1.0f : 0.0f);
}

std::string SkillCardWeb::EffectDurationString() const {
    // The size is cast to a signed type before the subtraction, so an empty list gives -1 and
    // counts as the top level instead of wrapping to a huge number. With five values, index 4 is
    // the top.
    const bool top = LevelIndex() >= static_cast<int32_t>(upgradeValues.size()) - 1;
    return ValueText(EffectDuration(), NextEffectDuration(), top);
}

std::string SkillCardWeb::GetEffectLocalizedText() const {
    return EffectText({{"x", EffectDurationString()}});
}

void SkillCardWeb::UseSkillCard(const std::vector<Unit*>& allies, const std::vector<Unit*>& enemies,
                                const SkillCardButtons& buttons) const {
    const float duration = EffectDuration();
    for (Enemy* enemy : EnemyFighters(enemies)) {
        if (!UnitLife(enemy).Get()) continue;
        enemy->OnRoot(kEffectId, duration, rootVfxTemplate, nullptr);
        // The slow and the damage-taken change apply even where the root was ignored.
        if (Star() >= 2)
            for (auto& w : enemy->weapons)
                if (Weapon* weapon = w.Get())
                    enemy->AddStatTemporaryModifier(&weapon->attackSpeed, kEffectId, -20, duration,
                                                    0.2f, 2.5f, false, ModifierType::PercentAdd, 1,
                                                    nullptr);
        // A positive adjustment means more damage taken; the cards that protect allies pass
        // negative values to the same stat.
        if (Star() >= 4)
            enemy->AddStatTemporaryModifier(&enemy->damageAdjustment, kEffectId, 20, duration, -75,
                                            kLargestStat, false, ModifierType::Flat, 1, nullptr);
    }
}
