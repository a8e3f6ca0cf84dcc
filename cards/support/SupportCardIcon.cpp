#include "cards/support/SupportCardIcon.h"

#include "cards/support/SupportCard.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void SupportCardIcon::Init(SupportCard* card) {
    if (!card) return;
    if (Image* icon = iconImage.Get()) icon->SetSprite(card->iconSprite);
    // The tiles' texts are made for these terms: they take them even when they show none yet.
    if (Text* name = cardNameText.Get()) name->SetTerm(card->cardNameLocalizedString);
    if (Text* infor = cardInforText.Get()) infor->SetTerm(card->cardInforLocalizedString);
}
