/*
 * Shows the app version and keeps the list from scrolling until the opening time is over. Closing
 * marks the remaining unseen entries as viewed before the base close starts, so whoever reads them
 * next finds them seen.
 */
#include "online/menu/NewVersionPopup.h"

#include "engine/events/EventBus.h"
#include "online/menu/NewVersionNoticeItem.h"
#include "platform/device/DeviceInfo.h"

bool NewVersionPopup::AllNoticesViewed() const {
    // Empty references are skipped, so they never hold the notice on.
    for (const Ref<NewVersionNoticeItem>& item : newVersionNoticeItems)
        if (const NewVersionNoticeItem* i = item.Get(); i && !i->Viewed()) return false;
    return true;
}

void NewVersionPopup::Close() {
    if (isClosing) return;
    bool changed = false;
    for (const Ref<NewVersionNoticeItem>& item : newVersionNoticeItems)
        if (const NewVersionNoticeItem* i = item.Get(); i && !i->Viewed()) {
            i->SetViewed(true);
            changed = true;
        }
    // One event covers all entries, sent after the last flag is written.
    if (changed) EventBus::Emit("MenuNoticeChange");
    BigPopup::Close();
}

void NewVersionPopup::OnActivated() {
    BigPopup::OnActivated();
    if (Text* t = versionText.Get()) t->SetParameter("x", DeviceInfo::AppVersion());
    if (ScrollRect* scroll = scrollRect.Get()) {
        scroll->SetEnabled(false);
        StartRoutine(EnableScrollAfterOpening());
    }
}

Routine NewVersionPopup::EnableScrollAfterOpening() {
    co_await WaitForSecondsRealtime(kOpenSeconds);
    if (ScrollRect* scroll = scrollRect.Get()) scroll->SetEnabled(true);
}
