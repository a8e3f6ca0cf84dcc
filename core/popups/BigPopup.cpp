/*
 * Runs the open and close of stacked dialogs. Open first deals with the popup on top of the
 * controller's stack, then pushes this one; Close takes this one off and reopens the one below if
 * it had been hidden. Both go through OnOpen and OnClose, which fire an animator trigger and leave
 * the rest to a delayed call. The open count ties such a delayed completion to the opening it
 * belongs to.
 */
#include "core/popups/BigPopup.h"

#include "core/popups/PopupController.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"

namespace {
void HideBackground(BigPopup* popup) {
    if (GameObject* b = popup->background.Get()) b->SetActive(false);
}
void ShowBackground(BigPopup* popup) {
    if (GameObject* b = popup->background.Get()) b->SetActive(true);
}
}  // namespace

void BigPopup::OnOpen(std::function<void()> complete) {
    // Reopened while its close runs (covered, then uncovered within the close): the pending
    // hide would otherwise leave it invisible on top of the stack.
    ++openCount_;
    isClosing = false;
    GetGameObject()->SetActive(true);
    Animator* a = animator.Get();
    // Without an animator there is nothing to wait for, so the completion runs before OnOpen
    // returns.
    if (!a) {
        if (complete) complete();
        return;
    }
    a->SetTrigger("OnOpen");
    if (complete) Tween::DelayedCall(kOpenSeconds, std::move(complete));
}

void BigPopup::OnClose(std::function<void()> complete) {
    if (isClosing) return;
    Animator* a = animator.Get();
    if (!a) {
        if (complete) complete();
        return;
    }
    a->SetTrigger("OnClose");
    // Set only on the animated path; without an animator the close is already complete.
    isClosing = true;
    Ref<BigPopup> self(this);
    // The completion runs even when the popup went away meanwhile: it holds its own references.
    Tween::DelayedCall(kCloseSeconds, [self, opens = openCount_, complete = std::move(complete)] {
        BigPopup* p = self.Get();
        // For example, a close started at count 1 and followed by a reopening finds count 2 here
        // and returns, so the popup is not hidden or destroyed.
        if (p && p->openCount_ != opens) return;
        if (complete) complete();
        if (p) p->isClosing = false;
    });
}

void BigPopup::Open() {
    PopupController* controller = PopupController::Instance();
    if (!controller) {
        Log::Warning("BigPopup '{}': no popup controller; opened outside the stack", Name());
        OnOpen();
        return;
    }
    const auto& stack = controller->Stack();
    // Reopening the top popup leaves it as it is rather than closing it under itself.
    if (!stack.empty() && stack.back().Get() != this) {
        // Stack() has just dropped destroyed entries, so the last one refers to a live popup.
        BigPopup* top = stack.back().Get();
        Ref<BigPopup> topRef(top);
        if (!top->stackable) {
            HideBackground(top);
            top->OnClose([topRef] {
                if (BigPopup* t = topRef.Get()) t->GetGameObject()->SetActive(false);
            });
        } else if (top->closeImmediatelyIfStackable && controller->IsInStack(top)) {
            // Taken off before the new popup is pushed, so closing the new one does not come back
            // to a popup that is being destroyed.
            controller->Remove(top);
            HideBackground(top);
            top->OnClose([topRef] {
                if (BigPopup* t = topRef.Get()) Destroy(t->GetGameObject());
            });
        }
    }
    controller->Push(this);
    OnOpen();
}

void BigPopup::Close() {
    if (isClosing) return;
    if (PopupController* controller = PopupController::Instance()) {
        // Removing this popup first makes the last entry the one that was below it.
        controller->Remove(this);
        const auto& stack = controller->Stack();
        if (!stack.empty()) {
            HideBackground(this);
            BigPopup* top = stack.back().Get();
            if (!top->stackable) {
                ShowBackground(top);
                // Besides showing the popup again, this raises its open count, which cancels a
                // hide still pending from when it was covered.
                top->OnOpen();
            }
        }
    }
    Ref<BigPopup> self(this);
    OnClose([self] {
        if (BigPopup* p = self.Get()) Destroy(p->GetGameObject());
    });
}
