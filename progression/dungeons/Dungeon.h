// A dungeon: side battles with their own chapters, rewards and daily key; its id is its index
// in the save model's list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"

class UnlockCondition;
class DungeonKey;
class DungeonChapterInfor;

class Dungeon {
public:
    int32_t id = 0;
    UnlockCondition* unlockCondition = nullptr;
    DungeonKey* key = nullptr;
    std::string nameLocalizedString;
    std::string descriptionLocalizedString;
    std::string backgroundSprite;
    std::string backgroundInforSprite;
    std::string backgroundMusic;
    // Easiest first.
    std::vector<DungeonChapterInfor*> chaptersInfor;

    // "Dungeon_" + id + "_Chapter": the highest unlocked chapter.
    int32_t Chapter() const;
    void SetChapter(int32_t value);
    // "Dungeon_" + id + "_Ads_Enter_Button_Number": ad entries left today.
    int32_t NumberOfEnterAds() const;
    void SetNumberOfEnterAds(int32_t value);
    // "Dungeon_" + id + "_Ads_Enter_Button_Time_Reset": the next refill of the ad entries.
    DateTime TimeResetAds() const;
    void SetTimeResetAds(const DateTime& value);

    // Open now (no condition: always).
    bool Unlocked() const;
    // The chapter at `index`, or null.
    DungeonChapterInfor* ChapterAt(int index) const;
};
