// Enemy waves: which enemy kind, how many at once and the cool-down before each, read from the
// JSON text that remote configuration (or the built-in asset of the same name) holds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class EnemyWave {
public:
    // Index into the battle's enemy template list.
    int32_t characterId = 0;
    // How many copies spawn at the same moment.
    int32_t numberSpawn = 0;
    // Seconds of game time waited before this wave, counted from the previous wave's spawn.
    float timeCoolDown = 0;
};

class EnemyWaveOfAge {
public:
    std::vector<EnemyWave> enemyWaves;

    // Parses {"enemyWaves":[{"characterId":..,"numberSpawn":..,"timeCoolDown":..}, ...]}.
    // Members are matched by name, others ignored, missing ones read 0 (a missing list is no
    // wave). Text that is empty, does not parse or is not such an object gives nothing, with a
    // logged error naming `source`. When `enemyCount` is given, a wave whose characterId is
    // outside [0, enemyCount), or whose members have the wrong type, is skipped with a logged
    // error and the other waves are kept.
    static std::optional<EnemyWaveOfAge> Parse(const std::string& text, const std::string& source,
                                               std::optional<size_t> enemyCount = std::nullopt);
};

// The remote-configuration key of an age's waves: t and a are list positions.
std::string EnemyWaveKey(int timelineIndex, int ageIndex);
