// The news popup: the app's version and the news entries, each expanded until seen once.
#pragma once

#include <vector>

#include "core/popups/BigPopup.h"
#include "engine/core/Routine.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

class NewVersionNoticeItem;

class NewVersionPopup : public BigPopup {
public:
    Ref<ScrollRect> scrollRect;
    // Its parameter "x" is the app's version.
    Ref<Text> versionText;
    std::vector<Ref<NewVersionNoticeItem>> newVersionNoticeItems;

    // Every entry has been seen (true without entries).
    bool AllNoticesViewed() const;
    // The entries count as seen as soon as the player leaves: the menu below comes back at
    // once and reads them, while this popup still plays its close.
    void Close() override;

protected:
    void OnActivated() override;

private:
    Routine EnableScrollAfterOpening();
};
