/*
 * Plays the store's server and its sheet in one object for tests. Purchases add orders to a map,
 * and listing, verifying and consuming all work on that map. Each call counts itself at once, but
 * its answer is posted to the main-thread queue and reads `reachable` there, so a test can change
 * the flag in between. The posted work holds `this`, so the store must outlive the queue.
 */
#include "platform/store/FakeStore.h"

#include <functional>

#include "engine/core/MainThreadQueue.h"
#include "platform/store/StoreSheet.h"

namespace {
const char* kUnreachable = "the store cannot be reached";
}

// The first order, for a product "gems", gets the receipt "fake_1|gems|" followed by a hash. Equal
// inputs give an equal receipt, which lets Verify recompute it.
std::string FakeStore::Sign(const std::string& orderId, const std::string& productId) const {
    return orderId + "|" + productId + "|" +
           std::to_string(std::hash<std::string>{}(secret_ + orderId + productId));
}

StoreOrder FakeStore::AddPaidOrder(const std::string& productId) {
    StoreOrder order;
    order.orderId = "fake_" + std::to_string(next_++);
    order.productId = productId;
    order.receipt = Sign(order.orderId, productId);
    order.state = "paid";
    orders_[order.orderId] = order;
    return order;
}

void FakeStore::Replay(const std::string& orderId) {
    auto it = orders_.find(orderId);
    if (it != orders_.end()) it->second.state = "paid";
}

void FakeStore::Purchase(const StoreProduct& product, PurchaseDone done) {
    ++purchases;
    auto answer = [this, id = product.id, done](bool yes) {
        MainThreadQueue::Post([this, id, done, yes] {
            // Tested before `reachable`, so a cancelled purchase answers Cancelled even when the
            // store is unreachable.
            if (!yes) return done(PurchaseOutcome::Cancelled, {}, "");
            if (!reachable) return done(PurchaseOutcome::Failed, {}, kUnreachable);
            done(PurchaseOutcome::Paid, AddPaidOrder(id), "");
        });
    };
    if (showSheet)
        StoreSheet::Show(product, answer);
    else
        answer(buy);
}

void FakeStore::ListPaidOrders(OrdersDone done) {
    MainThreadQueue::Post([this, done] {
        if (!reachable) return done(false, {}, kUnreachable);
        std::vector<StoreOrder> paid;
        for (const auto& [id, order] : orders_)
            if (order.state == "paid") paid.push_back(order);
        // These orders are listed but not added to `orders_`, so Verify and Consume do not find
        // them there.
        paid.insert(paid.end(), listedOnly.begin(), listedOnly.end());
        done(true, paid, "");
    });
}

void FakeStore::Verify(const std::string& receipt, VerifyDone done) {
    ++verifications;
    MainThreadQueue::Post([this, receipt, done] {
        if (!reachable) return done(false, {}, kUnreachable);
        for (const auto& [id, order] : orders_)
            if (order.receipt == receipt && Sign(order.orderId, order.productId) == receipt)
                return done(true, order, "");
        done(false, {}, "bad signature");
    });
}

void FakeStore::Consume(const std::string& orderId, ConsumeDone done) {
    ++consumptions;
    MainThreadQueue::Post([this, orderId, done] {
        if (!reachable) return done(false, kUnreachable);
        auto it = orders_.find(orderId);
        if (it == orders_.end()) return done(false, "unknown order");
        // Consuming an order a second time also answers ok.
        it->second.state = "consumed";
        done(true, "");
    });
}
