// Everything the player owns, earns or pays with: the currencies, tickets, keys and cards.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class GameObject;
class Transform;
class Text;

class Item {
public:
    virtual ~Item() = default;

    std::string id;
    std::string nameLocalizedString;
    std::string iconSprite;
    const GameObject* itemDropTemplate = nullptr;

    // The base keeps the quantity in memory only; persistent kinds store it.
    virtual int64_t Quantity() const { return quantity_; }
    virtual void SetQuantity(int64_t value) { quantity_ = value; }
    // Grants `amount`. Icons fly from `startPos` (none: no icons) to `endPos` or the screen's
    // bar; `placement` tags the flow for the earn analytics ("" is not logged).
    virtual void Add(int64_t amount, Transform* startPos = nullptr, Transform* endPos = nullptr,
                     std::function<void()> iconMoveComplete = {},
                     const std::string& placement = "") {}
    // Charges `amount` without checking that it is held; callers compare Quantity first.
    virtual void Spend(int64_t amount, Text* quantityText = nullptr,
                       const std::string& placement = "") {}
    virtual void ResetQuantity(Text* quantityText = nullptr) { SetQuantity(0); }

    std::string OnQuantityChangeString() const { return "On" + id + "Change"; }

private:
    int64_t quantity_ = 0;
};

// Reward items that act when collected instead of adding a quantity.
class IInstantActivationItem {
public:
    virtual ~IInstantActivationItem() = default;
    virtual void ActivateInstantly(Transform* startPos, Transform* endPos,
                                   std::function<void()> iconMoveComplete,
                                   const std::string& placement) = 0;
};
