// The milestone event's bar on the battle screen. After each battle it flies the battle's
// points into the event score (doubled while the x2 points booster runs), then pays every
// ladder step the score reaches, one after another, each taking its threshold out of the score.
#pragma once

#include <cstdint>

#include "core/base/CoreBehaviour.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "progression/boosters/UIBoosterActive.h"

class MilestoneEvent;
struct MilestoneRewardData;

class MilestoneEventProgressBar : public CoreBehaviour {
public:
    Ref<MilestoneEvent> milestoneEvent;
    // Progress towards the current step's threshold, with "value/threshold" beside it.
    Ref<Slider> milestoneThresholdSlider;
    Ref<Text> progressText;
    // The battle's points; shows the doubling.
    Ref<UIBoosterActive> x2EventPointsBoosterActive;
    // The flying points badge and where it lands.
    Ref<Transform> pointEarnedObject;
    Ref<RectTransform> pointEarnedTarget;
    // The current step's reward icon.
    Ref<Image> rewardIconImage;
    // Dark backdrop faded in while a step is paid.
    Ref<CanvasGroup> blackBGCanvasGroup;
    // The collect burst, a screen object taken from the pool beside the bar.
    const GameObject* vfxCollect = nullptr;
    RoutineHandle processRoutine;

    // Stops a running transfer and starts one.
    void StartProcessing();
    void Init() { StartProcessing(); }
    // Stops the transfer; the screen is never left blocked by it.
    void StopProcessing();
    // Pays one step at once: marks it collected, takes its threshold out of the score and
    // grants its rewards (instant items activate), flying from `icon`.
    void DoCollect(const MilestoneRewardData& step, Transform* icon);
    // Range 0 to max; animated, the value and the text's number move there over 0.5 s.
    void SetupSlider(int64_t max, int64_t value, bool animate);
    // The current step's threshold and the score; a full bar once every step is collected.
    void UpdateSliderForCurrent(bool animate);
    void UpdateRewardIcon();
    void UpdateProgressText(int64_t current, int64_t max);

protected:
    void OnDeactivated() override;

private:
    Routine Process();
    Routine ProcessAutoCollectLoop();
    Routine AnimateRewardCollection(int index);
    void ShowBlocker(bool shown);
    void SpawnCollectBurst(Transform* at);
    RoutineHandle loopRoutine_;
    RoutineHandle payRoutine_;
    bool blocking_ = false;
    Tween textTween_;
};
