// The details panel of the selected mastery node: while it upgrades, the countdown with its
// slider; otherwise a preview tile, the next level's duration and the current and next level
// lines.
#pragma once

#include "core/base/CoreBehaviour.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "progression/mastery/MasteryNodeObject.h"

class MasteryNode;

class MasteryNodeInfor : public CoreBehaviour {
public:
    Ref<GameObject> inforGroupObject;
    Ref<GameObject> counterTimeGroupObject;
    // Animations "idle" and "idle_start" (while upgrading).
    Ref<SkeletonGraphic> backgroundSkeletonGraphic;
    Ref<MasteryNodeObject> masteryNodeObject;
    Ref<Slider> counterTimeSlider;
    Ref<Text> upgradeDurationText;
    Ref<Text> currentLevelInforText;
    Ref<Text> nextLevelInforText;
    Ref<Text> counterTimeText;

    void Init(MasteryNode* node);
};
