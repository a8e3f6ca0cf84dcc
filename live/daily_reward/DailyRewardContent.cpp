/*
 * Reads the login calendars from their content file into one list, from which the layout builds
 * popups and buttons. Load empties the list, checks the file's shape, then checks and appends the
 * calendars in file order. Calendars returns a reference to that same list, so its entries must
 * not be held across a Load or Clear.
 */
#include "live/daily_reward/DailyRewardContent.h"

#include "core/content/GameContent.h"
#include "engine/content/Content.h"
#include "engine/log/Log.h"

namespace {
std::vector<DailyRewardCalendarSpec>& Specs() {
    static std::vector<DailyRewardCalendarSpec> specs;
    return specs;
}
}  // namespace

bool DailyRewardContent::Load() {
    // Starting empty makes a second load replace the calendars instead of doubling them.
    Clear();
    auto json = Content::ReadJson(kFile);
    // This points into `json`, which must stay alive through the loop below.
    const nlohmann::json* list = nullptr;
    if (json && json->is_object())
        if (auto it = json->find("calendars"); it != json->end() && it->is_array()) list = &*it;
    if (!list) {
        Log::Error("content/{} must be {{\"calendars\": [...]}}", kFile);
        return false;
    }
    ContentSource source(kFile);
    const std::string where = std::string("content/") + kFile;
    for (auto& entry : *list) {
        DailyRewardCalendarSpec spec;
        ReadField(entry, "id", spec.id);
        ReadField(entry, "kind", spec.kind);
        ReadField(entry, "unlockCondition", spec.unlockCondition);
        ReadField(entry, "titleLocalizedString", spec.titleLocalizedString);
        if (spec.id.empty() || (spec.kind != "Daily" && spec.kind != "Consecutive")) {
            Log::Error("{}: a calendar needs an id and the kind \"Daily\" or \"Consecutive\"",
                       where);
            return false;
        }
        // A calendar without a "days" array is accepted and has no tiles.
        if (auto days = entry.find("days"); days != entry.end() && days->is_array())
            for (auto& day : *days) {
                std::vector<ItemStack> rewards;
                if (!GameContent::ReadItemStacks(day, rewards, where + " " + spec.id)) return false;
                spec.days.push_back(std::move(rewards));
            }
        ReadField(entry, "skins", spec.skins);
        ReadField(entry, "giftBoxGem", spec.giftBoxGem);
        ReadField(entry, "dialogLines", spec.dialogLines);
        ReadField(entry, "farewells", spec.farewells);
        Specs().push_back(std::move(spec));
    }
    return true;
}

const std::vector<DailyRewardCalendarSpec>& DailyRewardContent::Calendars() {
    return Specs();
}

void DailyRewardContent::Clear() {
    Specs().clear();
}
