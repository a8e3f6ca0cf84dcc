/*
 * Fills one odds row from the values handed in; each of the three widgets is optional, so a
 * template without one still shows the others.
 */
#include "progression/summon/SummonProbabilityElementUI.h"

#include "core/utilities/Utilities.h"

void SummonProbabilityElementUI::Init(const std::string& iconSprite,
                                      const std::string& contentLocalizedString, Color contentColor,
                                      float probability) {
    if (Image* icon = iconImage.Get()) icon->SetSprite(iconSprite);
    if (Text* content = contentText.Get()) {
        content->SetTerm(contentLocalizedString);
        content->color = contentColor;
    }
    // No factor of 100 is applied here, so the caller passes percent, not a fraction.
    if (Text* chance = probabilityText.Get())
        chance->SetText(Utilities::DefaultNumberText(probability) + "%");
}
