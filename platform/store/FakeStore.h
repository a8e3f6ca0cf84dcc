// A store in memory for unit tests: the sheet is answered by a setting (or shown, to press its
// buttons), orders get receipts signed with a secret of this instance, and the store can be
// made unreachable. Answers arrive in a later frame, as the real store's do.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/store/IStore.h"

class FakeStore : public IStore {
public:
    // Answer of the sheet when it is not shown.
    bool buy = true;
    // Shows the real sheet instead of answering it.
    bool showSheet = false;
    // Every call fails as with no network.
    bool reachable = true;
    // Orders listed as paid without being this store's (a replayed or forged receipt).
    std::vector<StoreOrder> listedOnly;
    // Calls received, for tests to count.
    int purchases = 0, verifications = 0, consumptions = 0;

    void Purchase(const StoreProduct& product, PurchaseDone done) override;
    void ListPaidOrders(OrdersDone done) override;
    void Verify(const std::string& receipt, VerifyDone done) override;
    void Consume(const std::string& orderId, ConsumeDone done) override;

    // An order paid outside any purchase call (a purchase whose answer was lost).
    StoreOrder AddPaidOrder(const std::string& productId);
    // Lists a consumed order as paid again, as a replay would.
    void Replay(const std::string& orderId);
    const std::map<std::string, StoreOrder>& Orders() const { return orders_; }

private:
    std::string Sign(const std::string& orderId, const std::string& productId) const;
    std::map<std::string, StoreOrder> orders_;
    std::string secret_ = "fake-store";
    int next_ = 1;
};
