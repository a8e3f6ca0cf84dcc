/*
 * Refreshes the shop's summon panel from the card controller and opens the two summon popups. Init
 * reads the card total, the summon level and the insurance state anew on each call and keeps
 * nothing between calls, so it has to run again after anything that changes them. Widgets that are
 * not set are skipped.
 */
#include "progression/summon/SummonUI.h"

#include "core/popups/PopupController.h"
#include "core/utilities/Utilities.h"
#include "progression/summon/CardSystemController.h"
#include "progression/summon/CardTierInfor.h"
#include "progression/summon/SummonButtons.h"
#include "progression/summon/SummonInsurancePopup.h"
#include "progression/summon/SummonProbabilityPopup.h"

void SummonUI::ShowFreeSummonButton(bool shown) {
    if (SummonFreeButton* free = freeSummonButton.Get()) free->GetGameObject()->SetActive(shown);
}

void SummonUI::Init() {
    CardSystemController* system = CardSystemController::Instance();
    const auto& levels = system->cardsRequiredPerSummonLevels;
    // Takes the cost of each level already reached off the card total, leaving the cards that
    // count toward the next one. With requirements 0, 10, 20 and 15 cards, 5 are left; at level
    // index 1 the label reads 5/20 and the bar stands at 0.25.
    int64_t left = system->CardAmount();
    for (int32_t entry : levels) {
        if (left < entry) break;
        left -= entry;
    }
    const int32_t level = system->SummonLevel();
    Utilities::SetLocalizedParameterValue(levelText.Get(), "x", std::to_string(level + 1));

    bool insured = false;
    // One tier with a ready insured group is enough to show the counter; its text is left
    // untouched while it is hidden.
    for (const CardTierInfor* tier : system->cardTierInfors)
        insured |= tier->HasReadyInsuredGroup();
    if (GameObject* o = summonInsuranceAmountObject.Get()) o->SetActive(insured);
    if (insured)
        Utilities::SetLocalizedParameterValue(summonInsuranceAmountText.Get(), "x",
                                              std::to_string(system->SummonInsuranceAmount()));

    Text* text = cardAmountToUpgradeText.Get();
    Slider* slider = cardRequireSlider.Get();
    // `level` is an index from 0, so the last entry has no successor and takes the max-level
    // branch.
    if (level + 1 < static_cast<int32_t>(levels.size())) {
        const int32_t need = levels[static_cast<size_t>(level + 1)];
        if (text) {
            text->SetTerm("");
            text->SetText(std::to_string(left) + "/" + std::to_string(need));
        }
        // Content never has a later level that takes no cards; a full bar if it did.
        if (slider)
            slider->SetValue(need > 0 ? static_cast<float>(left) / static_cast<float>(need) : 1.0f);
    } else {
        if (text) text->SetTerm(maxLevelLocalizedString);
        if (slider) slider->SetValue(1.0f);
    }
}

void SummonUI::ShowSummonProbabilityPopup() {
    if (PopupController* popups = PopupController::Instance())
        popups->ShowPopup(popups->summonProbabilityPopup);
}

void SummonUI::ShowSummonInsurancePopup() {
    if (PopupController* popups = PopupController::Instance())
        popups->ShowPopup(popups->summonInsurancePopup);
}
