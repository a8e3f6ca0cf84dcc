// A card's view in the summon result: the card, the reward widget shown in its place once the
// card is complete, and where the group's effect goes. `StatCardObject` is the stat card's view.
#pragma once

#include "core/base/CoreBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Card;
class RewardObject;

class CardObject : public CoreBehaviour {
public:
    Card* card = nullptr;
    Ref<RewardObject> rewardObject;
    // Parent of the group's effect.
    Ref<Transform> vfxsTransform;

    virtual void Init(Card* card);

protected:
    // The completed-card counter: the view of the copy that completed the card shows the card
    // (1), every later one the alternative reward that copy became (2). Returns the new state.
    static int32_t AdvanceMaxAmount(Card* card);
    // Shows the reward widget with the card's alternative reward when `show`.
    void ShowAlternativeReward(bool show);
};

class StatCardObject : public CardObject {
public:
    Ref<Image> iconImage;
    Ref<Image> isNewCardImage;
    Ref<Text> levelText;

    void Init(Card* card) override;
};
