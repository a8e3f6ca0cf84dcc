// A login calendar's button on the battle screen: shown while the calendar is open to the
// player, with a notice dot while today's tile waits.
#pragma once

#include "core/base/CoreBehaviour.h"
#include "engine/core/Object.h"

class DailyRewardPopup;

class DailyRewardBtn : public CoreBehaviour {
public:
    Ref<GameObject> notice;

    // Refreshes the button of the calendar at `index` of the popup controller's calendars.
    virtual void Init(int index);

protected:
    // The calendar template at `index`; null (logged) when there is none.
    static const DailyRewardPopup* Calendar(int index);
    void ShowNotice(bool shown);
};
