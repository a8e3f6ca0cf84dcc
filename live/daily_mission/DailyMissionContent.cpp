/*
 * Reads the mission list into a registry that owns the missions and lends out plain pointers to
 * them. Load empties the registry first and stops at the first bad entry, so pointers taken
 * earlier become invalid with each Load or Clear.
 */
#include "live/daily_mission/DailyMissionContent.h"

#include <memory>
#include <set>
#include <string>

#include "core/content/GameContent.h"
#include "engine/content/Content.h"
#include "engine/log/Log.h"
#include "live/daily_mission/DailyMission.h"

namespace {
// Both lists hold the same missions in file order. Moving a unique_ptr into `owned` does not move
// the mission, so the pointer stored just before stays valid.
struct Registry {
    std::vector<std::unique_ptr<DailyMission>> owned;
    std::vector<DailyMission*> missions;
};
Registry& R() {
    static Registry r;
    return r;
}
}  // namespace

bool DailyMissionContent::Load() {
    Clear();
    auto json = Content::ReadJson(kFile);
    if (!json || !json->is_array()) {
        Log::Error("content/{} must be a list of daily missions", kFile);
        return false;
    }
    ContentSource source(kFile);
    std::set<std::string> names;
    for (auto& entry : *json) {
        // No kind has the id -1, so an entry that leaves it unset is refused by Make.
        int id = -1;
        ReadField(entry, "id", id);
        auto mission = DailyMission::Make(id);
        if (!mission) {
            Log::Error("content/{}: unknown daily-mission kind {}", kFile, id);
            return false;
        }
        ReadField(entry, "missionName", mission->missionName);
        ReadField(entry, "iconSprite", mission->iconSprite);
        ReadField(entry, "titleLocalizedString", mission->titleLocalizedString);
        if (mission->missionName.empty() || !names.insert(mission->missionName).second) {
            Log::Error("content/{}: mission {} needs a unique missionName", kFile, id);
            return false;
        }
        std::vector<ItemStack> reward;
        // The file gives one reward object, while the reader takes a list, so it is wrapped in an
        // array and the first stack is taken.
        if (auto r = entry.find("reward"); r != entry.end())
            if (!GameContent::ReadItemStacks(nlohmann::json::array({*r}), reward,
                                             std::string("content/") + kFile))
                return false;
        if (!reward.empty()) mission->reward = reward.front();
        R().missions.push_back(mission.get());
        R().owned.push_back(std::move(mission));
    }
    return true;
}

const std::vector<DailyMission*>& DailyMissionContent::Missions() {
    return R().missions;
}

void DailyMissionContent::Clear() {
    R() = Registry{};
}
