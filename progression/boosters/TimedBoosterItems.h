// Where booster time comes from: tickets the player owns and uses one at a time, and instant
// booster items that activate by themselves once their icon has flown to the booster's HUD
// icon. Their kinds differ only in where the icons fly.
#pragma once

#include <cstdint>
#include <string>

#include "progression/items/Resource.h"

class Transform;

class TimedBoosterTicket : public Resource {
public:
    // Seconds one ticket adds.
    int32_t boosterTime = 0;

    // Stored as decimal text under the ticket's id.
    int64_t Quantity() const override;
    void SetQuantity(int64_t value) override;
    void Add(int64_t amount, Transform* startPos = nullptr, Transform* endPos = nullptr,
             std::function<void()> iconMoveComplete = {},
             const std::string& placement = "") override;
    // No floor: the use button is off at 0.
    void Spend(int64_t amount, Text* quantityText = nullptr,
               const std::string& placement = "") override;
    // Where the ticket's icons fly: the booster button, or the booster's small icon.
    virtual Transform* GetEndPosition() const;

protected:
    // The small HUD icon of the booster, -1 for the button itself.
    virtual int IconIndex() const { return -1; }
};

class CoinGainedBoosterTicket : public TimedBoosterTicket {
protected:
    int IconIndex() const override { return 0; }
};
class DamageBoosterTicket : public TimedBoosterTicket {
protected:
    int IconIndex() const override { return 1; }
};
class FoodProductionBoosterTicket : public TimedBoosterTicket {
protected:
    int IconIndex() const override { return 2; }
};

class InstantTimedBoosterItem : public Resource, public IInstantActivationItem {
public:
    int32_t boosterTime = 0;

    // Granted and not yet folded into its booster.
    bool Opened() const;
    void SetOpened(bool value);
    // Any grant marks the item pending once, whatever the amount.
    void Add(int64_t amount, Transform* startPos = nullptr, Transform* endPos = nullptr,
             std::function<void()> iconMoveComplete = {},
             const std::string& placement = "") override;
    // Flies one icon to the booster and, when it lands, folds every pending item.
    void ActivateInstantly(Transform* startPos, Transform* endPos,
                           std::function<void()> iconMoveComplete,
                           const std::string& placement) override;
    virtual Transform* GetEndPosition() const;

protected:
    virtual int IconIndex() const { return -1; }
};

class InstantCoinGainedBooster : public InstantTimedBoosterItem {
protected:
    int IconIndex() const override { return 0; }
};
class InstantDamageBooster : public InstantTimedBoosterItem {
protected:
    int IconIndex() const override { return 1; }
};
class InstantFoodProductionBooster : public InstantTimedBoosterItem {
protected:
    int IconIndex() const override { return 2; }
};
class InstantX2EventPointsBooster : public InstantTimedBoosterItem {
public:
    Transform* GetEndPosition() const override;
};
