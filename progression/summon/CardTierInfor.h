// The summon tiers: each tier has a chance per summon level and, inside it, groups of cards
// drawn by their own chances. A card's look in card views is the look of its tier.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector.h"

class Card;
class CardObject;
class GameObject;
class UnlockCondition;

// A group of cards inside a tier.
struct CardsFollowTier {
    // The pity target: the insurance counter forces this group when it stands at 1.
    bool haveSummonInsurance = false;
    // While locked the group's chance is 0; none is always open. Content outlives the scene.
    UnlockCondition* unlockCondition = nullptr;
    // Chance in percent inside the tier.
    float probability = 0;
    // The group's icon and name in the odds popup.
    std::string sprite;
    std::string localizedString;
    // How a card of this group shows in the summon result, the effect behind it and the sound
    // of its reveal.
    const CardObject* cardObjectTemplate = nullptr;
    const GameObject* vfx = nullptr;
    std::string sfx;
    std::vector<Card*> cards;

    bool Unlocked() const;
    // Every card may be drawn now (true for an empty group).
    bool AllReady() const;
    // Some card counts as summonable.
    bool AnySummonable() const;
};

class CardTierInfor {
public:
    // Listed in the odds popup.
    bool canShowProbability = true;
    std::string tierSprite;
    Color tierColor = Color::White();
    std::string tierLocalizedString;
    // The tier's chance in percent at each summon level.
    std::vector<float> probabilityPerLevels;
    // In draw order.
    std::vector<CardsFollowTier> cardsFollowTiers;

    // The chance at `level`; 0 for a level past the list (content is checked at load).
    float ProbabilityAt(int level) const;
    // Some insured group whose cards may all be drawn now.
    bool HasReadyInsuredGroup() const;
};
