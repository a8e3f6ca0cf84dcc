/*
 * Reads the shop's content file into one shared ShopData and hands it out by const reference.
 * Entries of the wrong kind are skipped and absent fields take defaults, but a shop without tabs
 * fails the load.
 */
#include "progression/shop/ShopContent.h"

#include "engine/content/Content.h"
#include "engine/log/Log.h"

namespace {
ShopData& D() {
    // Built on first use, so it does not depend on the order in which other globals are set up.
    static ShopData data;
    return data;
}
}  // namespace

bool ShopContent::Load() {
    // The lists below are appended to, so a second load without this would double them.
    Clear();
    auto json = Content::ReadJson(kFile);
    if (!json || !json->is_object()) {
        Log::Error("content/{} must be an object", kFile);
        return false;
    }
    ShopData& d = D();
    for (const auto& t : json->value("tabs", nlohmann::json::array()))
        if (t.is_string()) d.tabs.push_back(t.get<std::string>());
    d.freeGems = json->value("freeGems", 20);
    d.exchangeGemAmount = json->value("exchangeGemAmount", 50);
    for (const auto& p : json->value("gemPacks", nlohmann::json::array())) {
        if (!p.is_object()) continue;
        d.gemPacks.push_back({p.value("packId", 0), p.value("gem", 0)});
    }
    for (const auto& p : json->value("products", nlohmann::json::array())) {
        if (!p.is_object() || !p.contains("id")) continue;
        d.products.push_back({p.value("id", ""), p.value("title", ""), p.value("price", "")});
    }
    if (d.tabs.empty()) {
        Log::Error("content/{}: the shop needs its tabs", kFile);
        return false;
    }
    return true;
}

void ShopContent::Clear() {
    D() = ShopData{};
}

const ShopData& ShopContent::Data() {
    return D();
}

// The pointer leads into the stored list, so do not keep it across Load or Clear.
const StoreProduct* ShopContent::FindProduct(const std::string& id) {
    for (const StoreProduct& p : D().products)
        if (p.id == id) return &p;
    return nullptr;
}
