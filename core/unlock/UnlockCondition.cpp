/*
 * Answers whether a feature is open and words the hint for when it is not. Nothing is cached: each
 * question is worked out again from the condition's own fields, the player's progress, the clock
 * and stored flags. The kinds build on each other: progress checks timeline, age and battles, an
 * event adds a switch and a date window, and a milestone event adds a timed run that is kept in
 * storage. Stored keys start with the condition's id, so the id must be set before any of them is
 * used. Asking never changes state; TryActivateEvent is what starts a milestone run.
 */
#include "core/unlock/UnlockCondition.h"

#include "core/data/DataController.h"
#include "core/data/StoredValues.h"
#include "core/time/TimeController.h"
#include "core/ui/UIController.h"
#include "core/utilities/Utilities.h"
#include "engine/store/KeyValueStore.h"

namespace {
// Uses the game's clock when its controller exists and DateTime::Now otherwise, so windows can be
// checked without the controller.
DateTime Now() {
    if (auto* clock = TimeController::Instance()) return clock->GetDateTimeNow();
    return DateTime::Now();
}

// The live value while there is a data controller, else the stored one. CurrentAge and
// BattlesFinished follow the same rule.
int CurrentTimeline() {
    auto* data = DataController::Instance();
    return data ? data->CurrentTimeline() : KeyValueStore::GetInt("Current_Timeline");
}
int CurrentAge() {
    auto* data = DataController::Instance();
    return data ? data->CurrentAge() : KeyValueStore::GetInt("Current_Age");
}
int BattlesFinished() {
    auto* data = DataController::Instance();
    return data ? data->NumberOfTimePlayBattle()
                : KeyValueStore::GetInt("Number_Of_Time_Play_Battle");
}

LocalizedTextInfor Term(const std::string& term) {
    return LocalizedTextInfor(term);
}
}  // namespace

bool UnlockCondition::UnlockPanelShowed() const {
    return StoredValues::GetTextBool(id + "_Unlock_Condition_Panel_Showed", false);
}
void UnlockCondition::SetUnlockPanelShowed(bool value) {
    StoredValues::SetTextBool(id + "_Unlock_Condition_Panel_Showed", value);
}

void UnlockCondition::ShowNotification() const {
    auto text = NotificationLocalizedTextInfor();
    if (!text) return;
    UIController::Instance()->ShowNotificationBar(text->localizedString,
                                                  text->localizedParameterValues);
}

std::optional<LocalizedTextInfor> FreeUnlockCondition::NotificationLocalizedTextInfor() const {
    return Term(notificationLocalizedString);
}
std::optional<LocalizedTextInfor> ComingSoonUnlockCondition::NotificationLocalizedTextInfor()
    const {
    return Term(notificationLocalizedString);
}
std::optional<LocalizedTextInfor> MasteryUnlockCondition::NotificationLocalizedTextInfor() const {
    return Term(notificationLocalizedString);
}

bool MasteryUnlockCondition::UnlockedByMastery() const {
    return StoredValues::GetTextBool(id + "_Unlocked_By_Mastery", false);
}
void MasteryUnlockCondition::SetUnlockedByMastery(bool value) {
    StoredValues::SetTextBool(id + "_Unlocked_By_Mastery", value);
}

// Timeline counts before age. For timelineId 2 and ageId 3, timeline 3 at age 0 passes, while
// timeline 2 at age 2 does not.
bool PlayProgressUnlockCondition::ProgressReached() const {
    int t = CurrentTimeline();
    return t > timelineId || (t == timelineId && CurrentAge() >= ageId);
}

bool PlayProgressUnlockCondition::BattlesPlayed() const {
    return BattlesFinished() >= battlePlayCount;
}

bool PlayProgressUnlockCondition::Unlocked() const {
    return ProgressReached() && BattlesPlayed();
}

// Picks one of three texts by which requirements are set. With timelineId 1, ageId 2,
// battlePlayCount 10 and 4 battles finished, the general text gets x = 2, y = 3 and z = 6.
std::optional<LocalizedTextInfor> PlayProgressUnlockCondition::NotificationLocalizedTextInfor()
    const {
    const int t = timelineId, a = ageId, p = battlePlayCount;
    // Battles still to play, held at 0 once the count is passed: 10 needed and 12 finished gives
    // 0, not -2.
    const int left = p - BattlesFinished() > 0 ? p - BattlesFinished() : 0;
    if (p < 0) return std::nullopt;
    // Timeline 0 and age 0 ask for no progress, so only the battle count is worth telling. With no
    // battles needed either, there is nothing to say.
    if (t == 0 && a == 0) {
        if (p <= 0) return std::nullopt;
        LocalizedTextInfor text(battlePlayCountNotificationLocalizedString);
        text.SetParameter("x", std::to_string(left));
        return text;
    }
    if (t > 0 || a > 0) {
        LocalizedTextInfor text(p == 0 ? timelineAndAgeNotificationLocalizedString
                                       : generalNotificationLocalizedString);
        // Ids count from 0, the shown numbers from 1.
        text.SetParameter("x", std::to_string(t + 1));
        text.SetParameter("y", std::to_string(a + 1));
        if (p > 0) text.SetParameter("z", std::to_string(left));
        return text;
    }
    return std::nullopt;
}

// Changes the rule in place, so pointers to the condition stay good and its texts and id are kept.
// It is not virtual: the event kinds hide it with longer versions, and a call through this type
// sets just these three numbers.
void PlayProgressUnlockCondition::LoadRemoteConfig(int timeline, int age, int battles) {
    timelineId = timeline;
    ageId = age;
    battlePlayCount = battles;
}

bool EventUnlockCondition::InWindow() const {
    DateTime start, end;
    if (!Utilities::TryParseDateTime(timeStart, start) ||
        !Utilities::TryParseDateTime(timeEnd, end))
        return false;
    DateTime now = Now();
    // The end is excluded, so of two windows that meet at one moment only the later is open then.
    return start.Ticks() <= now.Ticks() && now.Ticks() < end.Ticks();
}

bool EventUnlockCondition::Unlocked() const {
    return active && ProgressReached() && BattlesPlayed() && InWindow();
}

void EventUnlockCondition::LoadRemoteConfig(bool isActive, int timeline, int age, int battles,
                                            std::string start, std::string end) {
    active = isActive;
    PlayProgressUnlockCondition::LoadRemoteConfig(timeline, age, battles);
    timeStart = std::move(start);
    timeEnd = std::move(end);
}

void MilestoneEventUnlockCondition::LoadRemoteConfig(bool isActive, int timeline, int age,
                                                     int battles, std::string start,
                                                     std::string end, int durationSeconds) {
    EventUnlockCondition::LoadRemoteConfig(isActive, timeline, age, battles, std::move(start),
                                           std::move(end));
    // Sets the length of the next run. One already started keeps the duration stored with it.
    activationDurationSeconds = durationSeconds;
}

std::string MilestoneEventUnlockCondition::ActivationStartTime() const {
    return KeyValueStore::GetString(id + "_Event_Activation_Start_Time", "");
}
int MilestoneEventUnlockCondition::ActivationDurationSeconds() const {
    return KeyValueStore::GetInt(id + "_Event_Activation_Duration", 0);
}
std::string MilestoneEventUnlockCondition::LastActivatedCampaignKey() const {
    return KeyValueStore::GetString(id + "_Event_Activation_Campaign_Key", "");
}

// A campaign is known by its two date texts, so changing either one makes a new campaign that can
// be activated again. The key always holds a "|", so it never equals the empty default of a
// condition that was never activated.
bool MilestoneEventUnlockCondition::HasActivatedCurrentCampaign() const {
    return LastActivatedCampaignKey() == CurrentCampaignKey();
}

bool MilestoneEventUnlockCondition::CanOpenNow() const {
    return active && BattlesPlayed() && InWindow();
}

// Judged by the stored start and duration, not by the window, so a run begun shortly before the
// window ends still lasts its full time. With 3600 seconds it is active from 0 up to, but not at,
// 3600. A clock set back before the start gives a negative elapsed time and counts as not active.
bool MilestoneEventUnlockCondition::IsActive() const {
    std::string startText = ActivationStartTime();
    int duration = ActivationDurationSeconds();
    DateTime start;
    if (startText.empty() || duration <= 0 || !Utilities::TryParseDateTime(startText, start))
        return false;
    double elapsed = (Now() - start).TotalSeconds();
    return elapsed >= 0 && elapsed < duration;
}

TimeSpan MilestoneEventUnlockCondition::GetRemainingActivationTime() const {
    DateTime start;
    if (!IsActive() || !Utilities::TryParseDateTime(ActivationStartTime(), start))
        return TimeSpan::Zero();
    // A run of 3600 seconds started 600 seconds ago has 3000 left.
    return TimeSpan::FromSeconds(ActivationDurationSeconds()) - (Now() - start);
}

// Open during a run, or while one could still be started. Once the run is over the campaign key
// matches, so it stays closed for the rest of that window. Clearing active closes it even in the
// middle of a run.
bool MilestoneEventUnlockCondition::Unlocked() const {
    return active && (IsActive() || (CanOpenNow() && !HasActivatedCurrentCampaign()));
}

// Does nothing during a run, outside the opening conditions or when this campaign was already
// used, so it can be called repeatedly without restarting the timer.
void MilestoneEventUnlockCondition::TryActivateEvent() {
    if (IsActive() || !CanOpenNow() || HasActivatedCurrentCampaign()) return;
    KeyValueStore::SetString(id + "_Event_Activation_Start_Time", Now().ToStored());
    // Copied into storage so that a later change of configuration does not stretch or cut the run.
    KeyValueStore::SetInt(id + "_Event_Activation_Duration", activationDurationSeconds);
    KeyValueStore::SetString(id + "_Event_Activation_Campaign_Key", CurrentCampaignKey());
}
