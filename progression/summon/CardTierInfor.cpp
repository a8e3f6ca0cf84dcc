/*
 * Answers the questions a draw asks of its tiers and groups: whether a group is open, whether its
 * cards are ready, and what chance a tier has at a level.
 */
#include "progression/summon/CardTierInfor.h"

#include "core/unlock/UnlockCondition.h"
#include "progression/cards/Card.h"

bool CardsFollowTier::Unlocked() const {
    return !unlockCondition || unlockCondition->Unlocked();
}

// One null or unready card blocks the whole group, so a group is drawn from completely or not at
// all.
bool CardsFollowTier::AllReady() const {
    for (const Card* card : cards)
        if (!card || !card->SummonCondition()) return false;
    return true;
}

bool CardsFollowTier::AnySummonable() const {
    for (const Card* card : cards)
        if (card && card->isSummonableItem) return true;
    return false;
}

float CardTierInfor::ProbabilityAt(int level) const {
    if (level < 0 || static_cast<size_t>(level) >= probabilityPerLevels.size()) return 0;
    return probabilityPerLevels[static_cast<size_t>(level)];
}

bool CardTierInfor::HasReadyInsuredGroup() const {
    for (const CardsFollowTier& group : cardsFollowTiers)
        if (group.haveSummonInsurance && group.AllReady()) return true;
    return false;
}
