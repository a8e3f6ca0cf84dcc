// The summon panel of the shop: the summon level with the cards toward the next level, the
// insurance counter while an insured group can be drawn, and the openers of the odds and
// insurance popups. The summon buttons sit on it and refresh it after every summon.
#pragma once

#include <string>

#include "core/base/CoreBehaviour.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class SummonFreeButton;

class SummonUI : public CoreBehaviour {
public:
    Ref<GameObject> summonInsuranceAmountObject;
    Ref<Slider> cardRequireSlider;
    // Parameter "x": the summon level shown from 1.
    Ref<Text> levelText;
    // Parameter "x": the insurance counter.
    Ref<Text> summonInsuranceAmountText;
    // "left/needed" toward the next level, or the max-level term at the top.
    Ref<Text> cardAmountToUpgradeText;
    std::string maxLevelLocalizedString;
    // The free summon, hidden but while the summon tutorial points at it: it is the
    // tutorial's one gift, not an offer of the shop.
    Ref<SummonFreeButton> freeSummonButton;

    // Runs when the shop is shown and after every summon.
    void Init();
    void ShowFreeSummonButton(bool shown);
    void ShowSummonProbabilityPopup();
    void ShowSummonInsurancePopup();
};
