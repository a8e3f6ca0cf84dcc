/*
 * Builds a strip with title and text under the UI controller's notification parent and removes it
 * after kSeconds. Without that parent it only logs the title.
 */
#include "live/notifications/ReminderBanner.h"

#include "core/screens/UiBuild.h"
#include "core/ui/UIController.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"

using namespace UiBuild;

void ReminderBanner::Show(const std::string& title, const std::string& text) {
    UIController* ui = UIController::CachedInstance();
    Transform* parent = ui ? ui->notificationParentUI.Get() : nullptr;
    if (!parent) {
        Log::Info("notification banner not shown (no game screen): {}", title);
        return;
    }
    GameObject* banner = Box("ReminderBanner", parent->GetGameObject(), {1000, 200});
    Anchor(banner, {0.5f, 1}, {0.5f, 1}, {0, -20});
    AddImage(banner, "notification_bar", false);
    Label("Title", banner, {940, 70}, {0, 45}, title, 40, true);
    Label("Text", banner, {940, 90}, {0, -35}, text, 32, true);
    // The delayed call holds a Ref, not the raw pointer, because the banner may be destroyed along
    // with its parent before the time is up.
    Ref<GameObject> live(banner);
    Tween::DelayedCall(static_cast<float>(kSeconds), [live] {
        if (GameObject* b = live.Get()) Destroy(b);
    });
}
