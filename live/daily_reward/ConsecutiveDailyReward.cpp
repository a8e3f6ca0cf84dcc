/*
 * Runs one tile's routine: it first sets the look from the collected state, then, for a
 * collectable tile, plays the start animation and grants the rewards without a tap. Granting
 * closes the popup and schedules its return, while the routine goes on to run the popup's callback
 * and mark the tile collected.
 */
#include "live/daily_reward/ConsecutiveDailyReward.h"

#include "core/time/TimeController.h"
#include "core/ui/UIController.h"
#include "engine/core/GameObject.h"
#include "engine/events/EventBus.h"
#include "engine/tween/Tween.h"
#include "live/daily_reward/ConsecutiveDailyRewardPopup.h"
#include "progression/items/Item.h"

bool ConsecutiveDailyReward::IsTodaysTile(bool canCollect) const {
    const ConsecutiveDailyRewardPopup* popup = consecutiveDailyRewardPopup.Get();
    if (!popup) return false;
    if (canCollect) return true;
    const DateTime next = popup->LastTimeCanCollectReward();
    const TimeController* clock = TimeController::Instance();
    const DateTime today = clock ? clock->GetDateTimeToday() : DateTime::Today();
    // No stored date, or one already reached, means nothing was collected today, so no tile is
    // today's.
    if (next == DateTime::MinValue() || !(today < next)) return false;
    const DailyReward* lastCollected = nullptr;
    // The last match wins: with tiles 0 to 3 collected and the next date tomorrow, only tile 3 is
    // today's.
    for (const Ref<DailyReward>& tile : popup->dailyRewards)
        if (tile && tile->Collected()) lastCollected = tile.Get();
    return lastCollected == this;
}

Routine ConsecutiveDailyReward::InitIEnumerator(bool canCollect,
                                                std::function<void()> onCompleteCollect) {
    const bool collected = Collected();
    if (SkeletonGraphic* g = collectTodaySkeletonGraphic.Get())
        g->GetGameObject()->SetActive(canCollect || collected);
    const bool today = IsTodaysTile(canCollect);
    if (GameObject* dark = blackBackground.Get()) dark->SetActive(collected && !today);
    if (GameObject* bg = isTodayBG.Get()) bg->SetActive(today);
    if (GameObject* lock = lockIcon.Get()) lock->SetActive(!collected);
    if (collected) {
        PlayOnTrack0("idle", true);
        co_return;
    }
    if (!canCollect) co_return;
    // The tile is not collected yet, so the lock was switched on just above.
    if (GameObject* lock = lockIcon.Get()) lock->SetActive(false);
    co_await WaitForSecondsRealtime(kStartDelay);
    PlayOnTrack0("start", false);
    co_await WaitForSecondsRealtime(kDarkenDelay);
    if (GameObject* dark = blackBackground.Get()) dark->SetActive(false);
    if (GameObject* bg = isTodayBG.Get()) bg->SetActive(true);
    co_await WaitForSecondsRealtime(kIdleDelay);
    PlayOnTrack0("idle", true);
    // There is no wait from here to the end, so the routine has no point at which it could be
    // stopped with the rewards granted but the tile unmarked.
    OnCollectRewards();
    if (onCompleteCollect) onCompleteCollect();
    SetCollected(true);
    EventBus::Emit("ReceiveDailyReward");
}

void ConsecutiveDailyReward::OnCollectRewards() {
    // Must return before the screen is blocked, since only the delayed call at the end lifts the
    // block.
    if (rewards.empty()) return;
    UIController::SetScreenBlocked(true);
    Ref<ConsecutiveDailyRewardPopup> popup = consecutiveDailyRewardPopup;
    if (ConsecutiveDailyRewardPopup* p = popup.Get())
        p->OnClose([popup] {
            if (ConsecutiveDailyRewardPopup* live = popup.Get())
                live->GetGameObject()->SetActive(false);
        });
    for (size_t i = 0; i < rewards.size(); ++i) {
        Item* item = rewards[i].item;
        if (!item) continue;
        // A reward without a matching transform is still granted, with a null start.
        Transform* start = i < rewardsTransform.size() ? rewardsTransform[i].Get() : nullptr;
        if (auto* instant = dynamic_cast<IInstantActivationItem*>(item))
            instant->ActivateInstantly(start, nullptr, {}, "milestone_reward");
        else
            item->Add(rewards[i].CalculatedAmount(), start, nullptr, {}, "milestone_reward");
    }
    // Not tied to the popup: the screen block goes even if the popup was destroyed meanwhile.
    Tween::DelayedCall(static_cast<float>(kReopenSeconds), [popup] {
        if (ConsecutiveDailyRewardPopup* live = popup.Get()) {
            live->GetGameObject()->SetActive(true);
            live->OnOpen();
        }
        UIController::SetScreenBlocked(false);
    });
}

void ConsecutiveDailyRewardBtn::Init(int index) {
    const DailyRewardPopup* p = Calendar(index);
    const bool unlocked = p && p->IsUnlocked();
    GetGameObject()->SetActive(unlocked);
    // unlocked is false when p is null, so p is not dereferenced then.
    ShowNotice(unlocked && !p->TodayCollected() && !p->CollectAllRewards());
}
