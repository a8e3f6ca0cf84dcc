// How a dungeon chapter is won: by killing its boss (the enemy whose character id is 0) or by
// killing every enemy its waves bring.
#pragma once

#include <cstdint>

enum class DungeonWinCondition : int32_t { KillBoss = 0, KillAllEnemy = 1 };
