/*
 * Holds the shared steps for starting and ending a run, as free functions that work on the
 * BattleController singleton and keep no state. The controller must exist whenever one is called;
 * the clock, audio and HUD are optional and skipped when absent. Finish stops the run's processes,
 * FinishUnits deals with the fighters, and ClearField removes the map and bases.
 */
#include "battle/screen/BattleRun.h"

#include <vector>

#include "battle/BattleUI.h"
#include "battle/campaign/Map.h"
#include "battle/controls/GetMoreFoodButton.h"
#include "battle/controls/SpawnAllyButton.h"
#include "battle/controls/X2Button.h"
#include "battle/units/BaseUnit.h"
#include "core/audio/AudioController.h"
#include "core/time/TimeController.h"
#include "core/ui/UIController.h"
#include "core/widgets/UIStatus.h"
#include "engine/core/GameObject.h"

void BattleRun::Begin() {
    BattleController* battle = BattleController::Instance();
    // The status is set before the time scale is worked out, because the scale depends on it;
    // Finish keeps the same order.
    battle->status = BattleStatus::InProgress;
    if (TimeController* clock = TimeController::Instance()) clock->CalculateTimeScale();
    if (UIController* ui = UIController::Instance())
        if (GameObject* bottom = ui->bottomUI.Get()) bottom->SetActive(false);
}

void BattleRun::StartFood(float rate) {
    BattleController* battle = BattleController::Instance();
    battle->StartFoodProductionProcess(rate);
    if (BattleUI* ui = battle->battleUI.Get())
        if (GameObject* more = ui->getMoreFoodButton.Get())
            if (auto* button = more->GetComponent<GetMoreFoodButton>()) button->Init(rate);
}

void BattleRun::Finish(BattleStatus status) {
    BattleController* battle = BattleController::Instance();
    battle->status = status;
    if (TimeController* clock = TimeController::Instance()) clock->CalculateTimeScale();
    if (AudioController* audio = AudioController::Instance()) audio->StopMusic();
    BattleUI* ui = battle->battleUI.Get();
    if (ui)
        for (const Ref<SpawnAllyButton>& b : ui->listSpawnAllyButton)
            if (SpawnAllyButton* button = b.Get())
                if (ButtonStatus* s = button->buttonStatus.Get()) s->Init(false);
    battle->StopSpawnEnemy();
    battle->StopFoodProductionProcess();
    if (ui && ui->x2Button)
        if (auto* x2 = ui->x2Button->GetComponent<X2Button>()) x2->StopCounterTimeX2Speed();
    // Must match the "Hide" state of the HUD's animator.
    if (ui && ui->animator) ui->animator->SetTrigger("Hide");
}

void BattleRun::FinishUnits() {
    BattleController* battle = BattleController::Instance();
    // A copy of both lists, so a unit that changes them while it handles the end of battle cannot
    // upset the loop.
    std::vector<Unit*> everyone = battle->allies;
    everyone.insert(everyone.end(), battle->enemies.begin(), battle->enemies.end());
    // Skips units that are gone but still listed.
    for (Unit* unit : everyone)
        if (IsAlive(unit)) unit->OnBattleFinish();
    battle->allies.clear();
    battle->enemies.clear();
}

void BattleRun::ClearField() {
    BattleController* battle = BattleController::Instance();
    // Destroys the whole object, not just the component.
    if (Map* m = battle->map.Get()) Destroy(m->GetGameObject());
    if (BaseAlly* b = battle->baseAlly.Get()) Destroy(b->GetGameObject());
    if (BaseEnemy* b = battle->baseEnemy.Get()) Destroy(b->GetGameObject());
    // Emptied at once, so code that runs later in the frame finds no map or base instead of a
    // destroyed one.
    battle->map.Reset();
    battle->baseAlly.Reset();
    battle->baseEnemy.Reset();
    // The fighters are only taken off the lists here, not destroyed.
    battle->allies.clear();
    battle->enemies.clear();
}
