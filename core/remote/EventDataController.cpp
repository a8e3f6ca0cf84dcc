/*
 * Applies remote unlock settings to the conditions the controller already holds. Each load fetches
 * a text, parses it into a record, and matches its entries to the conditions by id. Conditions
 * without a matching entry are left as they are, and entries without a matching condition are
 * ignored.
 */
#include "core/remote/EventDataController.h"

#include "core/remote/RemoteConfigRecords.h"
#include "core/remote/RemoteText.h"
#include "core/unlock/UnlockCondition.h"
#include "online/firebase/FirebaseServiceController.h"

namespace {
// The getter is passed as a member pointer so both loads share one fallback: with no Firebase
// controller, the built-in text for the key is used.
std::string Text(std::string (FirebaseServiceController::*getter)() const, const char* key) {
    if (auto* firebase = FirebaseServiceController::Instance()) return (firebase->*getter)();
    return RemoteText::BuiltIn(key);
}

template <class Entry>
const Entry* FirstWithId(const std::vector<Entry>& entries, const std::string& id) {
    // If an id appears twice, the first entry wins.
    for (const Entry& e : entries)
        if (e.id == id) return &e;
    return nullptr;
}
}  // namespace

void EventDataController::LoadRemoteConfig() {
    const char* key = "events_unlock_condition_data";
    auto record = RemoteText::Load<EventsUnlockConditionData>(
        key, Text(&FirebaseServiceController::GetEventsUnlockConditionData, key));
    // A record that is absent or lacks its list changes nothing.
    if (!record || !record->hasEvents) return;
    for (EventUnlockCondition* condition : eventUnlockConditions) {
        if (!condition) continue;
        if (const auto* e = FirstWithId(record->events, condition->id))
            condition->LoadRemoteConfig(e->active, e->timelineId, e->ageId, e->battlePlayCount,
                                        e->timeStart, e->timeEnd);
    }
}

void EventDataController::LoadMilestoneEventUnlockConditions() {
    const char* key = "milestone_event_unlock_condition_data";
    auto record = RemoteText::Load<MilestoneEventsUnlockConditionData>(
        key, Text(&FirebaseServiceController::GetMilestoneEventUnlockConditionData, key));
    if (!record || !record->hasMilestoneEvents) return;
    // Same matching as for the other events, but each entry also carries an activation duration in
    // seconds.
    for (MilestoneEventUnlockCondition* condition : milestoneEventUnlockConditions) {
        if (!condition) continue;
        if (const auto* e = FirstWithId(record->milestoneEvents, condition->id))
            condition->LoadRemoteConfig(e->active, e->timelineId, e->ageId, e->battlePlayCount,
                                        e->timeStart, e->timeEnd, e->activationDurationSeconds);
    }
}
