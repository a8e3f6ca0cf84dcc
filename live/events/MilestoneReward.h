// One tile of the milestone popup's ladder: the step's number, its reward and one of three
// looks: collected, the next reward, or locked.
#pragma once

#include <string>

#include "core/base/CoreBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "live/events/MilestoneRewardData.h"

class MilestoneReward : public CoreBehaviour {
public:
    MilestoneRewardData data;
    Ref<Image> bgImg;
    std::string bgCollected, bgNextReward, bgLocked;
    Ref<Image> milestoneImg;
    std::string milestoneCollected, milestoneNextReward, milestoneLocked;
    Ref<SkeletonGraphic> collectedSkeletonGraphic;
    Ref<Text> milestoneText;
    Ref<GameObject> lockIcon;
    // Parent of the tile's reward icons.
    Ref<Transform> iconsTransform;

    void Init() { RefreshVisualAsStateOnly(); }
    // Collected when the step is, else the next-reward look.
    void RefreshVisualAsStateOnly();
    void SetVisualCollected();
    void SetVisualCurrent();
    void SetVisualLocked();

private:
    void SetVisual(const std::string& bg, const std::string& picture, bool collected, bool locked);
};
