/*
 * Opens a tip, lets a tap close it after a short delay, and destroys it once the close delay is
 * over.
 */
#include "core/popups/MiniPopup.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"

void MiniPopup::Open() {
    GetGameObject()->SetActive(true);
    canClose = false;
    if (Animator* a = animator.Get()) a->SetTrigger("OnOpen");
    Ref<MiniPopup> self(this);
    Tween::DelayedCall(kTapDelaySeconds, [self] {
        MiniPopup* p = self.Get();
        if (!p) return;
        if (p->onOpen) {
            // A copy is called because the callback may destroy the popup, and the stored function
            // with it; the popup is looked up again afterwards.
            auto call = p->onOpen;
            call();
        }
        if (MiniPopup* still = self.Get()) still->canClose = true;
    });
}

void MiniPopup::Close() {
    // Further taps during the close animation then do not start a second close.
    canClose = false;
    if (Animator* a = animator.Get()) a->SetTrigger("OnClose");
    Ref<MiniPopup> self(this);
    Tween::DelayedCall(kCloseSeconds, [self] {
        MiniPopup* p = self.Get();
        if (!p) return;
        if (p->onClose) {
            auto call = p->onClose;
            call();
        }
        if (MiniPopup* still = self.Get()) Destroy(still->GetGameObject());
    });
}

void MiniPopup::Tick() {
    if (canClose && Input::PointerDown()) Close();
}
