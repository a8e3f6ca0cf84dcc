// The login calendars from content/live/daily_rewards.json: their ids, unlock conditions and
// day tiles, and for the login streak its per-level character skins, gift box and lines.
#pragma once

#include <string>
#include <vector>

#include "core/data/ItemStack.h"

struct DailyRewardCalendarSpec {
    std::string id;
    // "Daily" (a login calendar) or "Consecutive" (the login streak).
    std::string kind = "Daily";
    std::string unlockCondition;
    std::string titleLocalizedString;
    // One list of rewards per tile, in day order.
    std::vector<std::vector<ItemStack>> days;
    // The streak only: the character's skin per level, the gift box's gems, the tap lines and
    // the farewell lines per level (the last entry: after missed days).
    std::vector<std::string> skins;
    int giftBoxGem = 0;
    std::vector<std::string> dialogLines;
    std::vector<std::vector<std::string>> farewells;
};

class DailyRewardContent {
public:
    static constexpr const char* kFile = "live/daily_rewards.json";

    // False (logged, naming the file) when the file is not {"calendars": [...]} or a calendar
    // has no id, an unknown kind or an unknown reward item.
    static bool Load();
    static const std::vector<DailyRewardCalendarSpec>& Calendars();
    static void Clear();
};
