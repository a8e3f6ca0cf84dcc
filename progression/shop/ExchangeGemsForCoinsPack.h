// Gems for coins at the price of the current age's second ally.
#pragma once

#include <cstdint>

#include "core/base/CoreBehaviour.h"
#include "core/widgets/UIStatus.h"
#include "engine/ui/Text.h"

class ExchangeGemsForCoinsPack : public CoreBehaviour {
public:
    int32_t gemAmount = 50;
    // Coins an exchange gives (computed by Init).
    int64_t coinAmount = 0;
    Ref<Transform> coinAmountTransform;
    Ref<ButtonStatus> exchangeButton;
    Ref<Text> gemAmountText;
    Ref<Text> coinAmountText;

    void Init();
    void OnExchange();
    // The gem-exchange tutorial's step: one exchange on the house, once per save.
    void OnExchangeTutorial();

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;

private:
    uint64_t gemToken_ = 0;
    std::string gemEvent_;
};
