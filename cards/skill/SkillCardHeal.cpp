/*
 * Heals the ally fighters in one pass and adds the star effects to each of them in the same step.
 * CanUseSkillCard and the cast share the AllyFighters filter, so the card is refused when the cast
 * would find nobody. After the pass, star 4 picks one entry of the same list and spawns a sprout
 * there, which receives this card through Init.
 */
#include "cards/skill/SkillCardHeal.h"

#include "battle/units/Ally.h"
#include "battle/units/TargetLife.h"
#include "cards/skill/HealingPlantSprout.h"
#include "engine/core/Random.h"

bool SkillCardHeal::CanUseSkillCard(const std::vector<Unit*>& allies,
                                    const std::vector<Unit*>& enemies,
                                    const SkillCardButtons& buttons) const {
    return !AllyFighters(allies).empty();
}

std::string SkillCardHeal::GetEffectLocalizedText() const {
    return EffectText({{"x", HealthRestorePercentageString()}});
}

void SkillCardHeal::UseSkillCard(const std::vector<Unit*>& allies,
                                 const std::vector<Unit*>& enemies,
                                 const SkillCardButtons& buttons) const {
    const std::vector<Ally*> fighters = AllyFighters(allies);
    const int32_t star = Star();
    for (Ally* ally : fighters) {
        if (!UnitLife(ally).Get()) continue;
        // Must be read before Heal changes the current value: at 400 of 1000 health and 50
        // percent, 600 is missing and 300 comes back.
        const float missing =
            ally->health.GetCalculatedBaseValue() - ally->health.GetCurrentValue();
        ally->SpawnVfx(healVfxTemplate, 0);
        ally->Heal(missing * HealthRestorePercentage() / 100);
        if (star >= 1)
            ally->AddStatTemporaryModifier(&ally->damageAdjustment, kEffectId, -10, 3, -75,
                                           kLargestStat, false, ModifierType::Flat, 1, nullptr);
        // This amount follows the calculated base health and not the missing part: 50 for a
        // fighter with 1000.
        if (star >= 2)
            ally->OnHealOverTime(kEffectId, 1, 3, ally->health.GetCalculatedBaseValue() * 0.05f,
                                 healLoopVfxTemplate);
        // Same id, type and duration: it replaces the -10 above.
        if (star >= 3)
            ally->AddStatTemporaryModifier(&ally->damageAdjustment, kEffectId, -15, 3, -75,
                                           kLargestStat, false, ModifierType::Flat, 1, nullptr);
    }
    // The random index below needs at least one fighter; with three, it is 0, 1 or 2.
    if (star < 4 || fighters.empty()) return;
    Ally* at = fighters[static_cast<size_t>(Random::Range(0, static_cast<int>(fighters.size())))];
    if (HealingPlantSprout* sprout = SpawnAtPoint(sproutTemplate, at->GetTransform()->Position()))
        sprout->Init(this);
}
