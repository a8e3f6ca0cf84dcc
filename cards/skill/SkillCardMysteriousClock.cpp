/*
 * Shortens the cooldowns of the other skill buttons and adds food by star. A button counts as
 * another one when its card is not this object, and both the usability check and the cast apply
 * that test. The length of the cut is drawn separately for each button, so one cast can cut two
 * buttons by different amounts.
 */
#include "cards/skill/SkillCardMysteriousClock.h"

#include "battle/BattleController.h"
#include "battle/skills/UseSkillCardButton.h"
#include "engine/core/Random.h"

bool SkillCardMysteriousClock::CanUseSkillCard(const std::vector<Unit*>& allies,
                                               const std::vector<Unit*>& enemies,
                                               const SkillCardButtons& buttons) const {
    for (auto& ref : buttons)
        if (UseSkillCardButton* b = ref.Get(); b && b->skillCard != this && b->IsCountingDown())
            return true;
    return false;
}

// Uses the fixed value text and not AmountOfTimeIsReduced, so showing the description draws no
// random number.
std::string SkillCardMysteriousClock::GetEffectLocalizedText() const {
    return EffectText({{"x", AmountOfTimeIsReducedString()}});
}

float SkillCardMysteriousClock::AmountOfTimeIsReduced() const {
    const int32_t star = Star();
    // Star 4 hits on 0 or 1 out of 100, a 2 percent chance of 12 more; stars 2 and 3 hit on 0
    // alone, 1 percent for 7 more. The higher star has to be tested first.
    if (star >= 4) return Random::Range(0, 100) <= 1 ? UpgradeValue() + 12 : UpgradeValue();
    if (star >= 2) return Random::Range(0, 100) == 0 ? UpgradeValue() + 7 : UpgradeValue();
    return UpgradeValue();
}

int64_t SkillCardMysteriousClock::Food() const {
    const int32_t star = Star();
    return star >= 3 ? 15 : star >= 1 ? 5 : 0;
}

void SkillCardMysteriousClock::UseSkillCard(const std::vector<Unit*>& allies,
                                            const std::vector<Unit*>& enemies,
                                            const SkillCardButtons& buttons) const {
    if (BattleController* battle = BattleController::Instance()) battle->ChangeFood(Food());
    // A copy: a cut that ends a countdown may change nothing of the list, but stay safe.
    const SkillCardButtons others = buttons;
    for (auto& ref : others)
        if (UseSkillCardButton* b = ref.Get(); b && b->skillCard != this)
            b->ReducedCooldownTime(AmountOfTimeIsReduced());
}
