// Runs one campaign battle in a scene: places the map and both bases, sets the food, starts the
// waves, spawns allies for food, and ends the battle exactly once when a base falls. The test
// scene and headless runs drive battles through it; a scripted player can spawn allies as
// food allows.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/BattleController.h"
#include "core/base/CoreBehaviour.h"
#include "engine/events/Action.h"

class Timeline;
class Age;
class Ally;
class Enemy;
class BaseUnit;

class BattleSession : public CoreBehaviour {
public:
    int64_t startingFood = 0;
    float foodProduction = 1;
    // The scripted player: spawns the next ally kind in turn whenever the food covers it.
    bool autoSpawnAllies = false;
    float autoSpawnInterval = 0.1f;

    // Raised once, with Win or Lose, when a base falls.
    Action<BattleStatus> onBattleEnd;
    int enemiesKilled = 0;
    int alliesSpawned = 0;
    int enemiesSpawned = 0;

    // Sets up and starts battle `battleIndex` of the timeline with the army of `playerAge`.
    // False, with a logged error and nothing started, when the content lacks a part.
    bool StartBattle(const Timeline& timeline, int playerAge, int battleIndex);
    // Spawns one ally of that kind at the ally base when the food covers it, paying for it.
    Ally* SpawnAlly(int kind);
    // Ends the battle with `result` once; later calls change nothing.
    void EndBattle(BattleStatus result);
    BattleStatus Status() const;
    // Seconds of game time from the start to the end (or to now while it runs).
    double BattleSeconds() const;

protected:
    void Tick() override;

private:
    std::vector<Ally*> army_;
    size_t nextKind_ = 0;
    float sinceSpawnCheck_ = 0;
    double startTime_ = 0;
    double endTime_ = -1;
};
