/*
 * Turns a pause of the app into a set of local reminders. BuildPlan passes each one to
 * SendNotification while collectingPlan is set, which only gathers them; ApplyPlanIfChanged then
 * sends the gathered entries through the same method with the flag cleared, which schedules them.
 * A signature held in memory leaves an unchanged schedule alone. Fire times are worked out on the
 * game's clock and handed on as delays in seconds.
 */
#include "live/notifications/PushNotificationController.h"

#include <cstdio>
#include <stdexcept>

#include "core/data/DataController.h"
#include "core/popups/PopupController.h"
#include "core/time/TimeController.h"
#include "core/unlock/UnlockCondition.h"
#include "core/utilities/Utilities.h"
#include "engine/content/Content.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "live/daily_reward/DailyRewardPopup.h"
#include "live/notifications/PushNotificationContent.h"
#include "online/ads/MaxAdsController.h"
#include "platform/notifications/LocalNotifications.h"
#include "progression/dungeons/Dungeon.h"
#include "progression/dungeons/DungeonKey.h"
#include "progression/items/Item.h"

namespace {
// The device clock stands in only when there is no time controller.
DateTime GameNow() {
    const TimeController* clock = TimeController::Instance();
    return clock ? clock->GetDateTimeNow() : DateTime::Now();
}

// Seconds are dropped, so differences within one minute do not count as a new plan. 20:00 on 5
// March 2030 gives 203003052000.
std::string Minutes(const DateTime& t) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d%02d%02d", t.Year(), t.Month(), t.Day(),
                  t.Hour(), t.Minute());
    return buffer;
}
}  // namespace

void PushNotificationController::OnCreated() {
    SingletonPersistent<PushNotificationController>::OnCreated();
    // A duplicate instance gets no notification layer, so OnStarted registers and asks nothing for
    // it.
    if (!IsTheInstance()) return;
    PushNotificationContent::Apply(this);
}

void PushNotificationController::OnStarted() {
    if (!androidPushNotifications) return;
    androidPushNotifications->RegisterNotificationChanel();
    StartRoutine(RequestAuthorizationWhenGameReady());
}

void PushNotificationController::Tick() {
    // The desktop scheduler fires what is due on the device clock.
    LocalNotifications::Current().Update(DateTime::Now());
}

Routine PushNotificationController::RequestAuthorizationWhenGameReady() {
    co_await WaitUntil([] {
        const Scene* active = SceneManager::ActiveScene();
        return active && active->Name() == "Game";
    });
    co_await WaitForSecondsRealtime(3);
    if (androidPushNotifications) androidPushNotifications->RequestAuthorization();
}

void PushNotificationController::OnAppPaused(bool paused) {
    if (paused) PlanOnPause();
}

void PushNotificationController::PlanOnPause() {
    const Scene* active = SceneManager::ActiveScene();
    if (!active || active->Name() != "Game") return;
    // An ad on show can pause the app without the player leaving, so such a pause plans nothing.
    if (const MaxAdsController* ads = MaxAdsController::Instance();
        ads && ads->IsRewardOrInterShowing())
        return;
    const double now = Time::RealtimeSinceStartup();
    if (now - lastScheduleRealtime < kMinSecondsBetweenPlans) return;
    if (!TimeController::Instance() || !DataController::Instance() || !PopupController::Instance())
        return;
    // Set only after the guards pass, so a skipped pause does not restart the interval. After a
    // plan at 100 s, a pause at 103 s is skipped and one at 105 s plans again. A plan that fails
    // below still counts.
    lastScheduleRealtime = now;
    plannedNotifications.clear();
    collectingPlan = true;
    try {
        BuildPlan();
    } catch (const std::exception& e) {
        // The half-built plan is not applied: the earlier schedule and its signature stay as they
        // were.
        Log::Warning("PushNotification schedule skipped: {}", e.what());
        collectingPlan = false;
        return;
    }
    // Must be cleared before the plan is applied. Otherwise SendNotification would append to the
    // very list ApplyPlanIfChanged is walking, and nothing would be scheduled.
    collectingPlan = false;
    ApplyPlanIfChanged();
}

int PushNotificationController::DelayToHour(int hour) {
    const DateTime now = GameNow();
    const DateTime at = now.Date().AddSeconds(hour * 3600.0);
    int seconds = static_cast<int>((at - now).TotalSeconds());
    // At 21:30 the gap to 20:00 is -5400 s, and adding a day gives 81000, 20:00 tomorrow. Exactly
    // on the hour the result is 0, which the Android layer does not schedule.
    if (seconds < 0) seconds += 86400;
    return seconds;
}

void PushNotificationController::BuildPlan() {
    const DataController* data = DataController::Instance();
    auto open = [](const Dungeon* d) {
        return d && d->unlockCondition && d->unlockCondition->Unlocked();
    };
    // A dungeon key waiting in the mailbox (a permanent mail not yet claimed), at 20:00.
    if (data) {
        // One reminder is enough however many keys wait, so the first match ends the search over
        // dungeons too.
        bool found = false;
        for (const Dungeon* dungeon : data->dungeons) {
            if (found || !open(dungeon)) continue;
            // The closing "_Key" keeps dungeon 1 from matching a reward meant for dungeon 12.
            const std::string key = "Dungeon_" + std::to_string(dungeon->id) + "_Key";
            for (const Mail& mail : data->mailboxData.mails) {
                if (mail.reward.id.empty() || !mail.IsPermanent() ||
                    mail.reward.id.find(key) == std::string::npos || mail.Claimed())
                    continue;
                SendNotification(&dungeonKeyPushNotificationInfor, DelayToHour(20));
                found = true;
                break;
            }
        }
    }

    // The shop's free gems at noon.
    const DateTime now = GameNow();
    // At 15:00 this is -10800, and the reminder goes out for noon tomorrow, 75600 s ahead. Before
    // noon it is planned for today only if the stored count is not 0.
    const int toNoon = static_cast<int>((now.Date().AddSeconds(12 * 3600.0) - now).TotalSeconds());
    if (toNoon < 0)
        SendNotification(&freeGemShopPushNotificationInfor, toNoon + 86400);
    else if (KeyValueStore::GetInt("Number_Of_Times_Received_Gem_Free", 0) != 0)
        SendNotification(&freeGemShopPushNotificationInfor, toNoon);

    // The next tile of the first login calendar.
    const PopupController* popups = PopupController::Instance();
    const DailyRewardPopup* calendar =
        popups->dailyRewardPopups.empty() ? nullptr : popups->dailyRewardPopups.front().Get();
    if (calendar) {
        // Hides the dungeon check of the same name inside this block; the check is used again for
        // the keys in stock.
        std::vector<const DailyReward*> open;
        for (const Ref<DailyReward>& tile : calendar->dailyRewards)
            if (tile && !tile->Collected()) open.push_back(tile.Get());
        if (!open.empty()) {
            auto& title = dailyRewardPushNotificationInfor.titleLocalizedTextInfor;
            // The title counts the tiles left after the next one: five uncollected tiles give 4.
            title.localizedParameterValues = {{"x", std::to_string(open.size() - 1)}};
            std::string rewards;
            for (const ItemStack& r : open.front()->rewards) {
                if (!r.item) continue;
                if (!rewards.empty()) rewards += ", ";
                rewards += std::to_string(r.CalculatedAmount()) + " " +
                           Utilities::GetLocalizedString(r.item->nameLocalizedString);
            }
            dailyRewardPushNotificationInfor.bodyLocalizedTextInfor.localizedParameterValues = {
                {"x", rewards}};
            const int hour = now.Hour();
            // Delays of one, three and seven days, moved out of the night. At 06:00 d is 7200 and
            // the first falls at 08:00 tomorrow. From 08:00 to 20:59 the time of day is kept.
            // Later, d runs to midnight and 32 hours are added, so 22:00 on Monday gives 08:00 on
            // Wednesday.
            int first, third, seventh;
            if (hour < 8) {
                const int d =
                    static_cast<int>((now.Date().AddSeconds(8 * 3600.0) - now).TotalSeconds());
                first = d + 86400, third = d + 259200, seventh = d + 604800;
            } else if (hour <= 20) {
                first = 86400, third = 259200, seventh = 604800;
            } else {
                const int d = static_cast<int>((now.Date().AddDays(1) - now).TotalSeconds());
                first = d + 115200, third = d + 288000, seventh = d + 633600;
            }
            for (int delay : {first, third, seventh})
                SendNotification(&dailyRewardPushNotificationInfor, delay);
        }
    }

    // Dungeon keys in stock, at 18:00.
    if (data)
        for (const Dungeon* dungeon : data->dungeons)
            if (open(dungeon) && dungeon->key && dungeon->key->Quantity() >= 1) {
                SendNotification(&haveDungeonKeyPushNotificationInfor, DelayToHour(18));
                // The text names no dungeon, so one with a key in stock is enough.
                break;
            }
}

void PushNotificationController::SendNotification(const PushNotificationInfor* info,
                                                  int fireTimeInSeconds) {
    if (collectingPlan) {
        plannedNotifications.emplace_back(info, fireTimeInSeconds);
        return;
    }
    if (androidPushNotifications)
        androidPushNotifications->SendNotification(info, fireTimeInSeconds);
}

void PushNotificationController::ApplyPlanIfChanged() {
    const std::string signature = BuildPlanSignature();
    if (lastPlanSignature && *lastPlanSignature == signature) return;
    // The old reminders go first, or they would fire beside the new ones. The signature starts
    // unset, so the first plan after a start replaces the schedule even when it is empty.
    if (androidPushNotifications) androidPushNotifications->CancelAll();
    for (const auto& [info, delay] : plannedNotifications) SendNotification(info, delay);
    lastPlanSignature = signature;
}

std::string PushNotificationController::GetInfoKey(const PushNotificationInfor* info) const {
    // Records are told apart by address, so this works only for pointers to the controller's own
    // members, not for copies.
    if (info == &dungeonKeyPushNotificationInfor) return "dungeonKey";
    if (info == &freeGemShopPushNotificationInfor) return "freeGem";
    if (info == &dailyRewardPushNotificationInfor) return "dailyReward";
    if (info == &haveDungeonKeyPushNotificationInfor) return "haveDungeonKey";
    return "other";
}

void PushNotificationController::AppendParams(std::string& builder,
                                              const LocalizedTextInfor& text) {
    for (const auto& p : text.localizedParameterValues) builder += "," + p.Name + "=" + p.Value;
}

std::string PushNotificationController::BuildPlanSignature() const {
    std::string s = Localization::CurrentLanguage() + "|";
    const DateTime now = GameNow();
    for (const auto& [info, delay] : plannedNotifications) {
        // The moment is recorded, not the delay, which shrinks from pause to pause while the
        // target stays the same. An entry reads like "dailyReward@203003060800,x=4,x=50 Gold;",
        // title parameters before body parameters.
        s += GetInfoKey(info) + "@" + Minutes(now.AddSeconds(delay));
        if (info) {
            AppendParams(s, info->titleLocalizedTextInfor);
            AppendParams(s, info->bodyLocalizedTextInfor);
        }
        s += ";";
    }
    return s;
}
