/*
 * Casts the burn on every enemy fighter and arranges the blast for those that die of it.
 * UseSkillCard starts one damage timer per enemy and hooks a death handler holding that timer's
 * handle; SpawnBurnBlastZoneAction later uses the handle to tell whether this cast's burn was
 * still running.
 */
#include "cards/skill/SkillCardBurn.h"

#include "battle/units/Enemy.h"
#include "battle/units/TargetLife.h"
#include "cards/skill/BurnBlastZone.h"
#include "core/utilities/Utilities.h"

bool SkillCardBurn::CanUseSkillCard(const std::vector<Unit*>& allies,
                                    const std::vector<Unit*>& enemies,
                                    const SkillCardButtons& buttons) const {
    return !EnemyFighters(enemies).empty();
}

float SkillCardBurn::EffectDuration() const {
    const int32_t star = Star();
    return star >= 3 ? 7.0f : star >= 1 ? 5.0f : 4.0f;
}

std::string SkillCardBurn::GetEffectLocalizedText() const {
    // The parameters go in this order: seconds, the coloured percentage with its gain at the next
    // level, and a fixed 1.
    return EffectText({{"x", Utilities::DefaultNumberText(EffectDuration())},
                       {"y", BurnDamagePercentString()},
                       {"z", "1"}});
}

void SkillCardBurn::UseSkillCard(const std::vector<Unit*>& allies,
                                 const std::vector<Unit*>& enemies,
                                 const SkillCardButtons& buttons) const {
    const float duration = EffectDuration();
    for (Enemy* enemy : EnemyFighters(enemies)) {
        // An earlier enemy's burn may have killed this one by its turn (a death blast).
        UnitLife life(enemy);
        if (!life.Get()) continue;
        // The upgrade value is a percentage: reference damage 40 at value 50 gives 20.
        const float damage = ReferenceDamage() * BurnDamagePercentage() / 100;
        RoutineHandle burn =
            enemy->OnTakeDamageOverTime(kEffectId, 1, duration, burnVfxTemplate, damage, false);
        // The first tick lands at once and may kill: a handler hooked now would outlive it.
        if (!life.Get()) continue;
        // The handle is captured by value, because the handler runs long after this call has
        // returned.
        enemy->onDie.Add([this, enemy, burn] { SpawnBurnBlastZoneAction(enemy, burn); });
        if (Star() >= 4)
            enemy->AddStatTemporaryModifier(&enemy->damageAdjustment, kEffectId, 50, duration, -75,
                                            kLargestStat, false, ModifierType::Flat, 1, nullptr);
    }
}

void SkillCardBurn::SpawnBurnBlastZoneAction(Enemy* enemy, const RoutineHandle& burn) const {
    // A death after the burn ran out leaves no blast. The star is read at death, not at the cast.
    if (!HasTimer(enemy->takeDamageEffect, burn) || Star() < 2) return;
    if (BurnBlastZone* zone =
            SpawnAtPoint(burnBlastZoneTemplate, enemy->GetTransform()->Position()))
        zone->Init();
}
