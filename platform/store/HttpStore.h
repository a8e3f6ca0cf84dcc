// The store of this build: the services process's test store ("/api/store/..."), at the run's
// services address (`--services-url`, `LANE_BATTLE_SERVICES_URL`), for this device's id.
#pragma once

#include <optional>
#include <string>

#include "platform/store/IStore.h"

class HttpStore : public IStore {
public:
    // The services address of the run (none: every call fails, "no store").
    HttpStore();
    explicit HttpStore(std::string baseUrl);

    void Purchase(const StoreProduct& product, PurchaseDone done) override;
    void ListPaidOrders(OrdersDone done) override;
    void Verify(const std::string& receipt, VerifyDone done) override;
    void Consume(const std::string& orderId, ConsumeDone done) override;

    const std::string& BaseUrl() const { return baseUrl_; }

private:
    // Places the order once the sheet said Buy.
    static void PlaceOrder(const std::string& baseUrl, const StoreProduct& product,
                           PurchaseDone done);
    std::string baseUrl_;
};
