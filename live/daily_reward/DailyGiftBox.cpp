/*
 * Pays out one free gift per daily reset and keeps the box's look in step with the stored claim
 * count. Activation checks whether the stored reset time is due and hands the answer to Init,
 * which refills the count and repaints the widgets. A claim blocks the screen, closes the popup,
 * adds coins and gems, lowers the count and, after a delay, brings the popup back. The count and
 * the reset time are stored values, so they outlast the popup.
 */
#include "live/daily_reward/DailyGiftBox.h"

#include <limits>

#include "battle/campaign/Timeline.h"
#include "battle/screen/BattleState.h"
#include "battle/units/Enemy.h"
#include "core/data/DataController.h"
#include "core/data/StoredValues.h"
#include "core/screens/GameStateController.h"
#include "core/time/TimeController.h"
#include "core/ui/ItemQuantityBar.h"
#include "core/ui/UIController.h"
#include "core/utilities/Utilities.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tween.h"
#include "live/daily_mission/CoinLoot.h"
#include "live/daily_reward/ConsecutiveDailyRewardPopup.h"
#include "progression/items/Item.h"

namespace {

// The battle screen's counter `index` (0 coins, 1 gems): where the gift's icons fly.
Transform* BattleScreenBar(size_t index) {
    const GameStateController* states = GameStateController::Instance();
    const BattleState* screen = states ? states->battleState.Get() : nullptr;
    if (!screen || index >= screen->itemQuantityBars.size()) return nullptr;
    const ItemQuantityBar* bar = screen->itemQuantityBars[index].Get();
    return bar ? bar->GetTransform() : nullptr;
}
}  // namespace

DateTime DailyGiftBox::TimeReset() const {
    return StoredValues::GetDate(kTimeResetKey);
}
void DailyGiftBox::SetTimeReset(const DateTime& value) {
    StoredValues::SetDate(kTimeResetKey, value);
}
int DailyGiftBox::NumberOfTimesReceivedFree() const {
    return KeyValueStore::GetInt(kClaimsKey, 0);
}
void DailyGiftBox::SetNumberOfTimesReceivedFree(int value) {
    KeyValueStore::SetInt(kClaimsKey, value);
}

void DailyGiftBox::OnActivated() {
    const TimeController* clock = TimeController::Instance();
    const DateTime today = clock ? clock->GetDateTimeToday() : DateTime::Today();
    Init(DataController::IsDailyResetDue(TimeReset(), today));
    // Init does not touch this status, so it is set here, after a due reset has refilled the
    // count.
    if (UIStatus* status = giftBoxStatus.Get()) status->Init(NumberOfTimesReceivedFree() > 0);
}

void DailyGiftBox::Init(bool canReset) {
    if (canReset) {
        SetTimeReset(DataController::NextDailyReset());
        // The count is set to 1, not raised by 1, so days without a claim do not pile up. The next
        // reset time is stored along with it, or each activation would refill the box.
        SetNumberOfTimesReceivedFree(1);
    }
    const bool available = NumberOfTimesReceivedFree() > 0;
    if (GameObject* dot = notificationIcon.Get()) dot->SetActive(available);
    if (GameObject* light = lightFX.Get()) light->SetActive(available);
    if (Button* b = button.Get()) b->interactable = available;
    for (const Ref<GameObject>& o : collectedObject)
        if (GameObject* g = o.Get()) g->SetActive(!available);
    if (Text* t = coinRewardText.Get()) t->SetText(Utilities::ConvertNumber(GetCoinReward()));
}

float DailyGiftBox::GetCoinReward() const {
    const DataController* data = DataController::Instance();
    if (!data) return 0;
    const int t = data->TimelineId();
    // The timeline and battle indexes are checked against their lists before use; a failed check
    // makes the reward 0.
    if (t < 0 || static_cast<size_t>(t) >= data->timelines.size() || !data->timelines[t]) return 0;
    const auto& ages = data->timelines[t]->ages;
    const int battle = data->CurrentBattleIndex();
    if (battle < 0 || static_cast<size_t>(battle) >= ages.size() || ages[battle]->enemies.empty()) {
        Log::Warning("daily gift box: the chosen battle has no enemy; the box pays no coins");
        return 0;
    }
    const Enemy* last = ages[battle]->enemies.back();
    return last ? CoinLoot::AmountOf(*last).value_or(0.0f) : 0.0f;
}

void DailyGiftBox::OnRecieve() {
    // A tap that arrives with no claim left pays nothing, whatever the button looks like.
    if (NumberOfTimesReceivedFree() < 1) return;
    DataController* data = DataController::Instance();
    UIController::SetScreenBlocked(true);
    Ref<ConsecutiveDailyRewardPopup> popup = consecutiveDailyRewardPopup;
    if (ConsecutiveDailyRewardPopup* p = popup.Get())
        p->OnClose([popup] {
            if (ConsecutiveDailyRewardPopup* live = popup.Get())
                live->GetGameObject()->SetActive(false);
        });
    Transform* from = GetTransform();
    if (data && data->coin)
        data->coin->Add(Utilities::RoundTo<int64_t>(GetCoinReward(), 0), from, BattleScreenBar(0),
                        {}, "daily_gift_box");
    if (data && data->gem) data->gem->Add(gem, from, BattleScreenBar(1), {}, "daily_gift_box");
    // The count must drop before Init(false), which reads it back to switch off the button, light
    // and dot; false keeps it from refilling the box.
    SetNumberOfTimesReceivedFree(NumberOfTimesReceivedFree() - 1);
    Init(false);
    if (UIStatus* status = giftBoxStatus.Get()) status->Init(false);
    // Not tied to the popup: the screen block goes even if the popup was destroyed meanwhile.
    Tween::DelayedCall(static_cast<float>(kReopenSeconds), [popup] {
        if (ConsecutiveDailyRewardPopup* live = popup.Get()) {
            // The object is activated before OnOpen so that the opening runs on a live popup.
            live->GetGameObject()->SetActive(true);
            live->OnOpen();
        }
        UIController::SetScreenBlocked(false);
    });
}
