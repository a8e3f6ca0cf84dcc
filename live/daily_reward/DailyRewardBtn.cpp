/*
 * Looks up a calendar's template by index and decides from it whether the button shows and whether
 * its notice dot is lit.
 */
#include "live/daily_reward/DailyRewardBtn.h"

#include "core/popups/PopupController.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "live/daily_reward/DailyRewardPopup.h"

const DailyRewardPopup* DailyRewardBtn::Calendar(int index) {
    const PopupController* popups = PopupController::Instance();
    if (!popups || index < 0 || static_cast<size_t>(index) >= popups->dailyRewardPopups.size()) {
        Log::Warning("daily rewards: no calendar at index {}", index);
        return nullptr;
    }
    return popups->dailyRewardPopups[index].Get();
}

void DailyRewardBtn::ShowNotice(bool shown) {
    if (GameObject* dot = notice.Get()) dot->SetActive(shown);
}

void DailyRewardBtn::Init(int index) {
    const DailyRewardPopup* p = Calendar(index);
    // With no calendar, `open` is false, so the notice test below stops before it reaches the null
    // pointer.
    const bool open = p && p->IsUnlocked() && !p->CollectAllRewards();
    GetGameObject()->SetActive(open);
    ShowNotice(open && !p->TodayCollected());
}
