/*
 * Runs one news entry through a two-step expand and collapse. Open and Close lock the pressed
 * button, fire the animator trigger and start a timed routine; when its wait ends, the routine
 * calls onOpen or onClose, which swap the two buttons. Those callbacks are set on activation,
 * before the entry chooses its starting state. The viewed flag lives in the key-value store under
 * the entry's id, so entries sharing an id share the flag.
 */
#include "online/menu/NewVersionNoticeItem.h"

#include "battle/popups/ButtonBinding.h"
#include "engine/core/GameObject.h"
#include "engine/events/EventBus.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "platform/browser/UrlOpener.h"

bool NewVersionNoticeItem::Viewed() const {
    return KeyValueStore::GetInt("Notice_" + id + "_Viewed", 0) == 1;
}

void NewVersionNoticeItem::SetViewed(bool value) const {
    KeyValueStore::SetInt("Notice_" + id + "_Viewed", value ? 1 : 0);
}

void NewVersionNoticeItem::OnCreated() {
    MiniPopup::OnCreated();
    // Bound as Popup members, but the calls are virtual and reach the overrides below.
    BindClick(showInforBtn, static_cast<Popup*>(this), &Popup::Open);
    BindClick(hideInforBtn, static_cast<Popup*>(this), &Popup::Close);
}

void NewVersionNoticeItem::OnActivated() {
    MiniPopup::OnActivated();
    // The callbacks hold a Ref instead of a bare pointer and do nothing once the entry is gone.
    Ref<NewVersionNoticeItem> self(this);
    onOpen = [self] {
        NewVersionNoticeItem* live = self.Get();
        if (!live) return;
        if (Button* b = live->showInforBtn.Get()) b->GetGameObject()->SetActive(false);
        if (Button* b = live->hideInforBtn.Get()) {
            b->GetGameObject()->SetActive(true);
            b->interactable = true;
        }
    };
    onClose = [self] {
        NewVersionNoticeItem* live = self.Get();
        if (!live) return;
        // The text and the full height last until the collapse has played; opening does the
        // reverse and grows first.
        if (GameObject* d = live->details.Get()) d->SetActive(false);
        live->SetHeight(live->collapsedHeight);
        if (Button* b = live->showInforBtn.Get()) {
            b->GetGameObject()->SetActive(true);
            b->interactable = true;
        }
        if (Button* b = live->hideInforBtn.Get()) b->GetGameObject()->SetActive(false);
    };
    if (GameObject* marker = newMarker.Get()) marker->SetActive(!Viewed());
    if (!Viewed()) {
        Open();
    } else {
        // A seen entry takes its collapsed state directly, without animation or delay.
        onClose();
    }
}

void NewVersionNoticeItem::OnDeactivated() {
    if (!Viewed()) SetViewed(true);
    // Emitted even if the flag was already set, so listeners reread the notices on every
    // deactivation.
    EventBus::Emit("MenuNoticeChange");
    MiniPopup::OnDeactivated();
}

void NewVersionNoticeItem::Open() {
    if (Button* b = showInforBtn.Get()) b->interactable = false;
    if (GameObject* d = details.Get()) d->SetActive(true);
    SetHeight(expandedHeight);
    canClose = false;
    if (Animator* a = animator.Get()) a->SetTrigger("OnOpen");
    StartRoutine(AfterExpand());
}

Routine NewVersionNoticeItem::AfterExpand() {
    co_await WaitForSecondsRealtime(kExpandSeconds);
    if (onOpen) onOpen();
    canClose = true;
}

void NewVersionNoticeItem::Close() {
    if (Button* b = hideInforBtn.Get()) b->interactable = false;
    canClose = false;
    if (Animator* a = animator.Get()) a->SetTrigger("OnClose");
    StartRoutine(AfterCollapse());
}

Routine NewVersionNoticeItem::AfterCollapse() {
    co_await WaitForSecondsRealtime(kCollapseSeconds);
    if (onClose) onClose();
}

void NewVersionNoticeItem::SetHeight(float height) {
    // A height of 0 keeps the built size; otherwise only the height changes, so 600 by 80 set to
    // 240 becomes 600 by 240.
    if (height <= 0) return;
    if (auto* rect = GetGameObject()->GetComponent<RectTransform>())
        rect->SetSizeDelta({rect->SizeDelta().x, height});
}

void NewVersionNoticeItem::OnClickMoreInfor() {
    UrlOpener::Current().Open(detailsURL);
}
