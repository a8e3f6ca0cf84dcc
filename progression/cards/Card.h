// The collectible cards: an item with a tier look, an owned flag, a level, summon rules and the
// reward a copy becomes once the card takes no more copies. Stat cards and skill cards derive
// from it and keep these properties in the store; the base keeps them in memory.
#pragma once

#include <cstdint>
#include <string>

#include "core/data/ItemStack.h"
#include "engine/math/Vector.h"
#include "progression/items/Item.h"

class Card : public Item {
public:
    // May come from the free summon.
    bool isFree = false;
    // Counts in the paid, ad and free summon draws.
    bool isSummonableItem = false;
    std::string tierLocalizedString;
    std::string tierSprite;
    Color tierColor = Color::White();
    // What a copy becomes once `CanSummonMore` is false.
    ItemStack alternativeReward;

    virtual bool Opened() const { return opened_; }
    virtual void SetOpened(bool value) { opened_ = value; }
    // Counted from 0; views show Level + 1.
    virtual int32_t Level() const { return level_; }
    virtual void SetLevel(int32_t value) { level_ = value; }
    // The card may be drawn now.
    virtual bool SummonCondition() const { return false; }
    // Another copy still counts; otherwise it turns into `alternativeReward`.
    virtual bool CanSummonMore() const { return false; }
    virtual bool IsNew() const { return isNew_; }
    virtual void SetIsNew(bool value) { isNew_ = value; }
    // How a completed card shows in summon results: 0, then 1, then 2.
    virtual int32_t MaxAmount() const { return maxAmount_; }
    virtual void SetMaxAmount(int32_t value) { maxAmount_ = value; }

private:
    bool opened_ = false;
    int32_t level_ = 0;
    bool isNew_ = false;
    int32_t maxAmount_ = 0;
};
