/*
 * Runs the day's missions as a queue in which the first one not yet collected is the current one.
 * Init rebuilds the widget from stored values, starts a new day when the reset is due and restarts
 * the countdown to midnight. Accepted progress and a collected reward both end in Init, as does
 * the countdown when it runs out, so the display has a single place where it is computed. The
 * day's picks are stored as ids, while progress and targets are in the missions' own keys.
 */
#include "live/daily_mission/DailyMissionController.h"

#include <algorithm>
#include <string>

#include "core/data/DataController.h"
#include "core/data/StoredValues.h"
#include "core/time/TimeController.h"
#include "core/utilities/Utilities.h"
#include "engine/core/Random.h"
#include "engine/core/Timers.h"
#include "engine/store/KeyValueStore.h"
#include "live/daily_mission/DailyMission.h"
#include "progression/items/Item.h"

namespace {
constexpr const char* kCountdownTimer = "CounterTimeToNextTimeReceive";

DateTime Now() {
    const TimeController* clock = TimeController::Instance();
    return clock ? clock->GetDateTimeNow() : DateTime::Now();
}
}  // namespace

DateTime DailyMissionController::TimeReset() const {
    return StoredValues::GetDate(kTimeResetKey);
}

void DailyMissionController::SetTimeReset(const DateTime& value) {
    StoredValues::SetDate(kTimeResetKey, value);
}

std::vector<DailyMission*> DailyMissionController::DailyMissionsToday() const {
    std::vector<DailyMission*> today;
    const std::string text = KeyValueStore::GetString(kMissionsTodayKey, "");
    size_t start = 0;
    // Splits at underscores. When none is left, find returns npos and min turns it into the text's
    // length, so the last part is read and `start` then passes the end. For "3_0_6" the parts
    // start at 0, 2 and 4, and 6 ends the loop. An empty text gives no parts.
    while (start <= text.size() && !text.empty()) {
        const size_t end = std::min(text.find('_', start), text.size());
        const std::string part = text.substr(start, end - start);
        int id = 0;
        // Parts that are not a number, or name no mission, are skipped.
        try {
            size_t used = 0;
            id = std::stoi(part, &used);
            // stoi accepts leading digits, so "3x" would pass as 3 with one character used;
            // comparing the length refuses it, and the throw lands in the catch below.
            if (used != part.size()) throw std::invalid_argument(part);
            for (DailyMission* m : dailyMissions)
                if (m && m->id == id) {
                    today.push_back(m);
                    break;
                }
        } catch (const std::exception&) {
        }
        start = end + 1;
    }
    return today;
}

void DailyMissionController::SetDailyMissionsToday(const std::vector<DailyMission*>& missions) {
    std::string text;
    for (const DailyMission* m : missions) {
        if (!m) continue;
        if (!text.empty()) text += '_';
        text += std::to_string(m->id);
    }
    KeyValueStore::SetString(kMissionsTodayKey, text);
}

void DailyMissionController::Init() {
    const DataController* data = DataController::Instance();
    // Until the battle count passes 1 the widget is hidden and Init returns before any date, timer
    // or mission is touched.
    const bool shown = data && data->NumberOfTimePlayBattle() > 1;
    if (GameObject* widget = dailyMissionObject.Get()) widget->SetActive(shown);
    if (!shown) return;

    // Cleared first, so that when every mission is collected it stays null and later progress or
    // collect calls do nothing.
    currentDailyMission = nullptr;
    const TimeController* clock = TimeController::Instance();
    const DateTime today = clock ? clock->GetDateTimeToday() : DateTime::Today();
    // Has to come before today's list is read below, because a restart replaces that list.
    if (DataController::IsDailyResetDue(TimeReset(), today)) ReStartDailyMissions();

    const DateTime midnight = today.AddDays(1);
    // Whole seconds until the day ends: at 22:30:00 this is 5400.
    time = static_cast<int32_t>((midnight - Now()).TotalSeconds());
    // Init runs again after every change in progress, so the old countdown is removed first; two
    // running at once would take off two seconds for each one that passes.
    Timers::Cancel(this, kCountdownTimer);
    Ref<DailyMissionController> self(this);
    Timers::Add(this, kCountdownTimer, 0, 1, [self] {
        if (DailyMissionController* live = self.Get()) live->CounterTimeToNextTimeReceive();
    });

    const std::vector<DailyMission*> missions = DailyMissionsToday();
    // Starts on the last mission, which is what remains when all are collected: with four missions
    // the index then reads 4 of 4. Otherwise the loop moves it to the current one.
    size_t position = missions.empty() ? 0 : missions.size() - 1;
    for (size_t i = 0; i < missions.size(); ++i) {
        if (missions[i]->MissionComplete()) continue;
        currentDailyMission = missions[i];
        position = i;
        currentDailyMission->SetText(rewardAmountText.Get(), missionProgressText.Get());
        if (Image* rewardIcon = rewardIconImage.Get();
            rewardIcon && currentDailyMission->reward.item)
            rewardIcon->SetSprite(currentDailyMission->reward.item->iconSprite);
        break;
    }
    if (Text* index = missionsIndexText.Get()) {
        Utilities::SetLocalizedParameterValue(index, "x",
                                              Utilities::ConvertNumber(double(position + 1)));
        Utilities::SetLocalizedParameterValue(index, "y",
                                              Utilities::ConvertNumber(double(missions.size())));
    }
    // A target of 0 counts as reached at once, since progress starts at 0 too.
    const bool reached = currentDailyMission &&
                         currentDailyMission->Progress() >= currentDailyMission->ProgressRequired();
    if (ButtonStatus* button = dailyMissionButton.Get()) button->Init(reached);
    if (currentDailyMission)
        if (Image* icon = iconImage.Get()) icon->SetSprite(currentDailyMission->iconSprite);

    const auto completed =
        std::count_if(missions.begin(), missions.end(),
                      [](const DailyMission* m) { return m->MissionComplete(); });
    // Hides the widget when nothing is left to collect. An empty list is covered as well, since 0
    // < 0 is false.
    if (GameObject* widget = dailyMissionObject.Get())
        widget->SetActive(static_cast<size_t>(completed) < missions.size());
}

void DailyMissionController::ReStartDailyMissions() {
    const TimeController* clock = TimeController::Instance();
    const DateTime today = clock ? clock->GetDateTimeToday() : DateTime::Today();
    SetTimeReset(today.AddDays(1));
    // All kinds are reset, not just the picked ones, so no old progress is waiting when a kind is
    // picked on a later day. This also comes before the targets are drawn at the end.
    for (DailyMission* m : dailyMissions)
        if (m) m->ResetValues();

    std::vector<DailyMission*> candidates;
    for (DailyMission* m : dailyMissions)
        if (m && m->InitCondition()) candidates.push_back(m);
    if (candidates.size() > kMaxMissionsPerDay) {
        // Draws without repeats: each candidate gets a random key, the list is sorted by key, and
        // the first kMaxMissionsPerDay are kept.
        std::vector<std::pair<float, DailyMission*>> keyed;
        for (DailyMission* m : candidates) keyed.emplace_back(Random::Value(), m);
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        candidates.clear();
        for (size_t i = 0; i < kMaxMissionsPerDay; ++i) candidates.push_back(keyed[i].second);
    }
    std::vector<DailyMission*> picked = Utilities::ShuffleIntList(candidates);
    auto ads = std::find_if(picked.begin(), picked.end(),
                            [](const DailyMission* m) { return m->id == DailyMission::WatchAds; });
    // Moves the ads mission to the end and keeps the order of the others: ids 3, 6, 0 become 3, 0,
    // 6. Since missions are played in list order, it comes up last.
    if (ads != picked.end()) std::rotate(ads, ads + 1, picked.end());
    SetDailyMissionsToday(picked);
    for (DailyMission* m : picked) m->InitProgressRequired();
}

// Only the current mission takes progress; reports for another kind are dropped, even if that kind
// is waiting later in today's list.
void DailyMissionController::ChangeProgressValue(int id, int64_t amount) {
    DailyMission* current = currentDailyMission;
    if (!current || current->id != id) return;
    int64_t progress = current->Progress() + amount;
    // Stored progress stops at the target: 28 plus 5 with a target of 30 is kept as 30.
    progress = std::min(progress, current->ProgressRequired());
    current->SetProgress(progress);
    Init();
}

void DailyMissionController::OnCollectRewards() {
    DailyMission* current = currentDailyMission;
    if (!current) return;
    // A mission without a reward item pays nothing but is still completed below, so the queue
    // moves on.
    if (Item* item = current->reward.item) {
        Transform* start = rewardAmountText ? rewardAmountText->GetTransform() : nullptr;
        item->Add(current->reward.amount.GetCalculatedValue(), start, nullptr, {},
                  "daily_mission_complete");
    }
    current->SetMissionComplete(true);
    // Picks the next mission, which is found only because the flag was stored first.
    Init();
}

void DailyMissionController::CounterTimeToNextTimeReceive() {
    time -= 1;
    // Init sets `time` anew and replaces the very timer that is calling this method.
    if (time <= 0) Init();
}
