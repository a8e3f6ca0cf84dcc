/*
 * Takes a store order from payment to consumption: pay, verify the receipt, grant, record the
 * order id, consume. New purchases and paid orders left from an earlier run both go through
 * Finish, so an interrupted purchase is completed by the same steps. A flag admits one purchase at
 * a time, a set of ids keeps an order from being handled twice at once, and the stored list of
 * granted ids prevents a second grant after a restart. Store callbacks hold a reference and stop
 * if the controller is gone.
 */
#include "online/store/PurchaseController.h"

#include "core/data/DataController.h"
#include "core/data/StoredValues.h"
#include "core/ui/UIController.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"

namespace {
// Splits the stored list at commas and drops empty pieces: "a,,b" gives a and b. At the last piece
// the comma is taken to be the end of the text, which moves start past it and ends the loop.
std::vector<std::string> GrantedOrders() {
    std::vector<std::string> out;
    const std::string text = KeyValueStore::GetString(PurchaseController::kGrantedOrdersKey, "");
    size_t start = 0;
    while (start < text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        if (comma > start) out.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return out;
}

// Appends to the list that GrantedOrders splits, so the format relies on order ids that contain no
// comma.
void RecordGranted(const std::string& orderId) {
    std::string text = KeyValueStore::GetString(PurchaseController::kGrantedOrdersKey, "");
    if (!text.empty()) text += ",";
    KeyValueStore::SetString(PurchaseController::kGrantedOrdersKey, text + orderId);
}
}  // namespace

void PurchaseController::SetGrant(const std::string& productId, Grant grant) {
    grants_[productId] = std::move(grant);
}

void PurchaseController::SetProduct(const StoreProduct& product) {
    products_[product.id] = product;
}

const StoreProduct* PurchaseController::FindProduct(const std::string& productId) const {
    auto it = products_.find(productId);
    return it == products_.end() ? nullptr : &it->second;
}

bool PurchaseController::Granted(const std::string& orderId) {
    for (const std::string& id : GrantedOrders())
        if (id == orderId) return true;
    return false;
}

void PurchaseController::OnStarted() {
    CoreBehaviour::OnStarted();
    FinishPendingOrders();
}

void PurchaseController::Buy(const std::string& productId, Grant grantHere,
                             std::function<void(bool)> done) {
    // A call made while a purchase is running is dropped, and its done is not called.
    if (purchasing_) return;
    StoreProduct product;
    // A product not registered with SetProduct can still be bought; its id then stands in for the
    // title.
    if (const StoreProduct* known = FindProduct(productId))
        product = *known;
    else
        product.id = product.title = productId;
    purchasing_ = true;
    Ref<PurchaseController> self(this);
    IStore::Current().Purchase(
        product, [self, grantHere, done](PurchaseOutcome outcome, const StoreOrder& order,
                                         const std::string& error) {
            PurchaseController* live = self.Get();
            if (!live) return;
            if (outcome != PurchaseOutcome::Paid) {
                live->purchasing_ = false;
                // Only a failure is announced; any other unpaid outcome just reports false.
                if (outcome == PurchaseOutcome::Failed) live->ShowUnavailable(error);
                if (done) done(false);
                return;
            }
            live->Finish(order, grantHere, [self, done](bool granted) {
                // Held until Finish reports, so no other purchase starts during verification. It
                // is cleared before done runs, which lets done start the next one.
                if (PurchaseController* p = self.Get()) p->purchasing_ = false;
                if (done) done(granted);
            });
        });
}

void PurchaseController::FinishPendingOrders() {
    Ref<PurchaseController> self(this);
    IStore::Current().ListPaidOrders(
        [self](bool ok, const std::vector<StoreOrder>& orders, const std::string& error) {
            PurchaseController* live = self.Get();
            if (!live) return;
            if (!ok) {
                // Offline at start: the orders wait for the next start.
                Log::Info("store: the paid orders cannot be listed now: {}", error);
                return;
            }
            // No grant is passed along, so only those registered with SetGrant can serve these
            // orders. They have to be in place before the store's answers arrive.
            for (const StoreOrder& order : orders) live->Finish(order, {}, {});
        });
}

void PurchaseController::Finish(const StoreOrder& order, Grant grantHere,
                                std::function<void(bool)> done) {
    // The insert comes last, so an order without an id or receipt does not enter the set. A failed
    // insert means the order is already being handled, as when the start-up list and a purchase
    // bring the same one.
    if (order.orderId.empty() || order.receipt.empty() ||
        !finishing_.insert(order.orderId).second) {
        if (done) done(false);
        return;
    }
    Ref<PurchaseController> self(this);
    const std::string orderId = order.orderId;
    const std::string productId = order.productId;
    IStore::Current().Verify(
        order.receipt, [self, orderId, productId, grantHere, done](
                           bool valid, const StoreOrder& verified, const std::string& error) {
            PurchaseController* live = self.Get();
            if (!live) return;
            // Only the services' word counts, and only for the order this receipt was given with.
            if (!valid || verified.orderId != orderId || verified.productId != productId) {
                Log::Warning("store: order {} is not verified ({}); nothing is granted", orderId,
                             error.empty() ? "another order" : error);
                live->finishing_.erase(orderId);
                // The player is notified only when the error text contains "reach"; other refusals
                // go to the log alone.
                if (!valid && !error.empty() && error.find("reach") != std::string::npos)
                    live->ShowUnavailable(error);
                if (done) done(false);
                return;
            }
            const GrantResult result = live->GrantOnce(verified, grantHere);
            if (result == GrantResult::NoGrant) {
                // Kept paid, not consumed: a build that knows the product grants it later.
                live->finishing_.erase(orderId);
                if (done) done(false);
                return;
            }
            // The id stays in finishing_ until the store answers, but done does not wait for that.
            // If consuming fails, a later pass finds the order already granted and only tries to
            // consume it again.
            IStore::Current().Consume(orderId, [self, orderId](bool ok, const std::string& why) {
                if (!ok) Log::Warning("store: order {} is not consumed yet: {}", orderId, why);
                if (PurchaseController* p = self.Get()) p->finishing_.erase(orderId);
            });
            // An order granted earlier reports false here, since this pass gave nothing.
            if (done) done(result == GrantResult::Granted);
        });
}

PurchaseController::GrantResult PurchaseController::GrantOnce(const StoreOrder& verified,
                                                              const Grant& grantHere) {
    if (Granted(verified.orderId)) return GrantResult::AlreadyGranted;
    // A grant given by the caller comes before the one registered for the product.
    const Grant* grant = grantHere ? &grantHere : nullptr;
    if (!grant) {
        auto it = grants_.find(verified.productId);
        if (it != grants_.end() && it->second) grant = &it->second;
    }
    if (!grant) {
        Log::Error("store: no grant for product '{}' (order {})", verified.productId,
                   verified.orderId);
        return GrantResult::NoGrant;
    }
    // A grant that returns false leaves the order unrecorded and unconsumed, so it can be tried
    // again.
    if (!(*grant)()) return GrantResult::NoGrant;
    // Recorded before GrantOnce returns, and so before Finish consumes the order: the
    // failed-consume case depends on finding the id here.
    RecordGranted(verified.orderId);
    if (DataController* data = DataController::Instance())
        data->SetNumberOfIAP(data->NumberOfIAP() + 1);
    return GrantResult::Granted;
}

// The reason goes to the log; the player sees one fixed localized message.
void PurchaseController::ShowUnavailable(const std::string& reason) const {
    Log::Warning("store: {}", reason);
    if (UIController* ui = UIController::CachedInstance())
        ui->ShowNotificationBar(storeUnavailableLocalizedString);
}
