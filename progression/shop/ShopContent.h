// The shop's designer values from content/game/shop.json: the tab names, the free pack's and
// the paid packs' gems, the exchange's price, and the catalogue of paid products (store id,
// title, display price) the store sheet shows; the services' store seed lists the same ids.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/store/IStore.h"

struct ShopGemPackInfo {
    int32_t packId = 0;
    int32_t gem = 0;
};

struct ShopData {
    std::vector<std::string> tabs;
    int32_t freeGems = 20;
    std::vector<ShopGemPackInfo> gemPacks;
    int32_t exchangeGemAmount = 50;
    std::vector<StoreProduct> products;
};

class ShopContent {
public:
    static constexpr const char* kFile = "game/shop.json";

    // False (logged) when the file is unusable.
    static bool Load();
    static void Clear();
    static const ShopData& Data();
    static const StoreProduct* FindProduct(const std::string& id);
};
