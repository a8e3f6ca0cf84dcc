/*
 * Hooks the death of enemy units and, on a won roll, adds gems to the battle state and floats the
 * amount over the fallen unit.
 */
#include "cards/support/SupportCardCrystalMine.h"

#include "battle/healthbar/HealthBar.h"
#include "battle/screen/BattleState.h"
#include "battle/units/BaseUnit.h"
#include "battle/units/Enemy.h"
#include "cards/support/SupportCardChance.h"
#include "core/screens/GameStateController.h"
#include "core/ui/UIController.h"
#include "core/utilities/Utilities.h"

void SupportCardCrystalMine::Init(Unit* targetUnit, const std::vector<Unit*>&,
                                  const std::vector<Unit*>&) {
    if (!dynamic_cast<Enemy*>(targetUnit) && !dynamic_cast<BaseEnemy*>(targetUnit)) return;
    // The handler keeps a Ref instead of the raw pointer and does nothing if the unit is gone by
    // then.
    Ref<Unit> dying(targetUnit);
    targetUnit->onDie.Add([this, dying] {
        if (Unit* unit = dying.Get()) OnEnemyDie(unit);
    });
}

int SupportCardCrystalMine::GetGemAmountByUnitType(const Unit* unit) {
    const auto* character = dynamic_cast<const Character*>(unit);
    // Ids 0, 1 and 2 give 2, 4 and 6 gems. Another id, or a unit that is no Character, gives 0,
    // which ends the payout.
    if (!character || character->id < 0 || character->id > 2) return 0;
    return 2 + 2 * character->id;
}

void SupportCardCrystalMine::OnEnemyDie(Unit* unit) const {
    if (!SupportCardChance::WholeRoll(effectChance)) return;
    const int gems = GetGemAmountByUnitType(unit);
    if (gems <= 0) return;
    GameStateController* states = GameStateController::CachedInstance();
    if (BattleState* screen = states ? states->battleState.Get() : nullptr)
        screen->gemsCollected += gems;
    // The gems are already counted here, so a missing UI costs only the floating text.
    UIController* ui = UIController::CachedInstance();
    HealthBar* bar = unit->healthBar.Get();
    if (ui && ui->gemFloatingTextTemplate)
        ui->ShowFloatingText(bar ? bar->GetTransform() : unit->GetTransform(),
                             ui->gemFloatingTextTemplate, "+ " + Utilities::ConvertNumber(gems));
}
