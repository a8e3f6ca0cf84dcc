// The dungeons from content/game/dungeons.json: each dungeon with its key (an item the
// mailbox and rewards can name), its chapters and their armies. A chapter's enemies are
// campaign fighters re-numbered for the dungeon, so that the boss of a KillBoss chapter is the
// one fighter whose character id is 0.
#pragma once

#include <functional>
#include <string>
#include <vector>

class Dungeon;

class DungeonContent {
public:
    static constexpr const char* kFile = "game/dungeons.json";

    // False (logged, naming the dungeon) when the file is unusable: a dungeon whose id is not
    // its index, an unknown map, base, fighter or item, or a KillBoss chapter with no or
    // several enemies of character id 0. Needs the items, the battle templates and the unlock
    // conditions loaded.
    static bool Load();
    static void Clear();
    static const std::vector<Dungeon*>& Dungeons();
};

// Loads each chapter's waves from the remote text of "dungeon_" + d + "_chapter_" + c +
// "_enemy_wave_data" given by `remoteText` (empty: no remote value); where it is missing or
// does not parse, the built-in text asset of that key is read instead.
void LoadDungeonEnemyWaves(const std::vector<Dungeon*>& dungeons,
                           const std::function<std::string(int, int)>& remoteText);
