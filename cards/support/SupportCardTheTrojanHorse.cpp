/*
 * Puts the horse's picture on the third spawn button at the pick, and spawns horses modelled on
 * the third ally kind of the battle. The two steps share no state: a missing button does not keep
 * SpawnTrojanHorse from working.
 */
#include "cards/support/SupportCardTheTrojanHorse.h"

#include "battle/BattleController.h"
#include "battle/BattleUI.h"
#include "battle/controls/SpawnAllyButton.h"
#include "battle/units/Ally.h"
#include "battle/weapons/Weapon.h"
#include "cards/support/SupportCardSpawn.h"
#include "engine/log/Log.h"

void SupportCardTheTrojanHorse::OnSupportCardPicked() {
    BattleController* battle = BattleController::CachedInstance();
    BattleUI* ui = battle ? battle->battleUI.Get() : nullptr;
    // Index 2 is the third button, so at least three must exist.
    if (!ui || ui->listSpawnAllyButton.size() <= 2) return;
    if (SpawnAllyButton* third = ui->listSpawnAllyButton[2].Get())
        if (Image* picture = third->characterImage.Get()) picture->SetSprite(trojanHorseSprite);
}

void SupportCardTheTrojanHorse::SpawnTrojanHorse() {
    BattleController* battle = BattleController::CachedInstance();
    if (!battle || !trojanHorseTemplate) return;
    auto* horse = SpawnAs<Ally>(trojanHorseTemplate, SupportCardSpawn::AllySpawnPoint(),
                                SupportCardSpawn::CharactersParent(), 0);
    if (!horse) return;
    // Reached with the horse already spawned: without a model it stays on the field with its
    // template's stats.
    if (battle->alliesJoinBattle.size() < 3 || !battle->alliesJoinBattle[2]) {
        Log::Warning("Trojan Horse: the battle has no third ally kind to model the horse on");
        return;
    }
    const Ally* model = battle->alliesJoinBattle[2];
    // A model with best damage 30, health 100 and speed 2 gives a horse with 10, 200 and 1.
    const float damage = model->MaxWeaponDamage() / 3.0f;
    for (const Ref<Weapon>& w : horse->weapons)
        if (Weapon* weapon = w.Get()) weapon->damage.ResetBaseValue(damage, 0, kLargestStat);
    horse->health.ResetBaseValue(2.0f * CalculatedOf(model->health, 0, kLargestStat), 0,
                                 kLargestStat);
    // The lower bound of 0.033 applies both to reading the model's speed and to the horse's own
    // stat.
    horse->moveSpeed.ResetBaseValue(0.5f * CalculatedOf(model->moveSpeed, 0.033f, kLargestStat),
                                    0.033f, kLargestStat);
}
