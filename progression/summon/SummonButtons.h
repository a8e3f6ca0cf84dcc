// The summon buttons: each makes `summonAmount` draws into a fresh result popup. The gem button
// pays gems, the ad button pays with a rewarded ad (a few a day), and the free button draws
// from one group of every tier without repeats.
#pragma once

#include <cstdint>
#include <string>

#include "core/base/CoreBehaviour.h"
#include "core/widgets/UIStatus.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Text.h"

class SummonUI;
class SummonedPopup;

class SummonButton : public CoreBehaviour {
public:
    int32_t summonAmount = 1;
    Ref<ButtonStatus> button;
    // Takes the draws in its parameter "x".
    Ref<Text> summonAmountText;
    std::string summonMusic;
    // The shop's summon panel, refreshed after every summon.
    Ref<SummonUI> summonUI;

    virtual void Init();
    // Bound to the button's press.
    virtual void OnSummon();

protected:
    void OnActivated() override { Init(); }
    void PlaySummonMusic() const;
    // Opens the summon result popup; null (logged) when it cannot be opened.
    SummonedPopup* OpenResultPopup() const;
    void RefreshSummonUI() const;
};

class SummonWithGemButton : public SummonButton {
public:
    static constexpr const char* kPlacement = "summon_with_gem";

    Ref<Text> priceText;
    int32_t price = 0;

    // Pressable while the gems pay for it and a draw could yield a card.
    void Init() override;
    void OnSummon() override;

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    uint64_t gemListener_ = 0;
};

class SummonWithAdsButton : public SummonButton {
public:
    static constexpr const char* kPlacement = "summon";

    int32_t id = 0;
    int32_t maxNumberOfSummon = 0;
    Ref<Text> numberOfSummonText;

    // Ad summons left today ("Ads_Summon_Button_" + id + "_Number").
    int32_t NumberOfSummon() const;
    void SetNumberOfSummon(int32_t value);
    // The next daily refill ("Ads_Summon_Button_" + id + "_Time_Reset").
    DateTime TimeReset() const;
    void SetTimeReset(const DateTime& value);

    // Refills the day's summons when the reset is due; pressable while some are left and a
    // draw could yield a card.
    void Init() override;
    // The summon comes when the ad closes (at once while ads are off).
    void OnSummon() override;
};

class SummonFreeButton : public SummonButton {
public:
    // The group index the free summon takes from every tier.
    int32_t summonItemId = 0;

    // Draws `summonAmount` different cards among the free, summonable cards of that group of
    // every tier; with fewer cards than that it opens nothing (logged).
    void OnSummon() override;
};
