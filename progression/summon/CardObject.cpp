/*
 * Fills a summoned card's view and decides whether the card's alternative reward is shown with it.
 */
#include "progression/summon/CardObject.h"

#include "core/ui/RewardObject.h"
#include "core/utilities/Utilities.h"
#include "progression/cards/Card.h"

void CardObject::Init(Card* c) {
    card = c;
}

// For a card that can't be summoned further, the stored state goes from 0 to 1 to 2 and stays at
// 2. Each call is a step, so initialising one view twice counts as two copies.
int32_t CardObject::AdvanceMaxAmount(Card* card) {
    if (!card->CanSummonMore()) {
        if (card->MaxAmount() == 0)
            card->SetMaxAmount(1);
        else if (card->MaxAmount() == 1)
            card->SetMaxAmount(2);
    }
    return card->MaxAmount();
}

void CardObject::ShowAlternativeReward(bool show) {
    RewardObject* reward = rewardObject.Get();
    if (!reward) return;
    reward->GetGameObject()->SetActive(show);
    if (show) reward->Init(card->alternativeReward, false, 0);
}

void StatCardObject::Init(Card* c) {
    CardObject::Init(c);
    if (!card) return;
    ShowAlternativeReward(AdvanceMaxAmount(card) == 2);
    if (Image* icon = iconImage.Get()) icon->SetSprite(card->iconSprite);
    if (Text* level = levelText.Get())
        Utilities::SetLocalizedParameterValue(level, "x", std::to_string(card->Level() + 1));
    if (Image* badge = isNewCardImage.Get()) badge->GetGameObject()->SetActive(card->IsNew());
}
