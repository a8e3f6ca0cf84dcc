/*
 * Scales linearly with the dungeon chapter: index 0 adds nothing, index 3 gives 600.
 */
#include "core/modifiers/DungeonChapterEnemyStatModifier.h"

#include "core/modifiers/GameProgressReader.h"

float DungeonChapterEnemyStatModifier::Value() const {
    return static_cast<float>(GameProgressReader::DungeonChapter()) * 200.0f;
}
