/*
 * Shows a milestone event's state in its popup: a look for each tile, a bar of collected steps and
 * a bar towards the next threshold. Init binds the event and then draws all three without
 * animation. What they show comes from the event's current milestone index, where a negative value
 * stands for a finished ladder, and from its score. Nothing here changes the event, so the refresh
 * methods can be called again at will.
 */
#include "live/events/MilestoneEventPopup.h"

#include <algorithm>
#include <string>

#include "core/utilities/Utilities.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "live/events/MilestoneEvent.h"
#include "live/events/MilestoneReward.h"

namespace {
// Where the focused tile lands from the scroll view's origin.
constexpr float kFocusOffsetX = -485;
}  // namespace

// The cast leaves milestoneEvent empty for another kind of event, and the three refreshes then
// return at their own checks. It has to be set before them, because they read the event from this
// field and not from the argument.
void MilestoneEventPopup::Init(GameEvent* event) {
    milestoneEvent.Reset(dynamic_cast<MilestoneEvent*>(event));
    GameEventPopup::Init(event);
    RefreshMilestonesUI();
    UpdateProgressSliderForCurrent(false);
    UpdateSliderForCurrent(false);
}

// Each view flips its own state, so the swap works only while exactly one of the two is active
// beforehand.
void MilestoneEventPopup::OnClickHowToPlay() {
    GameObject* main = mainUi.Get();
    GameObject* howTo = howToPlayUi.Get();
    if (main) main->SetActive(!main->ActiveSelf());
    if (howTo) howTo->SetActive(!howTo->ActiveSelf());
}

void MilestoneEventPopup::RefreshMilestonesUI() {
    MilestoneEvent* event = milestoneEvent.Get();
    if (milestoneRewards.empty() || !event) return;
    for (const Ref<MilestoneReward>& tile : milestoneRewards)
        if (MilestoneReward* t = tile.Get()) t->RefreshVisualAsStateOnly();
    const int target = event->GetCurrentMilestoneIndex();
    for (size_t i = 0; i < milestoneRewards.size(); ++i) {
        MilestoneReward* tile = milestoneRewards[i].Get();
        if (!tile) continue;
        // The collected mark is tested before the index, so a paid step never shows as the next
        // one. With a negative target no tile matches the index, and the uncollected ones are
        // locked.
        if (tile->data.Collected())
            tile->SetVisualCollected();
        else if (static_cast<int>(i) == target)
            tile->SetVisualCurrent();
        else
            tile->SetVisualLocked();
    }
    // The tiles' looks are complete without the routine, which only scrolls, so an inactive popup
    // skips it.
    if (IsActiveAndEnabled()) StartRoutine(FocusCurrentLevelNextFrame(target));
}

Routine MilestoneEventPopup::FocusCurrentLevelNextFrame(int target) {
    co_await NextFrame();
    ScrollRect* scroll = milestoneRewardsScrollRect.Get();
    if (!scroll || milestoneRewards.empty()) co_return;
    // Keeps the index inside the row: with 10 tiles, a target of -1 or 12 gives tile 9 and a
    // target of 3 gives tile 3.
    const size_t index =
        target < 0 ? milestoneRewards.size() - 1
                   : std::min<size_t>(static_cast<size_t>(target), milestoneRewards.size() - 1);
    MilestoneReward* tile = milestoneRewards[index].Get();
    if (!tile) co_return;
    // The layout is brought up to date before the tile's position is used, and leftover scrolling
    // is stopped so that it can't carry the row away from the tile.
    Canvas::UpdateCanvases();
    scroll->StopMovement();
    Utilities::FocusOnItemInScrollRect(scroll, tile->GetGameObject()->GetComponent<RectTransform>(),
                                       kFocusOffsetX, 0);
}

void MilestoneEventPopup::UpdateProgressSliderForCurrent(bool animate) {
    Slider* slider = progressSlider.Get();
    MilestoneEvent* event = milestoneEvent.Get();
    if (!slider || milestoneRewards.empty() || !event) return;
    const int current = event->GetCurrentMilestoneIndex();
    // The index is 0-based, so it equals the number of steps before it: index 3 means 3 collected.
    // A finished ladder has no index and takes the tile count.
    const float value = static_cast<float>(current < 0 ? milestoneRewards.size() : current);
    if (animate)
        Tween::SliderValue(slider, value, 0.5f).SetUpdate(true);
    else
        slider->SetValue(value);
}

void MilestoneEventPopup::UpdateSliderForCurrent(bool animate) {
    MilestoneEvent* event = milestoneEvent.Get();
    if (!milestoneThresholdSlider || !event) return;
    const int index = event->GetCurrentMilestoneIndex();
    if (index >= 0) {
        const int64_t threshold = event->milestoneDataList[index].threshold;
        // A score above the threshold shows as a full bar: 70 points towards 50 read "50/50".
        SetupSlider(threshold,
                    std::clamp<int64_t>(static_cast<int32_t>(event->EventScore()), 0,
                                        static_cast<int32_t>(threshold)),
                    animate);
    } else if (!milestoneRewards.empty() && !event->milestoneDataList.empty()) {
        const int64_t last = event->milestoneDataList.back().threshold;
        SetupSlider(last, last, false);
    }
}

void MilestoneEventPopup::SetupSlider(int64_t max, int64_t value, bool animate) {
    Slider* slider = milestoneThresholdSlider.Get();
    if (!slider) return;
    const int32_t max32 = static_cast<int32_t>(max), value32 = static_cast<int32_t>(value);
    slider->minValue = 0;
    slider->maxValue = static_cast<float>(max32);
    if (!animate) {
        slider->SetValue(static_cast<float>(value32));
        UpdateProgressText(value32, max32);
        return;
    }
    const int from = static_cast<int>(slider->Value());
    Tween::SliderValue(slider, static_cast<float>(value32), 0.5f).SetUpdate(true);
    // The callback runs on later frames, when the popup may be gone. The Ref is checked on each
    // call, so the text is then left alone.
    Ref<MilestoneEventPopup> self(this);
    Tween::Int(from, value32, 0.5f, [self, max32](int n) {
        if (MilestoneEventPopup* live = self.Get()) live->UpdateProgressText(n, max32);
    }).SetUpdate(true);
}

void MilestoneEventPopup::UpdateProgressText(int64_t current, int64_t max) {
    if (Text* t = progressText.Get())
        t->SetText(std::to_string(static_cast<int32_t>(current)) + "/" +
                   std::to_string(static_cast<int32_t>(max)));
}
