// One chapter of a dungeon: its battlefield, the two armies, the rewards of a win or a sweep,
// how it is won, and its waves (from remote configuration, a built-in text as fallback).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/campaign/EnemyWave.h"
#include "core/data/ItemStack.h"
#include "core/stats/ModifiableValue.h"
#include "progression/dungeons/DungeonWinCondition.h"

class Map;
class BaseAlly;
class Ally;
class Enemy;

class DungeonEnemyWave {
public:
    std::vector<EnemyWave> enemyWaves;
};

class DungeonChapterInfor {
public:
    int32_t dungeonId = 0;
    int32_t chapterId = 0;
    ModifiableValue<float> foodProduction{1.0f};
    DungeonWinCondition winCondition = DungeonWinCondition::KillBoss;
    // Templates owned by the battle templates or the dungeon content.
    const Map* map = nullptr;
    const BaseAlly* baseAllyUnit = nullptr;
    std::vector<Ally*> allies;
    // A wave's characterId indexes this list; a KillBoss chapter's boss has character id 0.
    std::vector<Enemy*> enemies;
    std::vector<ItemStack> rewards;
    DungeonEnemyWave dungeonEnemyWave;

    // "Dungeon_" + dungeonId + "_Chapter_" + chapterId + "_Completed": won at least once.
    std::string CompletedKey() const;
    bool Completed() const;
    void SetCompleted(bool value);
    // Replaces the waves from the wave record's JSON text; waves naming an enemy outside
    // `enemies` are dropped. False (waves kept as they were) when the text does not parse.
    bool LoadDataEnemyWave(const std::string& text);
    // How many enemies the waves bring in all.
    int32_t TotalEnemies() const;
    // Why a run of this chapter cannot start, or "" when it can: a battlefield, an army and
    // waves that can end it (a boss among them for KillBoss, at least one enemy otherwise).
    std::string CannotStartReason() const;
};
