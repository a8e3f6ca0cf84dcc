/*
 * Builds the phase strip from the run's phase list and moves it along as the run advances. Init
 * replaces the nodes, sizes the strip and the slider, resets the paging and ends in UpdateNodes,
 * which then serves for each later refresh. Both share firstVisible_, the index of the page's
 * first node, and startX_, the strip's unscrolled position, so Init has to come first for the
 * scroll targets to be right.
 */
#include "live/events/SurvivalEventPhaseProgressBar.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "live/events/SurvivalEventController.h"
#include "live/events/SurvivalEventPhaseNode.h"

SurvivalEventController* SurvivalEventPhaseProgressBar::Controller() {
    return SurvivalEventController::CachedInstance();
}

void SurvivalEventPhaseProgressBar::Init() {
    SurvivalEventController* run = Controller();
    for (const Ref<SurvivalEventPhaseNode>& n : nodes)
        if (SurvivalEventPhaseNode* node = n.Get()) Destroy(node->GetGameObject());
    nodes.clear();
    // Without a run the old nodes still go, and the strip's length below comes out as 0.
    const size_t phases = run ? run->Phases().size() : 0;
    Transform* parent = nodesTransform.Get();
    for (size_t i = 0; i < phases && nodeTemplate && parent; ++i) {
        SurvivalEventPhaseNode* node = Instantiate(nodeTemplate, parent->GetGameObject());
        if (!node) continue;
        node->GetGameObject()->SetName("PhaseNode_" + std::to_string(i));
        // From the strip's left end.
        if (auto* rect = node->GetGameObject()->GetComponent<RectTransform>()) {
            rect->SetAnchors({0, 0.5f}, {0, 0.5f});
            rect->SetAnchoredPosition({nodesDistance * static_cast<float>(i), 0});
        }
        if (Text* number = node->waveIdText.Get()) number->SetText(std::to_string(i + 1));
        nodes.emplace_back(node);
    }
    // The nodes' rectangle and the slider start at the strip's left end and reach the last
    // node.
    const float length = nodesDistance * static_cast<float>(std::max<size_t>(phases, 1) - 1);
    auto fromLeft = [length](RectTransform* rect) {
        if (!rect) return;
        rect->SetAnchors({0, 0.5f}, {0, 0.5f});
        rect->pivot = {0, 0.5f};
        rect->sizeDelta.Edit().x = length;
        rect->SetAnchoredPosition({0, 0});
    };
    fromLeft(parent ? parent->GetGameObject()->GetComponent<RectTransform>() : nullptr);
    if (Slider* slider = progressSlider.Get())
        fromLeft(slider->GetGameObject()->GetComponent<RectTransform>());
    if (Slider* slider = progressSlider.Get()) {
        Tween::KillOf(slider);
        slider->minValue = 0;
        // The slider counts in phase indexes: 7 phases give a range of 0 to 6. Raising the count
        // to at least 1 first keeps the unsigned subtraction from wrapping when there are no
        // phases.
        slider->maxValue = static_cast<float>(std::max<size_t>(phases, 1) - 1);
        slider->SetValueWithoutNotify(0);
    }
    if (RectTransform* bar = barRectTransform.Get()) {
        Tween::KillOf(bar);
        // A strip scrolled earlier goes back to its start before startX_ is read, or the scrolled
        // position would become the new origin.
        if (firstVisible_ > 0) bar->SetAnchoredPositionX(startX_);
        startX_ = bar->AnchoredPosition().x;
    }
    firstVisible_ = 0;
    if (SurvivalEventPhaseNode* boss = bossNode.Get()) boss->GetGameObject()->SetActive(false);
    UpdateNodes();
}

void SurvivalEventPhaseProgressBar::UpdateNodes() {
    SurvivalEventController* run = Controller();
    if (!run) return;
    const int32_t current = run->currentPhase;
    const int32_t count = static_cast<int32_t>(nodes.size());
    // The slider only moves forward here; Init is what takes it back to 0.
    if (Slider* slider = progressSlider.Get(); slider && slider->Value() < current)
        Tween::SliderValue(slider, static_cast<float>(current), 1.0f);
    // A page to the left once the running phase has passed the last visible node; the last
    // page ends on the last node.
    const int32_t view = std::max(nodeAmountCanView, 1);
    if (current >= firstVisible_ + view) {
        // With 12 phases and 5 visible, phase 5 shifts by min(5, 7) = 5 and phase 10 by min(5, 2)
        // = 2, leaving nodes 7 to 11 in view.
        const int32_t shift = std::min(view, count - firstVisible_ - view);
        if (shift > 0) {
            firstVisible_ += shift;
            if (RectTransform* bar = barRectTransform.Get())
                Tween::AnchorPosX(bar, startX_ - nodesDistance * static_cast<float>(firstVisible_),
                                  1.0f);
        }
    }
    for (int32_t i = 0; i < count; ++i)
        if (SurvivalEventPhaseNode* node = nodes[static_cast<size_t>(i)].Get())
            node->UpdateStatus(i < current, i == current, run->IsBossPhase(static_cast<size_t>(i)));
    if (SurvivalEventPhaseNode* boss = bossNode.Get()) boss->GetGameObject()->SetActive(false);
}
