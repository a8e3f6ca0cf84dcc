// The mastery screen's buttons: start an upgrade, skip ten minutes by ad (a daily number of
// times, shared by all nodes), complete now for a price that falls with the time left, and a
// plain cost display.
#pragma once

#include <cstdint>
#include <string>

#include "core/base/CoreBehaviour.h"
#include "core/widgets/UIStatus.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class MasteryNode;
class MasteryNodeObject;

class UpgradeMasteryNodeLevelButton : public CoreBehaviour {
public:
    Ref<ButtonStatus> buttonStatus;
    Ref<Image> resourceIconImage;
    Ref<Text> costToUpgradeText;
    std::string upgradeSfx;

    void Init(MasteryNode* node);
};

class SkipTimeMasteryNodeButton : public CoreBehaviour {
public:
    static constexpr int64_t kSkipSeconds = 600;

    int32_t maxAdsAmountDaily = 3;
    Ref<Text> adsAmountText;
    Ref<ButtonStatus> buttonStatus;

    static int AdsAmount();
    static void SetAdsAmount(int value);
    static DateTime TimeResetAds();
    static void SetTimeResetAds(const DateTime& value);

    // Refills the day's skips when due, shows "left/max" and switches the button.
    void Init();

protected:
    void OnActivated() override { Init(); }
};

class CompleteUpgradeMasteryNodeLevelButton : public CoreBehaviour {
public:
    static constexpr int64_t kPricePerMinute = 30;

    int64_t resourceAmount = 0;
    Ref<Image> resourceIconImage;
    Ref<Text> resourceAmountText;
    Ref<ButtonStatus> buttonStatus;

    // The price of the time left now: 30 per minute, the minutes rounded to one decimal (half
    // away from zero) and then to a whole number (half to even). Nothing while the tile's
    // node does not upgrade.
    void Init(MasteryNodeObject* tile);
    static int64_t PriceFor(double remainingSeconds);
};

class UpgradeMasteryNodeButton : public CoreBehaviour {
public:
    Ref<Image> resourceIconImage;
    Ref<Text> resourceAmountText;

    void Init(MasteryNode* masteryNode);
};
