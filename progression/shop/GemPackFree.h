// The daily free gems: one free claim and two rewarded-ad claims a day, then a countdown to
// midnight, when they refill.
#pragma once

#include <cstdint>

#include "engine/core/Routine.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progression/shop/GemPack.h"

class GemPackFree : public GemPack {
public:
    static constexpr int32_t kFreeClaims = 1;
    static constexpr int32_t kAdClaims = 2;

    Ref<GameObject> notificationIcon;
    Ref<GameObject> freeObject;
    Ref<GameObject> adsObject;
    Ref<GameObject> counterTimeObject;
    Ref<Text> timeText;
    Ref<Text> numberAdsText;
    Ref<Button> button;
    // Seconds left to midnight while the countdown runs.
    int64_t seconds = 0;

    // "Gem_Free_Button_Time_Reset", "Number_Of_Times_Received_Gem_Free",
    // "Number_Of_Times_Received_Gem_Ads".
    static DateTime TimeReset();
    static void SetTimeReset(const DateTime& value);
    static int32_t NumberOfTimesReceivedFree();
    static void SetNumberOfTimesReceivedFree(int32_t value);
    static int32_t NumberOfTimesReceivedAds();
    static void SetNumberOfTimesReceivedAds(int32_t value);

    // With `canReset`, refills today's claims first; then shows what is left, or the countdown.
    void Init(bool canReset);
    // The pack's button: the free claim, else an ad claim, else nothing.
    void OnRecieve();
    // One second of the countdown.
    void CounterTimeToNextTimeReceive();

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;

private:
    void Grant(const char* placement);
    Routine Countdown();
    RoutineHandle countdown_;
};
