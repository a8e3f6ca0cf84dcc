// The summon result: the cards of one summon revealed one by one on real time; a tap closes it
// once the reveal has ended.
#pragma once

#include <vector>

#include "core/popups/BigPopup.h"
#include "engine/core/Routine.h"

class Card;
class CardObject;

class SummonedPopup : public BigPopup {
public:
    static constexpr float kCardInterval = 0.08f;
    static constexpr float kSfxDelay = 0.8f;
    static constexpr float kNewCardPause = 0.3f;
    static constexpr float kCloseDelay = 1.0f;

    Ref<Transform> itemsObjectTransform;
    // A tap closes the popup; set once the reveal has ended.
    bool isCanClosePopup = false;
    // In draw order.
    std::vector<Ref<CardObject>> cardObjects;

    // Adds the card's view, hidden, with its group's effect; a card of no group gets none.
    void AddCardObject(Card* card);
    // Shows the stat changes the cards brought and starts the reveal.
    void ShowCards();
    bool Revealing() const { return revealRoutine_.IsRunning(); }
    // Closes, then offers the card-information tutorials of the summon tutorials completed.
    void Close() override;

protected:
    void Tick() override;
    void OnDeactivated() override;

private:
    Routine Reveal();
    RoutineHandle revealRoutine_;
};
