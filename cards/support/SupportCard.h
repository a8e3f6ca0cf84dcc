// A support card: a battle-only perk picked from an offer. Card assets are shared content that
// lives for the whole run; the controller drives them through the operations below.
#pragma once

#include <string>
#include <vector>

class Unit;

class SupportCard {
public:
    virtual ~SupportCard() = default;

    // The card's name in the content; the game's code does not read it.
    std::string cardName;
    std::string iconSprite;
    std::string cardNameLocalizedString;
    std::string cardInforLocalizedString;
    // Cards that must all be picked in this battle before this one can be offered.
    std::vector<SupportCard*> prerequisiteCards;

    // True: a pick leaves the units that already exist alone.
    virtual bool OnlyAffectNewUnits() const { return false; }
    // Once per card and living unit; `allies` is the unit's own side.
    virtual void Init(Unit* targetUnit, const std::vector<Unit*>& allies,
                      const std::vector<Unit*>& enemies) {}
    // Once, when the card is picked.
    virtual void OnSupportCardPicked() {}
    // Every time the card is applied to a unit, after `Init` when that ran.
    virtual void OnInitializedForUnit(Unit* targetUnit) {}
    // A battle starts: what the card recorded about the last battle's units goes.
    virtual void ResetBeforeStartBattle() {}
};
