// The currencies: items whose quantity lives in the key-value store under a fixed key.
#pragma once

#include <optional>
#include <string>

#include "engine/events/Action.h"

#include "progression/items/Item.h"

enum class ResourceType {
    Coin = 0,
    Gem = 1,
    BlueGem = 2,
    EnhancementPotion = 3,
    PurpleTicket = 4,
    EventNinjaScroll = 5,
    ScifiEventSerumTube = 6,
    SurvivalEventCoin = 7,
    SurvivalEventExp = 8,
};

const char* ResourceTypeName(ResourceType type);

// One earn or spend flow as the analytics receive it.
struct ResourceFlow {
    bool earned = true;
    ResourceType type = ResourceType::Coin;
    int64_t amount = 0;
    std::string placement;
};

class Resource : public Item {
public:
    std::string collectSfx;

    // Every flow sent to the earn and spend analytics, after both services had it: for a debug
    // overlay or a test to follow the economy.
    static Action<const ResourceFlow&>& onFlowLogged();

    void ResetQuantity(Text* quantityText = nullptr) override;

protected:
    // Refreshes `quantityText`, else the current screen's bar of this item.
    void RefreshQuantityText(Text* quantityText);
};

// A currency stored as the decimal text of a 64-bit value under its own key.
class StoredResource : public Resource {
public:
    int64_t Quantity() const override;
    void SetQuantity(int64_t value) override;
    void Add(int64_t amount, Transform* startPos = nullptr, Transform* endPos = nullptr,
             std::function<void()> iconMoveComplete = {},
             const std::string& placement = "") override;
    void Spend(int64_t amount, Text* quantityText = nullptr,
               const std::string& placement = "") override;

    virtual const char* StoreKey() const = 0;
    virtual ResourceType Type() const = 0;
    // The navigation button the icons fly to when the screen has no bar for this item.
    virtual std::optional<int> NavigationButtonIndex() const { return std::nullopt; }

protected:
    // After the quantity grew; the coin also advances its daily mission.
    virtual void OnGranted(int64_t amount) {}
};

class Coin : public StoredResource {
public:
    const char* StoreKey() const override { return "Coins"; }
    ResourceType Type() const override { return ResourceType::Coin; }
    std::optional<int> NavigationButtonIndex() const override { return 2; }

protected:
    void OnGranted(int64_t amount) override;
};

class Gem : public StoredResource {
public:
    const char* StoreKey() const override { return "Gems"; }
    ResourceType Type() const override { return ResourceType::Gem; }
    std::optional<int> NavigationButtonIndex() const override { return 2; }
};

class BlueGem : public StoredResource {
public:
    const char* StoreKey() const override { return "BlueGem"; }
    ResourceType Type() const override { return ResourceType::BlueGem; }
    std::optional<int> NavigationButtonIndex() const override { return 3; }
};

class EnhancementPotion : public StoredResource {
public:
    const char* StoreKey() const override { return "EnhancementPotion"; }
    ResourceType Type() const override { return ResourceType::EnhancementPotion; }
    std::optional<int> NavigationButtonIndex() const override { return 3; }
};

class PurpleTicket : public StoredResource {
public:
    const char* StoreKey() const override { return "PurpleTicket"; }
    ResourceType Type() const override { return ResourceType::PurpleTicket; }
    std::optional<int> NavigationButtonIndex() const override { return 4; }
};

class NinjaScroll : public StoredResource {
public:
    const char* StoreKey() const override { return "EventNinjaScroll"; }
    ResourceType Type() const override { return ResourceType::EventNinjaScroll; }
};

class SerumTube : public StoredResource {
public:
    const char* StoreKey() const override { return "ScifiEventSerumTube"; }
    ResourceType Type() const override { return ResourceType::ScifiEventSerumTube; }
};

class SurvivalEventCoin : public StoredResource {
public:
    const char* StoreKey() const override { return "SurvivalEventCoin"; }
    ResourceType Type() const override { return ResourceType::SurvivalEventCoin; }
};

// Only counts: no analytics, no icons, no floor at zero.
class SurvivalEventExp : public StoredResource {
public:
    const char* StoreKey() const override { return "SurvivalEventExp"; }
    ResourceType Type() const override { return ResourceType::SurvivalEventExp; }
    void Add(int64_t amount, Transform* startPos = nullptr, Transform* endPos = nullptr,
             std::function<void()> iconMoveComplete = {},
             const std::string& placement = "") override;
    void Spend(int64_t amount, Text* quantityText = nullptr,
               const std::string& placement = "") override;
};

// The support-card experience item; its Add and Spend do nothing.
class SupportCardExp : public Resource {};
