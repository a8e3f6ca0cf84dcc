/*
 * Reads the milestone events into one list that lives as long as the program. Load empties the
 * list, then checks and adds the entries one at a time, stopping at the first bad one. Events
 * hands out that same list, so a reference to one of its entries must not be kept across Load or
 * Clear.
 */
#include "live/events/MilestoneEventContent.h"

#include "core/content/GameContent.h"
#include "engine/content/Content.h"
#include "engine/log/Log.h"

namespace {
std::vector<MilestoneEventSpec>& Specs() {
    static std::vector<MilestoneEventSpec> specs;
    return specs;
}
}  // namespace

bool MilestoneEventContent::Load() {
    // Without this a second Load would add every event twice.
    Clear();
    auto json = Content::ReadJson(kFile);
    const nlohmann::json* list = nullptr;
    // A missing file, a root that is no object and a list that is no array all end in the one
    // error below.
    if (json && json->is_object())
        if (auto it = json->find("milestoneEvents"); it != json->end() && it->is_array())
            list = &*it;
    if (!list) {
        Log::Error("content/{} must be {{\"milestoneEvents\": [...]}}", kFile);
        return false;
    }
    ContentSource source(kFile);
    const std::string where = std::string("content/") + kFile;
    for (auto& entry : *list) {
        MilestoneEventSpec spec;
        ReadField(entry, "id", spec.id);
        ReadField(entry, "unlockCondition", spec.unlockCondition);
        ReadField(entry, "x2EventPointsBooster", spec.x2EventPointsBooster);
        // The id serves as the name its steps carry unless the entry gives a milestoneEventName.
        std::string name = spec.id;
        ReadField(entry, "milestoneEventName", name);
        if (spec.id.empty()) {
            Log::Error("{}: a milestone event needs an id", where);
            return false;
        }
        if (auto steps = entry.find("steps"); steps != entry.end() && steps->is_array())
            for (auto& s : *steps) {
                MilestoneRewardData step;
                step.milestoneEventName = name;
                // The size before the push gives a zero-based index; the error below adds 1, so
                // index 2 is reported as step 3.
                step.milestoneRewardIndex = static_cast<int32_t>(spec.steps.size());
                ReadField(s, "threshold", step.threshold);
                ReadField(s, "sprite", step.milestoneSprite);
                // A step of no points would be paid by nothing at all.
                if (step.threshold < 1) {
                    Log::Error("{} {}: step {} needs a threshold of at least 1", where, spec.id,
                               step.milestoneRewardIndex + 1);
                    return false;
                }
                if (auto rewards = s.find("rewards"); rewards != s.end())
                    if (!GameContent::ReadItemStacks(*rewards, step.rewards, where + " " + spec.id))
                        return false;
                spec.steps.push_back(std::move(step));
            }
        // An event enters the list only once all its steps have passed; those accepted before a
        // failing one stay in it.
        Specs().push_back(std::move(spec));
    }
    return true;
}

const std::vector<MilestoneEventSpec>& MilestoneEventContent::Events() {
    return Specs();
}

void MilestoneEventContent::Clear() {
    Specs().clear();
}
