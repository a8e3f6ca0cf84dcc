/*
 * Keeps a chapter's win flag in the store, takes in its enemy waves and judges whether a run can
 * start.
 */
#include "progression/dungeons/DungeonChapterInfor.h"

#include "battle/units/Enemy.h"
#include "engine/store/KeyValueStore.h"

std::string DungeonChapterInfor::CompletedKey() const {
    return "Dungeon_" + std::to_string(dungeonId) + "_Chapter_" + std::to_string(chapterId) +
           "_Completed";
}

bool DungeonChapterInfor::Completed() const {
    // Exactly 1 counts as won; a missing entry does not.
    return KeyValueStore::GetInt(CompletedKey(), 0) == 1;
}

void DungeonChapterInfor::SetCompleted(bool value) {
    KeyValueStore::SetInt(CompletedKey(), value ? 1 : 0);
}

bool DungeonChapterInfor::LoadDataEnemyWave(const std::string& text) {
    const std::string source = "dungeon " + std::to_string(dungeonId) + " chapter " +
                               std::to_string(chapterId) + " enemy waves";
    // The enemy count bounds the indexes a wave may name, so `enemies` must be filled before this
    // call. Assigning after the parse has succeeded keeps the old waves on failure.
    auto record = EnemyWaveOfAge::Parse(text, source, enemies.size());
    if (!record) return false;
    dungeonEnemyWave.enemyWaves = std::move(record->enemyWaves);
    return true;
}

int32_t DungeonChapterInfor::TotalEnemies() const {
    int32_t total = 0;
    // Negative counts add nothing: 5, -2 and 3 make 8.
    for (const EnemyWave& wave : dungeonEnemyWave.enemyWaves)
        total += std::max(0, wave.numberSpawn);
    return total;
}

std::string DungeonChapterInfor::CannotStartReason() const {
    if (!map || !baseAllyUnit) return "the chapter has no map or no base";
    if (allies.empty()) return "the chapter has no army";
    if (TotalEnemies() == 0) return "the chapter's waves bring no enemy";
    if (winCondition == DungeonWinCondition::KillBoss) {
        bool boss = false;
        // A wave's characterId is a position in `enemies`, while the boss is known by its own id.
        // With enemies of ids 3 and 0, a wave with characterId 1 brings the boss.
        for (const EnemyWave& wave : dungeonEnemyWave.enemyWaves)
            if (wave.numberSpawn > 0 && wave.characterId >= 0 &&
                static_cast<size_t>(wave.characterId) < enemies.size() &&
                enemies[wave.characterId] && enemies[wave.characterId]->id == 0)
                boss = true;
        if (!boss) return "no wave brings the chapter's boss";
    }
    return "";
}
