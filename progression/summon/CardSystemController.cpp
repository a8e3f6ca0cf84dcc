/*
 * Turns a requested number of draws into granted cards. SummonCards fixes the summon level, rolls
 * a tier, and DrawFromTier rolls a group inside it, after which TakeFromGroup picks a card and
 * GrantSummoned hands it out. The summon count and the insurance counter live in the key-value
 * store, not in the object, so each grant changes what the next read of SummonLevel or
 * SummonInsuranceAmount returns. The tier list and thresholds must be filled in before a draw.
 */
#include "progression/summon/CardSystemController.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "progression/cards/Card.h"
#include "progression/summon/CardTierInfor.h"
#include "progression/summon/SummonedPopup.h"

namespace {
// The count and the counter are saved under these keys; under a changed key the reads would fall
// back to their defaults.
constexpr const char* kCardAmount = "Card_Amount";
constexpr const char* kInsurance = "Summon_Insurance_Amount";
constexpr int kRollSteps = 1 << 24;
}  // namespace

int32_t CardSystemController::CardAmount() const {
    return KeyValueStore::GetInt(kCardAmount, 0);
}
void CardSystemController::SetCardAmount(int32_t value) {
    KeyValueStore::SetInt(kCardAmount, value);
}
int32_t CardSystemController::SummonInsuranceAmount() const {
    return KeyValueStore::GetInt(kInsurance, maxSummonInsuranceAmount);
}
void CardSystemController::SetSummonInsuranceAmount(int32_t value) {
    KeyValueStore::SetInt(kInsurance, value);
}

// Takes each level's cost off the running count and keeps the last level that was fully paid. With
// costs {0, 10, 20}, 25 cards leave 25, 15, -5 and give level 1; 30 cards leave exactly 0 at the
// end and give level 2. There is no early exit, so the entries after the first must be positive
// for the remainder to keep falling.
int32_t CardSystemController::SummonLevel() const {
    int64_t left = CardAmount();
    int32_t level = 0;
    for (size_t i = 0; i < cardsRequiredPerSummonLevels.size(); ++i) {
        left -= cardsRequiredPerSummonLevels[i];
        if (left >= 0) level = static_cast<int32_t>(i);
    }
    return level;
}

CardTierInfor* CardSystemController::GetCardTierInfor(const Card* card) const {
    for (CardTierInfor* tier : cardTierInfors)
        for (const CardsFollowTier& group : tier->cardsFollowTiers)
            if (std::find(group.cards.begin(), group.cards.end(), card) != group.cards.end())
                return tier;
    return nullptr;
}

// The pointer leads into the tier's own vector, so it holds only while that vector is unchanged.
// Null when no group lists the card.
const CardsFollowTier* CardSystemController::GetCardsFollowTier(const Card* card) const {
    for (const CardTierInfor* tier : cardTierInfors)
        for (const CardsFollowTier& group : tier->cardsFollowTiers)
            if (std::find(group.cards.begin(), group.cards.end(), card) != group.cards.end())
                return &group;
    return nullptr;
}

// An empty function means the built-in random source; assigning through the reference replaces the
// source for every later roll.
std::function<float()>& CardSystemController::RollSource() {
    static std::function<float()> source;
    return source;
}

float CardSystemController::Roll() {
    if (const auto& source = RollSource()) return source();
    // A roll of exactly 100 would pass every tier of a 100 % total: the top end is left out.
    return static_cast<float>(Random::Range(0, kRollSteps)) * 100.0f /
           static_cast<float>(kRollSteps);
}

int CardSystemController::SummonCards(int count, SummonedPopup* popup) {
    // One level for the whole summon, even when its cards raise it.
    const int32_t level = SummonLevel();
    int drawn = 0;
    for (int i = 0; i < count; ++i) {
        // Chances are laid end to end: with tiers of 70, 25 and 5, a roll of 80 misses the first,
        // becomes 10 and lands in the second. If the chosen tier yields nothing, the subtraction
        // makes r negative, so the next tier with a positive chance is tried at once; earlier
        // tiers are not revisited.
        float r = Roll();
        for (const CardTierInfor* tier : cardTierInfors) {
            const float p = tier->ProbabilityAt(level);
            if (p <= 0) continue;
            // The last group is forced only while every earlier draw of this summon yielded.
            if (r < p && DrawFromTier(*tier, drawn == i, popup)) {
                ++drawn;
                break;
            }
            r -= p;
        }
    }
    return drawn;
}

bool CardSystemController::DrawFromTier(const CardTierInfor& tier, bool forceLastGroup,
                                        SummonedPopup* popup) {
    const auto& groups = tier.cardsFollowTiers;
    const bool insuranceDue = SummonInsuranceAmount() == 1;
    // At 1 the tier's ready insured group is taken before any other group can win its roll.
    if (insuranceDue)
        for (const CardsFollowTier& group : groups)
            if (group.haveSummonInsurance && group.AllReady() && group.AnySummonable()) {
                TakeFromGroup(tier, group, popup);
                return true;
            }
    float r2 = Roll();
    for (size_t g = 0; g < groups.size(); ++g) {
        const CardsFollowTier& group = groups[g];
        const bool allReady = group.AllReady();
        float w = group.Unlocked() ? group.probability : 0;
        if (allReady && ((group.haveSummonInsurance && insuranceDue) ||
                         (g + 1 == groups.size() && forceLastGroup)))
            w = 100;
        // A group that cannot yield keeps no weight, even when it was just forced to 100. Since r2
        // never falls below 0, weight 0 cannot win, while 100 always does.
        if (!allReady || !group.AnySummonable()) w = 0;
        if (r2 < w) {
            TakeFromGroup(tier, group, popup);
            return true;
        }
        r2 -= w;
    }
    return false;
}

void CardSystemController::TakeFromGroup(const CardTierInfor& tier, const CardsFollowTier& group,
                                         SummonedPopup* popup) {
    std::vector<Card*> ready;
    for (Card* card : group.cards)
        if (card && card->SummonCondition()) ready.push_back(card);
    // DrawFromTier calls this only for groups that are fully ready and not empty, so the pick is
    // normally among all cards of the group, with equal chances.
    if (ready.empty()) return;
    Card* card = ready[static_cast<size_t>(Random::Range(0, static_cast<int>(ready.size())))];
    GrantSummoned(card, popup);
    if (tier.HasReadyInsuredGroup()) UpdateInsurance(group.haveSummonInsurance);
}

void CardSystemController::GrantSummoned(Card* card, SummonedPopup* popup) {
    card->Add(1, nullptr, nullptr, {}, "");
    SetCardAmount(CardAmount() + 1);
    if (popup) popup->AddCardObject(card);
}

// The counter stops at 1 and waits there until an insured card comes. From 10, nine uninsured
// cards bring it to 1, and the next draw that lands in a tier with a ready insured group is
// forced.
void CardSystemController::UpdateInsurance(bool insuredCard) {
    if (insuredCard)
        SetSummonInsuranceAmount(maxSummonInsuranceAmount);
    else
        SetSummonInsuranceAmount(std::max(1, SummonInsuranceAmount() - 1));
}

bool CardSystemController::AnyGroupReady() const {
    for (const CardTierInfor* tier : cardTierInfors)
        for (const CardsFollowTier& group : tier->cardsFollowTiers)
            if (!group.cards.empty() && group.AllReady() && group.AnySummonable()) return true;
    return false;
}
