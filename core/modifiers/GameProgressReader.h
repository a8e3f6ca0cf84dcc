// What the progress-driven modifiers read of the game state, each a plain number that is 0
// while its owner does not exist (no save yet, no battle screen, no dungeon screen).
#pragma once

namespace GameProgressReader {
// The raw timeline counter: 0 for the first timeline, one more per timeline passed.
int CurrentTimeline();
// The player's age in the current timeline.
int CurrentAgeIndex();
// The battle chosen on the battle screen.
int ChosenBattle();
// The dungeon chapter being played (its index).
int DungeonChapter();
}  // namespace GameProgressReader
