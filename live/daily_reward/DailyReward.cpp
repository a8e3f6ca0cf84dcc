/*
 * Runs one calendar tile: a stored collected flag and a timed sequence that grants the rewards.
 * Init restarts the sequence, or saves the request if the tile is not active yet, and OnActivated
 * replays it. Deactivation stops the running sequence.
 */
#include "live/daily_reward/DailyReward.h"

#include "engine/core/GameObject.h"
#include "engine/events/EventBus.h"
#include "engine/store/KeyValueStore.h"
#include "progression/items/Item.h"

std::string DailyReward::CollectedKey() const {
    // Calendar "week", day 3 gives "Daily_Reward_week_Day_3_Collected"; changing this format loses
    // the marks already stored.
    return "Daily_Reward_" + dailyRewardId + "_Day_" + std::to_string(dayNumber) + "_Collected";
}

bool DailyReward::Collected() const {
    return KeyValueStore::GetInt(CollectedKey(), 0) == 1;
}

void DailyReward::SetCollected(bool value) {
    KeyValueStore::SetInt(CollectedKey(), value ? 1 : 0);
}

void DailyReward::Init(bool canCollect, std::function<void()> onCompleteCollect) {
    StopRoutine(initRoutine);
    if (!IsActiveAndEnabled()) {
        // A single request is kept, so a later Init replaces an earlier one that is still pending.
        pendingInit_ = true;
        pendingCanCollect_ = canCollect;
        pendingOnComplete_ = std::move(onCompleteCollect);
        return;
    }
    pendingInit_ = false;
    initRoutine = StartRoutine(InitIEnumerator(canCollect, std::move(onCompleteCollect)));
}

void DailyReward::OnActivated() {
    if (!pendingInit_) return;
    pendingInit_ = false;
    Init(pendingCanCollect_, std::move(pendingOnComplete_));
}

void DailyReward::PlayOnTrack0(const std::string& animation, bool loop) {
    if (SkeletonGraphic* g = collectTodaySkeletonGraphic.Get()) g->SetAnimation(0, animation, loop);
}

Routine DailyReward::InitIEnumerator(bool canCollect, std::function<void()> onCompleteCollect) {
    const bool collected = Collected();
    if (SkeletonGraphic* g = collectTodaySkeletonGraphic.Get())
        g->GetGameObject()->SetActive(canCollect || collected);
    if (GameObject* dark = blackBackground.Get()) dark->SetActive(collected);
    if (collected) {
        PlayOnTrack0("idle", true);
        co_return;
    }
    // Neither due nor collected: the tile stays plain and nothing is granted.
    if (!canCollect) co_return;
    co_await WaitForSecondsRealtime(kStartDelay);
    PlayOnTrack0("start", false);
    co_await WaitForSecondsRealtime(kDarkenDelay);
    if (GameObject* dark = blackBackground.Get()) dark->SetActive(true);
    co_await WaitForSecondsRealtime(kIdleDelay);
    PlayOnTrack0("idle", true);
    // No wait lies between the grant and the mark. A stop during one of the waits above leaves the
    // tile ungranted and unmarked, so the next due Init starts over. The callback runs before the
    // mark is stored and still sees Collected() as false.
    OnCollectRewards();
    if (onCompleteCollect) onCompleteCollect();
    SetCollected(true);
    EventBus::Emit("ReceiveDailyReward");
}

void DailyReward::OnCollectRewards() {
    for (const ItemStack& reward : rewards)
        if (reward.item)
            reward.item->Add(reward.amount.GetCalculatedValue(), iconsTransform.Get(), nullptr, {},
                             "daily_reward");
}

void DailyReward::OnDeactivated() {
    StopRoutine(initRoutine);
}
