/*
 * Turns a JSON list into condition objects of the right kind and keeps them in one registry. Every
 * lookup first makes sure the file has been read, then searches or filters that registry in file
 * order. The registry owns the conditions and callers get plain pointers to the shared objects, so
 * a change made through one pointer is seen by all. Reload replaces the whole registry, which
 * destroys the old conditions and ends the life of every pointer handed out before.
 */
#include "core/unlock/UnlockConditionContent.h"

#include <memory>

#include "engine/content/Content.h"
#include "engine/log/Log.h"

namespace {
struct Registry {
    // Set even when the read fails, so a bad file is not read again at every lookup.
    bool loaded = false;
    std::vector<std::unique_ptr<UnlockCondition>> conditions;
    // Plain pointers into conditions. They hold because each condition is its own heap object,
    // which does not move when the vector grows or is moved.
    std::vector<UnlockCondition*> showPanel;
};

Registry& R() {
    static Registry r;
    return r;
}

template <class T>
void ReadProgress(const nlohmann::json& j, T& c) {
    ReadField(j, "timelineId", c.timelineId);
    ReadField(j, "ageId", c.ageId);
    ReadField(j, "battlePlayCount", c.battlePlayCount);
    ReadField(j, "timelineAndAgeNotificationLocalizedString",
              c.timelineAndAgeNotificationLocalizedString);
    ReadField(j, "battlePlayCountNotificationLocalizedString",
              c.battlePlayCountNotificationLocalizedString);
    ReadField(j, "generalNotificationLocalizedString", c.generalNotificationLocalizedString);
}

// Fields of one kind are read while the pointer still has the concrete type, as the base does not
// have them; the shared fields follow at the end. A missing kind means the same as "Fixed", and an
// unknown one gives null for the caller to skip.
std::unique_ptr<UnlockCondition> Make(const nlohmann::json& j) {
    std::string kind;
    ReadField(j, "kind", kind);
    std::unique_ptr<UnlockCondition> made;
    if (kind == "Free") {
        auto c = std::make_unique<FreeUnlockCondition>();
        ReadField(j, "notificationLocalizedString", c->notificationLocalizedString);
        made = std::move(c);
    } else if (kind == "ComingSoon") {
        auto c = std::make_unique<ComingSoonUnlockCondition>();
        ReadField(j, "notificationLocalizedString", c->notificationLocalizedString);
        made = std::move(c);
    } else if (kind == "Mastery") {
        auto c = std::make_unique<MasteryUnlockCondition>();
        ReadField(j, "notificationLocalizedString", c->notificationLocalizedString);
        made = std::move(c);
    } else if (kind == "PlayProgress") {
        auto c = std::make_unique<PlayProgressUnlockCondition>();
        ReadProgress(j, *c);
        made = std::move(c);
    } else if (kind == "Event" || kind == "MilestoneEvent") {
        // Both kinds share the progress, switch and date fields, so they meet in one pointer. The
        // duration exists only on the milestone type and is read before that pointer takes over.
        std::unique_ptr<EventUnlockCondition> c;
        if (kind == "Event") {
            c = std::make_unique<EventUnlockCondition>();
        } else {
            auto m = std::make_unique<MilestoneEventUnlockCondition>();
            ReadField(j, "activationDurationSeconds", m->activationDurationSeconds);
            c = std::move(m);
        }
        ReadProgress(j, *c);
        ReadField(j, "active", c->active);
        ReadField(j, "timeStart", c->timeStart);
        ReadField(j, "timeEnd", c->timeEnd);
        made = std::move(c);
    } else if (kind.empty() || kind == "Fixed") {
        made = std::make_unique<UnlockCondition>();
        ReadField(j, "unlocked", made->unlocked);
    } else {
        Log::Error("content/{}: unknown unlock condition kind '{}'", UnlockConditionContent::kFile,
                   kind);
        return nullptr;
    }
    ReadField(j, "id", made->id);
    ReadField(j, "stateId", made->stateId);
    ReadField(j, "iconSptite", made->iconSptite);
    ReadField(j, "descriptionLocalizedString", made->descriptionLocalizedString);
    return made;
}

void EnsureLoaded() {
    if (!R().loaded) UnlockConditionContent::Reload();
}
}  // namespace

// Fills a separate registry and puts it in place at the end. If the file is missing or not a list,
// it returns false and the registry is left empty: the earlier conditions go in that case too.
bool UnlockConditionContent::Reload() {
    Registry fresh;
    fresh.loaded = true;
    auto json = Content::ReadJson(kFile);
    bool ok = json && json->is_array();
    if (!ok) Log::Error("content/{} must be a list of unlock conditions", kFile);
    ContentSource source(kFile);
    if (ok)
        for (auto& entry : *json) {
            auto condition = entry.is_object() ? Make(entry) : nullptr;
            // Lookups go by id, so an entry without one could not be found. An unknown kind is
            // logged twice, by Make with its name and here as skipped.
            if (!condition || condition->id.empty()) {
                Log::Error("content/{}: an entry is not a usable unlock condition; skipped", kFile);
                continue;
            }
            bool showPanel = false;
            ReadField(entry, "showPanel", showPanel);
            // The address is taken before the next line moves the condition away, after which the
            // local pointer is null.
            if (showPanel) fresh.showPanel.push_back(condition.get());
            fresh.conditions.push_back(std::move(condition));
        }
    R() = std::move(fresh);
    return ok;
}

// Searches from the front, so with duplicate ids the first in the file wins.
UnlockCondition* UnlockConditionContent::Find(const std::string& id) {
    EnsureLoaded();
    for (auto& c : R().conditions)
        if (c->id == id) return c.get();
    Log::Error("no unlock condition '{}' in content/{}", id, kFile);
    return nullptr;
}

std::vector<PlayProgressUnlockCondition*> UnlockConditionContent::PlayProgressConditions() {
    EnsureLoaded();
    std::vector<PlayProgressUnlockCondition*> out;
    for (auto& c : R().conditions)
        // Events are progress conditions too, but their windows come from their own records.
        if (auto* p = dynamic_cast<PlayProgressUnlockCondition*>(c.get());
            p && !dynamic_cast<EventUnlockCondition*>(c.get()))
            out.push_back(p);
    return out;
}

// Milestone events derive from this type and are left out because they have their own list. A file
// with one PlayProgress, one Event and one MilestoneEvent gives one entry in each of the three
// lists.
std::vector<EventUnlockCondition*> UnlockConditionContent::EventConditions() {
    EnsureLoaded();
    std::vector<EventUnlockCondition*> out;
    for (auto& c : R().conditions)
        if (auto* e = dynamic_cast<EventUnlockCondition*>(c.get());
            e && !dynamic_cast<MilestoneEventUnlockCondition*>(e))
            out.push_back(e);
    return out;
}

std::vector<MilestoneEventUnlockCondition*> UnlockConditionContent::MilestoneEventConditions() {
    EnsureLoaded();
    std::vector<MilestoneEventUnlockCondition*> out;
    for (auto& c : R().conditions)
        if (auto* m = dynamic_cast<MilestoneEventUnlockCondition*>(c.get())) out.push_back(m);
    return out;
}

// The list is a copy, but its pointers still belong to the registry and last until the next
// Reload.
std::vector<UnlockCondition*> UnlockConditionContent::ShowPanelConditions() {
    EnsureLoaded();
    return R().showPanel;
}
