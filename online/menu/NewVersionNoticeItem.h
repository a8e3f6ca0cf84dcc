// One news entry inside the news popup: a title that expands to its text and a link. It opens
// by itself until it has been seen, and counts as seen when the news popup closes.
#pragma once

#include <string>

#include "core/popups/MiniPopup.h"
#include "engine/ui/Button.h"

class NewVersionNoticeItem : public MiniPopup {
public:
    std::string id;
    std::string detailsURL;
    Ref<GameObject> newMarker;
    // The part shown while the entry is expanded.
    Ref<GameObject> details;
    Ref<Button> showInforBtn;
    Ref<Button> hideInforBtn;
    // The entry's height expanded and collapsed to its title row (0: left as built); the list
    // around it stacks the entries by their heights.
    float expandedHeight = 0;
    float collapsedHeight = 0;

    // "Notice_" + id + "_Viewed".
    bool Viewed() const;
    void SetViewed(bool value) const;
    // Expand and collapse; the entry stays, and a tap elsewhere does not close it.
    void Open() override;
    void Close() override;
    void OnClickMoreInfor();

    static constexpr float kExpandSeconds = 0.1f;
    static constexpr float kCollapseSeconds = 0.383f;

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void Tick() override {}

private:
    void SetHeight(float height);
    Routine AfterExpand();
    Routine AfterCollapse();
};
