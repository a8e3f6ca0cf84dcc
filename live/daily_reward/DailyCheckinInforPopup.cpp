/*
 * Shows and hides the information bubble through animator triggers, with delayed calls that switch
 * taps and visibility once each animation has had its time.
 */
#include "live/daily_reward/DailyCheckinInforPopup.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

void DailyCheckinInforPopup::Open() {
    GetGameObject()->SetActive(true);
    if (Button* b = button.Get()) b->interactable = false;
    canClose = false;
    if (Animator* a = animator.Get()) a->SetTrigger("OnOpen");
    Ref<DailyCheckinInforPopup> self(this);
    Tween::DelayedCall(0.383f, [self] {
        DailyCheckinInforPopup* live = self.Get();
        if (!live) return;
        if (CanvasGroup* g = live->canvasGroup.Get()) g->blocksRaycasts = true;
        live->canClose = true;
    });
}

void DailyCheckinInforPopup::Close() {
    if (Animator* a = animator.Get()) a->SetTrigger("OnClose");
    canClose = false;
    Ref<DailyCheckinInforPopup> self(this);
    // Taps pass through after 0.1 s, but the object stays active until 0.383 s so the closing
    // animation can play; only then can its button be pressed again.
    Tween::DelayedCall(0.1f, [self] {
        if (DailyCheckinInforPopup* live = self.Get())
            if (CanvasGroup* g = live->canvasGroup.Get()) g->blocksRaycasts = false;
    });
    Tween::DelayedCall(0.383f, [self] {
        DailyCheckinInforPopup* live = self.Get();
        if (!live) return;
        live->GetGameObject()->SetActive(false);
        if (Button* b = live->button.Get()) b->interactable = true;
    });
}
