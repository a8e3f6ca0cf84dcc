// One pooled floating text (a critical hit, a dodge, food, a shorter cooldown): each time the
// pool hands it out it rises from where it was first placed and pops, then goes back.
#pragma once

#include "core/base/CoreBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class FloatingText : public CoreBehaviour {
public:
    static constexpr float kRiseToY = 80;

    // Seconds of the rise and of the pop.
    float duration = 0.8f;
    // The moving part.
    Ref<RectTransform> bar;
    Ref<CanvasGroup> canvasGroup;
    // The text shown; may be none.
    Ref<Text> valueText;
    Vector2 initialAnchoredPosition{};
    Vector3 initialScale{1, 1, 1};
    bool initialStateCached = false;

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;

private:
    void CacheInitialState();
};
