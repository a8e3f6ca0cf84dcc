// The streak popup's free gift box: once a day, coins (what the chosen battle's last enemy
// drops) and gems; the popup hides while they fly and comes back 1.75 s later.
#pragma once

#include <vector>

#include "core/base/CoreBehaviour.h"
#include "core/widgets/UIStatus.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class ConsecutiveDailyRewardPopup;

class DailyGiftBox : public CoreBehaviour {
public:
    static constexpr const char* kTimeResetKey = "Daily_Gift_Box_Time_Reset";
    static constexpr const char* kClaimsKey = "Number_Of_Times_Received_Daily_Gift_Box";
    static constexpr double kReopenSeconds = 1.75;

    Ref<ConsecutiveDailyRewardPopup> consecutiveDailyRewardPopup;
    int32_t gem = 0;
    Ref<GameObject> notificationIcon;
    Ref<Button> button;
    Ref<GameObject> lightFX;
    Ref<UIStatus> giftBoxStatus;
    Ref<Text> coinRewardText;
    std::vector<Ref<GameObject>> collectedObject;

    void Init(bool canReset);
    float GetCoinReward() const;
    // The claim button.
    void OnRecieve();

    DateTime TimeReset() const;
    void SetTimeReset(const DateTime& value);
    int NumberOfTimesReceivedFree() const;
    void SetNumberOfTimesReceivedFree(int value);

protected:
    void OnActivated() override;
};
