/*
 * Builds the widget's objects from top to bottom under the given parent and stores a reference to
 * each part in the controller, which updates them through those references. The mission list is
 * filled in first, the collect button is wired to the controller near the end, and the finished
 * widget is left inactive.
 */
#include "live/daily_mission/DailyMissionLayout.h"

#include "core/screens/UiBuild.h"
#include "core/widgets/ButtonPress.h"
#include "core/widgets/UIStatus.h"
#include "live/daily_mission/DailyMissionContent.h"
#include "live/daily_mission/DailyMissionController.h"

using namespace UiBuild;

void DailyMissionLayout::Build(GameObject* parent, DailyMissionController* controller) {
    if (!parent || !controller) return;
    controller->dailyMissions = DailyMissionContent::Missions();
    // Beside the start button, left of it: small enough to leave the battlefield clear.
    GameObject* widget = Box("DailyMissionWidget", parent, {250, 190}, {-402, -662});
    AddImage(widget, "panel", false);
    controller->dailyMissionObject.Reset(widget);
    controller->missionsIndexText.Reset(
        Label("MissionIndex", widget, {240, 34}, {0, 74}, "DailyMission/Index", 26));
    controller->iconImage.Reset(
        AddImage(Box("Icon", widget, {60, 60}, {-88, 22}), "icon_coin", false));
    controller->missionProgressText.Reset(
        Label("Progress", widget, {170, 80}, {30, 20}, "DailyMission/CollectCoin", 22));
    Button* collect =
        MakeButton("DailyMissionCollectButton", widget, {230, 64}, {0, -52}, "button_green");
    collect->GetGameObject()->AddComponent<ButtonPress>()->button.Reset(collect);
    controller->rewardIconImage.Reset(AddImage(
        Box("RewardIcon", collect->GetGameObject(), {44, 44}, {-60, 0}), "icon_gem", false));
    controller->rewardAmountText.Reset(
        Label("RewardAmount", collect->GetGameObject(), {130, 60}, {25, 0}, "0", 34, true));
    auto* status = collect->GetGameObject()->AddComponent<ButtonStatus>();
    status->button.Reset(collect);
    status->image.Reset(collect->GetGameObject()->GetComponent<Image>());
    // The "on" sprite repeats the one the button was made with, so switching the status on brings
    // back the initial look.
    status->onSprite = "button_green";
    status->offSprite = "button_gray";
    controller->dailyMissionButton.Reset(status);
    // The click handler captures a Ref, not the raw pointer, and resolves it on each click, so a
    // click after the controller is destroyed does nothing.
    Ref<DailyMissionController> self(controller);
    collect->onClick.Add([self] {
        if (DailyMissionController* live = self.Get()) live->OnCollectRewards();
    });
    // Nothing shows until other code activates dailyMissionObject.
    widget->SetActive(false);
}
