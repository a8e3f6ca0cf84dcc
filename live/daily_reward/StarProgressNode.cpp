/*
 * Switches a star, its light and the line beside it on or off, either at once through Init or in
 * two steps through ScaleUI. Both end in Pulse, whose endless tween is stopped when the node is
 * deactivated.
 */
#include "live/daily_reward/StarProgressNode.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

void StarProgressNode::Pulse(bool on) {
    Transform* t = starTransform.Get();
    if (!t) return;
    // A pulse stopped midway leaves the star at some scale between 1 and 1.25, so the scale is
    // reset before a new one starts from it.
    Tween::KillOf(t);
    t->SetLocalScale({1, 1, 1});
    if (on)
        Tween::Scale(t, 1.25f, 0.5f)
            .SetEase(Ease::OutQuad)
            .SetLoops(-1, LoopType::Yoyo)
            .SetUpdate(true);
}

void StarProgressNode::Init(bool on) {
    if (UIScaleStatus* s = star.Get()) s->Init(on);
    if (GameObject* light = starLight.Get()) light->SetActive(on);
    Pulse(on);
    // The line is touched only when both of its parts are set; a node without them still shows its
    // star.
    if (line && lineLight) {
        line->Init(on);
        lineLight->SetActive(on);
    }
}

void StarProgressNode::ScaleUI(bool on) {
    if (line && lineLight) {
        line->ScaleUI(on);
        lineLight->SetActive(on);
    }
    Ref<StarProgressNode> self(this);
    Tween::DelayedCall(0.2f, [self, on] {
        StarProgressNode* live = self.Get();
        if (!live) return;
        if (UIScaleStatus* s = live->star.Get()) s->ScaleUI(on);
        if (GameObject* light = live->starLight.Get()) light->SetActive(on);
        live->Pulse(on);
    });
}

void StarProgressNode::OnDeactivated() {
    if (Transform* t = starTransform.Get()) Tween::KillOf(t);
}
