/*
 * Reads and writes a dungeon's saved progress under store keys built from its id, and answers
 * whether it is open and which chapter sits at an index.
 */
#include "progression/dungeons/Dungeon.h"

#include "core/data/StoredValues.h"
#include "core/unlock/UnlockCondition.h"
#include "engine/store/KeyValueStore.h"

namespace {
// Id 2 with "_Chapter" gives "Dungeon_2_Chapter". Changing an id or a suffix cuts the dungeon off
// from values already saved.
std::string Key(int id, const char* suffix) {
    return "Dungeon_" + std::to_string(id) + suffix;
}
}  // namespace

int32_t Dungeon::Chapter() const {
    // The default 0 is the index of the first, easiest chapter.
    return KeyValueStore::GetInt(Key(id, "_Chapter"), 0);
}
void Dungeon::SetChapter(int32_t value) {
    KeyValueStore::SetInt(Key(id, "_Chapter"), value);
}
int32_t Dungeon::NumberOfEnterAds() const {
    return KeyValueStore::GetInt(Key(id, "_Ads_Enter_Button_Number"), 0);
}
void Dungeon::SetNumberOfEnterAds(int32_t value) {
    KeyValueStore::SetInt(Key(id, "_Ads_Enter_Button_Number"), value);
}
DateTime Dungeon::TimeResetAds() const {
    return StoredValues::GetDate(Key(id, "_Ads_Enter_Button_Time_Reset"));
}
void Dungeon::SetTimeResetAds(const DateTime& value) {
    StoredValues::SetDate(Key(id, "_Ads_Enter_Button_Time_Reset"), value);
}

bool Dungeon::Unlocked() const {
    return !unlockCondition || unlockCondition->Unlocked();
}

DungeonChapterInfor* Dungeon::ChapterAt(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= chaptersInfor.size()) return nullptr;
    return chaptersInfor[index];
}
