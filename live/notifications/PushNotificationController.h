// Plans the local reminders each time the app is paused from the main scene: a key waiting in
// the mailbox, the shop's free gems, the next login-calendar reward and keys in stock. The plan
// replaces what is scheduled only when it differs from the last one applied.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Singleton.h"
#include "engine/core/Routine.h"
#include "live/notifications/AndroidPushNotifications.h"
#include "live/notifications/PushNotificationInfor.h"

class PushNotificationController : public SingletonPersistent<PushNotificationController> {
public:
    // Pauses closer together than this plan nothing.
    static constexpr double kMinSecondsBetweenPlans = 5;

    // The notification layer; without one nothing is registered, asked or scheduled.
    std::unique_ptr<AndroidPushNotifications> androidPushNotifications;
    std::unique_ptr<IosPushNotifications> iosPushNotifications;
    PushNotificationInfor dungeonKeyPushNotificationInfor;
    PushNotificationInfor freeGemShopPushNotificationInfor;
    // Its title and body parameters are rewritten by each plan.
    PushNotificationInfor dailyRewardPushNotificationInfor;
    PushNotificationInfor haveDungeonKeyPushNotificationInfor;
    double lastScheduleRealtime = -999;
    bool collectingPlan = false;
    std::vector<std::pair<const PushNotificationInfor*, int>> plannedNotifications;
    std::optional<std::string> lastPlanSignature;

    // Collected into the plan while one is built, else scheduled at once.
    void SendNotification(const PushNotificationInfor* info, int fireTimeInSeconds);
    void ApplyPlanIfChanged();
    std::string BuildPlanSignature() const;
    std::string GetInfoKey(const PushNotificationInfor* info) const;
    static void AppendParams(std::string& builder, const LocalizedTextInfor& text);
    // Waits for "Game", then 3 s of real time, then asks for the permission.
    Routine RequestAuthorizationWhenGameReady();
    // The pause hook's work, callable from tests: the guards, then the plan.
    void PlanOnPause();

protected:
    void OnCreated() override;
    void OnStarted() override;
    void Tick() override;
    void OnAppPaused(bool paused) override;

private:
    // The plan's entries in order (throws on a failure, which skips the whole plan).
    void BuildPlan();
    // Whole seconds from the game's now to today's `hour`:00, the next day's when past.
    static int DelayToHour(int hour);
};
