// The survival run's phase strip: a node per phase on a strip that scrolls a page to the left
// when the running phase passes the last visible node, with a slider of the phases done.
#pragma once

#include <cstdint>
#include <vector>

#include "core/base/CoreBehaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "live/events/SurvivalEventPhaseNode.h"

class SurvivalEventController;

class SurvivalEventPhaseProgressBar : public CoreBehaviour {
public:
    // Nodes visible at once.
    int32_t nodeAmountCanView = 5;
    // Spacing of the nodes on the strip.
    float nodesDistance = 150;
    // The strip that scrolls.
    Ref<RectTransform> barRectTransform;
    Ref<Slider> progressSlider;
    const SurvivalEventPhaseNode* nodeTemplate = nullptr;
    Ref<Transform> nodesTransform;
    // Always hidden.
    Ref<SurvivalEventPhaseNode> bossNode;
    std::vector<Ref<SurvivalEventPhaseNode>> nodes;

    // One node per phase, numbered from 1, the strip at its first page.
    void Init();
    // The slider, the page and every node's look for the running phase.
    void UpdateNodes();
    // The first phase on the visible page.
    int32_t FirstVisibleNode() const { return firstVisible_; }

private:
    // The scene's run, whose phases are shown.
    static SurvivalEventController* Controller();
    int32_t firstVisible_ = 0;
    float startX_ = 0;
};
