// The test store: paid orders of the game's products with receipts this process signs (HMAC
// SHA-256 under a key made at the first start and kept in the database, never sent or logged),
// their verification, and consumption once granted.
#pragma once

#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "services/ServicesModule.h"

class ServicesStore;

class StoreModule : public ServicesModule {
public:
    std::string Name() const override { return "store"; }
    // POST /api/store/orders {productId, deviceId} -> {orderId, productId, receipt, state}
    // POST /api/store/verify {receipt, deviceId} -> {valid, orderId, productId, state}; 400
    //   for a bad signature, an unknown order, or an order of another product or device
    // POST /api/store/orders/{id}/consume {deviceId} -> {orderId, state}; 409 when consumed
    // GET /api/store/orders?deviceId=&state=paid -> {orders: [...]}
    // GET /__admin/store/orders, PUT /__admin/store/products/{id} {title, price, available}
    // The seed's "store": {"products": [{id, title, price}]} is the first catalogue.
    bool Register(ServicesServer& server, std::string* error) override;

    // The signed form of a receipt's fields, as the endpoints give it (for tests of forgery).
    static std::string EncodeReceipt(const nlohmann::json& fields, const std::string& key);
    // The fields of a receipt whose signature holds under `key`; nothing otherwise.
    static std::optional<nlohmann::json> DecodeReceipt(const std::string& receipt,
                                                       const std::string& key);

private:
    bool LoadOrMakeKey(ServicesStore& store, std::string* error);
    bool SeedProducts(ServicesServer& server, std::string* error);
    void RegisterOrders(ServicesServer& server);
    void RegisterAdmin(ServicesServer& server);

    ServicesServer* server_ = nullptr;
    // The signing key; read once at the start.
    std::string key_;
    // An order is consumed once even when two requests race.
    std::mutex consumeMutex_;
};
