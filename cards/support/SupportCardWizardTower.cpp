/*
 * Walks the skill buttons and shortens the cooldowns that are running. The cut is a share of the
 * card's CooldownTime(), not of the time left: with 10, it is 2.
 */
#include "cards/support/SupportCardWizardTower.h"

#include "battle/skills/SkillCardController.h"
#include "battle/skills/UseSkillCardButton.h"
#include "cards/skill/SkillCard.h"

void SupportCardWizardTower::ApplyCooldownBurst() {
    SkillCardController* skills = SkillCardController::CachedInstance();
    if (!skills) return;
    for (const auto& entry : skills->useSkillCardButtons) {
        UseSkillCardButton* button = entry.Get();
        // A button that is not counting down keeps its state.
        if (button && button->skillCard && button->IsCountingDown())
            button->ReducedCooldownTime(kCooldownShare * button->skillCard->CooldownTime());
    }
}
