// The shop screen: the summon panel, refreshed each time the screen is shown.
#pragma once

#include "core/screens/State.h"

class SummonUI;

class ShopState : public State {
public:
    Ref<SummonUI> summonUI;

    // Brings the summon panel to view (the cards and skills screens' summon links).
    void FocusToSummon();

protected:
    void OnShow() override;
};
