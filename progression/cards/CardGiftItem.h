// A card gift: a reward that, once collected, runs a summon of its own (`cardGiftAmount` draws
// into one result popup) after its icon has flown to the cards button.
#pragma once

#include <cstdint>

#include "progression/items/Resource.h"

class CardGiftItem : public Resource, public IInstantActivationItem {
public:
    int32_t cardGiftAmount = 1;

    // Flies the gift to the cards button and summons when it lands (at once without a start).
    void ActivateInstantly(Transform* startPos, Transform* endPos,
                           std::function<void()> iconMoveComplete,
                           const std::string& placement) override;
    // A gift granted as an amount acts the same: its summons (all the gifts' draws in one
    // popup) follow the landing of its icon, instead of the gifts being lost.
    void Add(int64_t amount, Transform* startPos = nullptr, Transform* endPos = nullptr,
             std::function<void()> iconMoveComplete = {},
             const std::string& placement = "") override;
    // The gift's summon: the summon draw `cardGiftAmount` times into a fresh result popup.
    void SummonCardsWithCurrentLogic() const;
    void SummonCards() const { SummonCardsWithCurrentLogic(); }

private:
    void Deliver(int64_t gifts, Transform* startPos, std::function<void()> iconMoveComplete) const;
    void Summon(int64_t gifts) const;
};
