#include "cards/support/SupportCardIcon.h"

#include "cards/support/SupportCard.h"
#include "core/utilities/Utilities.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void SupportCardIcon::Init(SupportCard* card) {
    if (!card) return;
    if (Image* icon = iconImage.Get()) icon->SetSprite(card->iconSprite);
    Utilities::SetLocalizedText(cardNameText.Get(), card->cardNameLocalizedString);
    Utilities::SetLocalizedText(cardInforText.Get(), card->cardInforLocalizedString);
}
