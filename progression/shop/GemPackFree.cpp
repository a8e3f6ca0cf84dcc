/*
 * Hands out the daily gem claims and keeps their counts and the next reset date in stored values.
 * Init is the hub: activation, each claim and the end of the countdown all go through it, and it
 * decides what the button shows. The countdown routine starts only when no claim is left and the
 * component is active; once the day has turned it calls Init with a refill, which ends it.
 */
#include "progression/shop/GemPackFree.h"

#include <algorithm>

#include "battle/popups/ButtonBinding.h"
#include "core/data/DataController.h"
#include "core/data/StoredValues.h"
#include "core/time/TimeController.h"
#include "engine/core/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "online/ads/AdsController.h"
#include "progression/items/Item.h"

namespace {
void Show(const Ref<GameObject>& o, bool shown) {
    if (GameObject* g = o.Get()) g->SetActive(shown);
}

int64_t SecondsToMidnight() {
    TimeController* clock = TimeController::Instance();
    const DateTime now = clock ? clock->GetDateTimeNow() : DateTime::Now();
    const DateTime today = clock ? clock->GetDateTimeToday() : DateTime::Today();
    // The cast drops the fraction, so 1.6 seconds left counts as 1, and the result is never below
    // 0.
    return std::max<int64_t>(0, static_cast<int64_t>((today.AddDays(1) - now).TotalSeconds()));
}
}  // namespace

DateTime GemPackFree::TimeReset() {
    return StoredValues::GetDate("Gem_Free_Button_Time_Reset");
}
void GemPackFree::SetTimeReset(const DateTime& value) {
    StoredValues::SetDate("Gem_Free_Button_Time_Reset", value);
}
int32_t GemPackFree::NumberOfTimesReceivedFree() {
    return KeyValueStore::GetInt("Number_Of_Times_Received_Gem_Free", 0);
}
void GemPackFree::SetNumberOfTimesReceivedFree(int32_t value) {
    KeyValueStore::SetInt("Number_Of_Times_Received_Gem_Free", value);
}
int32_t GemPackFree::NumberOfTimesReceivedAds() {
    return KeyValueStore::GetInt("Number_Of_Times_Received_Gem_Ads", 0);
}
void GemPackFree::SetNumberOfTimesReceivedAds(int32_t value) {
    KeyValueStore::SetInt("Number_Of_Times_Received_Gem_Ads", value);
}

void GemPackFree::OnCreated() {
    GemPack::OnCreated();
    BindClick(button, this, &GemPackFree::OnRecieve);
}

void GemPackFree::OnActivated() {
    GemPack::OnActivated();
    // The stored date decides, so a reset that fell due while the pack was hidden is caught on the
    // next showing.
    Init(DataController::IsDailyResetDue(TimeReset()));
}

void GemPackFree::OnDeactivated() {
    GemPack::OnDeactivated();
    seconds = 0;
    if (countdown_) StopRoutine(countdown_);
    countdown_ = {};
}

void GemPackFree::Init(bool canReset) {
    if (canReset) {
        SetTimeReset(DataController::NextDailyReset());
        // The counts are set, not added to, so unused claims do not carry over: 1 free and 2 ad
        // claims left become 1 and 2 again.
        SetNumberOfTimesReceivedFree(kFreeClaims);
        SetNumberOfTimesReceivedAds(kAdClaims);
    }
    const int32_t free = NumberOfTimesReceivedFree();
    const int32_t ads = NumberOfTimesReceivedAds();
    const bool available = free > 0 || ads > 0;
    Show(notificationIcon, available);
    if (Button* b = button.Get()) b->interactable = available;
    Show(freeObject, free > 0);
    // The ad look waits for the free claim to be used: 1 free and 2 ads shows the free look, 0 and
    // 2 the ad look, 0 and 0 the counter.
    Show(adsObject, ads > 0 && free <= 0);
    Show(counterTimeObject, !available);
    if (Text* t = numberAdsText.Get())
        t->SetText(std::to_string(ads) + "/" + std::to_string(kAdClaims));
    // Any earlier countdown stops first; two routines would both lower the same seconds and run
    // the clock at double speed.
    if (countdown_) StopRoutine(countdown_);
    countdown_ = {};
    seconds = 0;
    if (!available && IsActiveAndEnabled()) {
        seconds = SecondsToMidnight();
        countdown_ = StartRoutine(Countdown());
    }
}

Routine GemPackFree::Countdown() {
    for (;;) {
        CounterTimeToNextTimeReceive();
        // A refill leaves the handle empty and seconds at 0, which is the sign to end here.
        if (!countdown_ && seconds == 0) co_return;
        co_await WaitForSeconds(1);
    }
}

void GemPackFree::CounterTimeToNextTimeReceive() {
    if (Text* t = timeText.Get()) {
        DataController* data = DATA();
        t->SetText(data ? data->FormatTimeSecond(seconds) : std::to_string(seconds));
    }
    // With 5 left the text shows 5, 4 is stored and the tick ends. With 1 left it shows 1 and goes
    // on to the day check.
    const int64_t before = seconds;
    seconds -= 1;
    if (before > 1) return;
    // The count ends near midnight, not exactly at it (it counts whole seconds on game time):
    // the claims refill only once the day has really turned, and only once.
    if (DataController::IsDailyResetDue(TimeReset())) {
        // Emptied before Init, which would otherwise stop the very routine that is running this
        // code.
        countdown_ = {};
        Init(true);
        return;
    }
    // At least 1, so if midnight is 0 seconds away but the reset is not yet due, the next tick
    // checks again.
    seconds = std::max<int64_t>(1, SecondsToMidnight());
}

void GemPackFree::Grant(const char* placement) {
    if (DataController* data = DATA())
        if (data->gem) data->gem->Add(gem, IconStart(), nullptr, {}, placement);
}

void GemPackFree::OnRecieve() {
    if (NumberOfTimesReceivedFree() > 0) {
        Grant("gem_pack_free");
        SetNumberOfTimesReceivedFree(NumberOfTimesReceivedFree() - 1);
        Init(false);
        return;
    }
    if (NumberOfTimesReceivedAds() <= 0) return;
    Ref<GemPackFree> self(this);
    auto claim = [self] {
        GemPackFree* live = self.Get();
        // The claim is counted when the ad closes; one left open over midnight still pays
        // only what is left.
        if (!live || NumberOfTimesReceivedAds() <= 0) return;
        live->Grant("gem_pack_free");
        SetNumberOfTimesReceivedAds(NumberOfTimesReceivedAds() - 1);
        live->Init(false);
    };
    // Without an ads controller the claim runs at once and still uses up one ad claim.
    if (AdsController* ads = ADS())
        ads->ShowRewardedAd({}, claim, "gem_pack_free");
    else
        claim();
}
