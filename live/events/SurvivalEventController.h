// The survival event's battle mode: only the player's base stands on its own map and the enemy
// comes in phases of waves. Killed enemies drop experience; every level reached pauses the game
// with a choice of upgrade options (a run opens with a choice among the starting options).
// Clearing the last phase wins the run, losing the base loses it; either way the coins the run
// collected (at least 12) are paid in the event's currency after the "Game" scene reloads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/BattleController.h"
#include "battle/healthbar/BossHealthBar.h"
#include "battle/units/BaseUnit.h"
#include "core/base/Singleton.h"
#include "core/remote/EventDataController.h"
#include "core/stats/Stat.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "live/events/ChooseSurvivalUpgradeOptionsPopup.h"
#include "live/events/SurvivalEventPhaseProgressBar.h"
#include "live/events/SurvivalUpgradeOption.h"

class Enemy;
class Item;
class Map;
class SurvivalEventLosePopup;
class SurvivalEventWinPopup;

class SurvivalEventController : public Singleton<SurvivalEventController> {
public:
    // The running phase.
    int32_t currentPhase = 0;
    // The run's level, 0 at the start.
    int64_t currentLevel = 0;
    // Coins dropped in this run (the coin loot raises it).
    int64_t coinsCollected = 0;
    // The enemies of the running phase that its waves spawn, and of them the ones killed.
    int64_t currentEnemiesAmount = 0;
    int64_t currentEnemiesKilled = 0;
    // Parent of the battle HUD during a run.
    Ref<Transform> battleUITransform;
    // The run's experience (stored, set to 0 at every start) and the event's currency.
    Item* expResource = nullptr;
    Item* coinResource = nullptr;
    // Food per second of the run, with its modifiers (the food upgrade and the food bonus).
    Stat foodProduction;
    const Map* mapTemplate = nullptr;
    const BaseAlly* baseAllyTemplate = nullptr;
    // By wave character id.
    std::vector<Enemy*> enemyTemplates;
    // Options taken in this run, in the order first taken.
    std::vector<SurvivalUpgradeOption*> currentOptions;
    std::vector<SurvivalUpgradeOptionsFollowType> upgradeOptionsFollowTypes;
    // The choice at level 0 draws from these.
    std::vector<SurvivalUpgradeOption*> startingOptions;
    // The large bar of an enemy with skills (a boss).
    Ref<BossHealthBar> bossHealthBar;
    Ref<SurvivalEventPhaseProgressBar> phaseProgressBar;
    const ChooseSurvivalUpgradeOptionsPopup* chooseUpgradeOptionsPopup = nullptr;
    const SurvivalEventWinPopup* winPopup = nullptr;
    const SurvivalEventLosePopup* losePopup = nullptr;
    Ref<Text> coinsCollectedText;
    Ref<Text> currentLevelText;
    Ref<Text> expAmountText;
    std::string startBattleMusic;
    std::string winBattleMusic;
    std::string loseBattleMusic;
    // The run's own view, shown while it runs, and what it covers (the home screen's views and
    // buttons), hidden meanwhile.
    Ref<GameObject> survivalUI;
    std::vector<Ref<GameObject>> hiddenDuringRun;

    // Starts a run. False (logged, nothing started) when the event has no phases, no map or
    // base, or a battle has already been fought in this scene.
    bool StartBattle();
    // Clears the run: counters, every option, stat bonus and run star back to untaken, and the
    // battlefield's map, bases and units.
    void Reset();
    bool SpawnMapAndBaseUnit();
    // Food production and the more-food button.
    void ShowBattleUI();
    // Starts the waves of the running phase. A phase whose waves spawn nothing is cleared at
    // once.
    void SpawnNextEnemyWaves();
    void UpdateExpTexts();
    // Adds experience and rises at most one level.
    void CheckLevelUp(int64_t expAmount);
    static int64_t GetExpRequiredOfLevel(int64_t level) { return level + 50; }
    // The experience that levels 0 to `level` - 1 took together.
    static int64_t ExpOfLevelsBelow(int64_t level);
    // The experience gained above the current level's start.
    int64_t RemainingExp() const;
    // Opens the level-up choice; with nothing to offer it opens nothing (logged) and the game
    // runs on. A choice wanted while one is open opens when it closes.
    void ShowChooseUpgradeOptionsPopup();
    // Ends the run with Win or Lose, once: a kill or a base falling after the end changes
    // nothing.
    void OnBattleFinish(BattleStatus status);
    void OnWinBattle() { OnBattleFinish(BattleStatus::Win); }
    void OnLoseBattle() { OnBattleFinish(BattleStatus::Lose); }

    // The choice popup tells the controller that it has closed.
    void OnChooseUpgradeOptionsClosed(const ChooseSurvivalUpgradeOptionsPopup* popup);
    // Every option of the groups and the starting ones, each once.
    std::vector<SurvivalUpgradeOption*> AllOptions() const;
    const std::vector<SurvivalEventEnemyWaveOfPhase>& Phases() const;
    // Whether phase `index` names an enemy with skills.
    bool IsBossPhase(size_t index) const;
    BaseAlly* FieldAllyBase() const { return allyBase_.Get(); }
    // A choice popup is open.
    bool ChoiceOpen() const { return static_cast<bool>(choice_); }

protected:
    void OnDestroyed() override;

private:
    void HookEnemy(Enemy* enemy);
    void OnEnemyDie(Enemy* enemy, Ref<HealthBar> ownBar);
    void OnPhaseCleared();
    void ShowResultPopup(bool won);
    void RefreshFoodProduction();

    Ref<BaseAlly> allyBase_;
    Ref<ChooseSurvivalUpgradeOptionsPopup> choice_;
    int32_t pendingChoices_ = 0;
    float foodRate_ = 0;
};
