// The dungeon screen: the list of dungeon tiles with the countdown to the keys' refill, and a
// dungeon run on the shared battle controller (no enemy base; won by killing the boss or every
// enemy, lost when the player's base falls).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/BattleController.h"
#include "core/screens/State.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

class DungeonChapterInfor;
class DungeonTypeUI;
class MainDungeonTypeUI;
class TimedBoosteIconMini;
class BaseAlly;
class Enemy;

class DungeonState : public State {
public:
    // Seconds left to local midnight, as the countdown shows them.
    int32_t secondsToMidnight = 0;
    // The dungeon being played (its id).
    int32_t dungeonIndex = 0;
    // The chapter being played (its index); the dungeon enemy stat modifier reads it.
    int32_t chapter = 0;
    int32_t enemyKilledAmount = 0;
    int32_t dungeonTypeId = 0;
    Ref<GameObject> startUI;
    Ref<GameObject> playUI;
    Ref<Transform> dungeonTypeUIGroupTransform;
    // Parent of the battle HUD while the screen is shown.
    Ref<Transform> battleUITransform;
    // "x" killed of "y".
    Ref<Text> enemyKilledAmountText;
    // "x": the time to midnight.
    Ref<Text> counterTimeText;
    const DungeonTypeUI* dungeonTypeUITemplate = nullptr;
    std::vector<Ref<MainDungeonTypeUI>> mainDungeonTypeUis;
    std::vector<Ref<TimedBoosteIconMini>> timedBoosteIconMinis;
    // The chapter being played.
    DungeonChapterInfor* dungeonChapterInfor = nullptr;
    std::string winDungeonSfx;
    std::string loseDungeonSfx;

    // Starts a run of `dungeonChapterInfor` (set with `chapter` by the chapter popup). False
    // (logged, nothing changed) when the chapter cannot be played or a run was already fought
    // on this screen.
    bool StartDungeon();
    void OnOpenPausePopup();
    // Editor shortcuts that end the run at once.
    void OnWinBattle();
    void OnLoseBattle();
    // Ends the run with Win or Lose, once.
    void OnBattleFinish(BattleStatus status);
    bool SpawnMapAndBaseUnit();
    void ShowBattleUI();
    // Takes the battlefield away: map, bases and both unit lists.
    void Reset();
    void InitDungeonUI();
    void ResetDungeonUI();
    void StartCounterTimeResetKey();
    void StopCounterTimeResetKey();

    // The total number of wave enemies of the run.
    int32_t TotalEnemies() const { return totalEnemies_; }
    BaseAlly* FieldAllyBase() const { return allyBase_.Get(); }

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void HookEnemy(Enemy* enemy);
    void OnEnemyDie(int32_t characterId);
    void Win();
    void UpdateKilledText();
    Routine CounterTimeResetKey();

    int32_t totalEnemies_ = 0;
    RoutineHandle counterRoutine_;
    Ref<BaseAlly> allyBase_;
};
