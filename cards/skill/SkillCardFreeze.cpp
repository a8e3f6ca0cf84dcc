/*
 * Freezes all enemy fighters at once, then layers the star effects on each in turn: stun, damage,
 * then vulnerability. The slow waits in the stun's end callback.
 */
#include "cards/skill/SkillCardFreeze.h"

#include "battle/units/Enemy.h"
#include "battle/units/TargetLife.h"

bool SkillCardFreeze::CanUseSkillCard(const std::vector<Unit*>& allies,
                                      const std::vector<Unit*>& enemies,
                                      const SkillCardButtons& buttons) const {
    return !EnemyFighters(enemies).empty();
}

std::string SkillCardFreeze::GetEffectLocalizedText() const {
    return EffectText({{"x", EffectDurationString()}});
}

void SkillCardFreeze::UseSkillCard(const std::vector<Unit*>& allies,
                                   const std::vector<Unit*>& enemies,
                                   const SkillCardButtons& buttons) const {
    const float duration = EffectDuration();
    for (Enemy* enemy : EnemyFighters(enemies)) {
        UnitLife life(enemy);
        // An enemy with no current life gets no effect at all.
        if (!life.Get()) continue;
        // The thaw slow goes on the life that was frozen, never on a later one of the object.
        enemy->OnStun(kEffectId, duration, stunVfxTemplate, [this, life] {
            Enemy* thawed = life.As<Enemy>();
            // The star is read when the stun ends, not at the cast, and the callback uses this
            // card, so the card must outlive the stun.
            if (!thawed || Star() < 3) return;
            thawed->AddStatTemporaryModifier(&thawed->moveSpeed, kEffectId, -20, 5, 0.033f,
                                             kLargestStat, false, ModifierType::PercentAdd, 1,
                                             nullptr);
        });
        // Takes 30 percent of current health, so 200 left costs 60. It precedes the star 4
        // modifier, which therefore does not raise this hit.
        if (Star() >= 2) enemy->TakeDamage(enemy->health.GetCurrentValue() * 0.3f, false);
        // The hit above can kill, hence the second life check.
        if (Star() >= 4 && life.Get())
            enemy->AddStatTemporaryModifier(&enemy->damageAdjustment, kEffectId, 50, duration, -75,
                                            kLargestStat, false, ModifierType::Flat, 1, nullptr);
    }
}
