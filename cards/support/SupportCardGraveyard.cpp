/*
 * Hooks an ally's death and, on a won roll, revives it and plays the effect.
 */
#include "cards/support/SupportCardGraveyard.h"

#include "battle/units/Ally.h"
#include "cards/support/SupportCardChance.h"

void SupportCardGraveyard::Init(Unit* targetUnit, const std::vector<Unit*>&,
                                const std::vector<Unit*>&) {
    auto* ally = dynamic_cast<Ally*>(targetUnit);
    if (!ally) return;
    Ref<Ally> dying(ally);
    ally->onDie.Add([this, dying] {
        Ally* fighter = dying.Get();
        // Tested before the roll, so a fighter that has already revived gets no second chance.
        if (!fighter || fighter->hasRevived) return;
        if (!SupportCardChance::WholeRoll(effectChance)) return;
        fighter->TryRevive(0.5f);
        fighter->SpawnVfx(reviveVfx, 0);
    });
}
