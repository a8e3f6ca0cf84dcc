// The app store's seam: buy a product (the store's own sheet asks the player first), list the
// orders paid but not yet consumed, verify a receipt, and consume an order once its grant is
// made. Every answer arrives on the main thread in a later frame, never inside the call.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A product as the game shows it: the store's id, a title and a display price.
struct StoreProduct {
    std::string id;
    std::string title;
    std::string price;
};

struct StoreOrder {
    std::string orderId;
    std::string productId;
    // Signed by the store's services; only a receipt they verify is worth a grant.
    std::string receipt;
    // "paid" or "consumed".
    std::string state;
};

enum class PurchaseOutcome { Paid, Cancelled, Failed };

class IStore {
public:
    using PurchaseDone =
        std::function<void(PurchaseOutcome, const StoreOrder&, const std::string& error)>;
    using OrdersDone =
        std::function<void(bool ok, const std::vector<StoreOrder>&, const std::string& error)>;
    using VerifyDone = std::function<void(bool valid, const StoreOrder&, const std::string& error)>;
    // `ok` also when the order had been consumed already.
    using ConsumeDone = std::function<void(bool ok, const std::string& error)>;

    virtual ~IStore() = default;
    // Shows the store sheet; on Buy places the order, on Cancel answers Cancelled. Failed
    // (with a reason) when the store cannot be reached or refuses.
    virtual void Purchase(const StoreProduct& product, PurchaseDone done) = 0;
    virtual void ListPaidOrders(OrdersDone done) = 0;
    // Valid only for a receipt of an order of this device whose signature holds.
    virtual void Verify(const std::string& receipt, VerifyDone done) = 0;
    virtual void Consume(const std::string& orderId, ConsumeDone done) = 0;

    // The store of this run: the HttpStore to the services unless a test installed another.
    static IStore& Current();
    // Installs `store` (null: back to the HttpStore); the store lives until replaced.
    static void Install(std::unique_ptr<IStore> store);
};
