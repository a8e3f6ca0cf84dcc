/*
 * Gives the controller its notification layers, then fills its four reminder records from one JSON
 * file. Missing content is logged and does not stop the start.
 */
#include "live/notifications/PushNotificationContent.h"

#include "engine/content/Content.h"
#include "engine/log/Log.h"
#include "live/notifications/PushNotificationController.h"

namespace {
// A record that is absent or not an object leaves `info` untouched, and the other records are
// still read.
void Read(const nlohmann::json& json, const char* key, PushNotificationInfor& info) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_object()) {
        Log::Warning("content/{}: no \"{}\" reminder", PushNotificationContent::kFile, key);
        return;
    }
    ReadField(*it, "title", info.titleLocalizedTextInfor);
    ReadField(*it, "body", info.bodyLocalizedTextInfor);
    ReadField(*it, "subtitle", info.subtitleLocalizedTextInfor);
}
}  // namespace

void PushNotificationContent::Apply(PushNotificationController* controller) {
    if (!controller) return;
    // Made before the file is read, so the channel and the permission request work even when the
    // texts cannot be loaded.
    controller->androidPushNotifications = std::make_unique<AndroidPushNotifications>();
    controller->iosPushNotifications = std::make_unique<IosPushNotifications>();
    auto json = Content::ReadJson(kFile);
    if (!json || !json->is_object()) {
        Log::Error("content/{} must be an object of reminders", kFile);
        return;
    }
    ContentSource source(kFile);
    Read(*json, "dungeonKey", controller->dungeonKeyPushNotificationInfor);
    Read(*json, "freeGem", controller->freeGemShopPushNotificationInfor);
    Read(*json, "dailyReward", controller->dailyRewardPushNotificationInfor);
    Read(*json, "haveDungeonKey", controller->haveDungeonKeyPushNotificationInfor);
}
