// The milestone event's popup: the ladder as a scrollable row of tiles, how many steps are
// collected, the progress towards the next threshold and the time left of the player's window.
// It pays nothing itself: the steps are paid by the battle screen's bar.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "live/events/GameEvent.h"

class MilestoneEvent;
class MilestoneReward;

class MilestoneEventPopup : public GameEventPopup {
public:
    Ref<ScrollRect> milestoneRewardsScrollRect;
    Ref<Slider> milestoneThresholdSlider;
    Ref<Text> progressText;
    Ref<Slider> progressSlider;
    Ref<MilestoneEvent> milestoneEvent;
    // In ladder order.
    std::vector<Ref<MilestoneReward>> milestoneRewards;

    void Init(GameEvent* event) override;
    // The how-to-play button: the main view and the explanation swap.
    void OnClickHowToPlay();
    void RefreshMilestonesUI();
    // Steps collected (the tile count once every step is).
    void UpdateProgressSliderForCurrent(bool animate);
    void UpdateSliderForCurrent(bool animate);
    void SetupSlider(int64_t max, int64_t value, bool animate);
    void UpdateProgressText(int64_t current, int64_t max);

protected:
    void OnFirstOpening() override { OnClickHowToPlay(); }

private:
    // After one frame, so that the row is laid out: the target tile (the last for -1) in view.
    Routine FocusCurrentLevelNextFrame(int target);
};
