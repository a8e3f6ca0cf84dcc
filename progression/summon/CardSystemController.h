// The summoning: the tiers with their chances per summon level, the summon level that rises with
// every card summoned, the insurance counter that forces an insured group, and the draw itself.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/base/Singleton.h"

class Card;
class CardTierInfor;
class SummonedPopup;
struct CardsFollowTier;

class CardSystemController : public Singleton<CardSystemController> {
public:
    // In draw order; content outlives the scene.
    std::vector<CardTierInfor*> cardTierInfors;
    // Entry k is the number of summoned cards that summon level k takes.
    std::vector<int32_t> cardsRequiredPerSummonLevels;
    // Where the insurance counter starts and returns to.
    int32_t maxSummonInsuranceAmount = 10;

    // Cards summoned so far by every kind of summon ("Card_Amount").
    int32_t CardAmount() const;
    void SetCardAmount(int32_t value);
    // The insurance countdown ("Summon_Insurance_Amount", from `maxSummonInsuranceAmount`).
    int32_t SummonInsuranceAmount() const;
    void SetSummonInsuranceAmount(int32_t value);
    // The last level whose cards (together with the earlier levels') have been summoned.
    int32_t SummonLevel() const;

    // The first tier, and the first group in tier and group order, that holds the card.
    CardTierInfor* GetCardTierInfor(const Card* card) const;
    const CardsFollowTier* GetCardsFollowTier(const Card* card) const;

    // `count` draws at the current summon level into the open result popup (none: the cards
    // are granted without views); returns how many yielded a card.
    int SummonCards(int count, SummonedPopup* popup);
    // Some group of some tier could yield a card now: a paid summon would not come back empty.
    bool AnyGroupReady() const;
    // Grants one summoned card: the copy, the summon count and the card's view in the popup.
    void GrantSummoned(Card* card, SummonedPopup* popup);
    // After a card of `group` was summoned: the counter counts down while the tier (or, for the
    // free summon, the group) has a ready insured group, and starts again only with an insured
    // card.
    void UpdateInsurance(bool insuredCard);

    // The source of the draws' rolls, uniform over [0, 100); tests force the values.
    static std::function<float()>& RollSource();
    static float Roll();

private:
    // One draw inside a chosen tier; false when no group yields a card.
    bool DrawFromTier(const CardTierInfor& tier, bool forceLastGroup, SummonedPopup* popup);
    void TakeFromGroup(const CardTierInfor& tier, const CardsFollowTier& group,
                       SummonedPopup* popup);
};
