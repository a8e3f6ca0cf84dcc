// Paid packs: a press opens the store's sheet, the order it places is verified by the store's
// services, and only then is the product granted, once per order (the order ids granted are
// stored with the grants); the order is consumed after its grant. At start-up, orders paid but
// not consumed (a run that ended between payment and consumption) are finished the same way.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/base/Singleton.h"
#include "platform/store/IStore.h"

class PurchaseController : public Singleton<PurchaseController> {
public:
    static constexpr const char* kGrantedOrdersKey = "Store_Granted_Orders";
    // Shown when the store cannot be reached or refuses a purchase.
    std::string storeUnavailableLocalizedString = "Store/Unavailable";

    // Grants the product; false when it cannot now (its offer is gone): the order stays paid
    // and is finished at a later start.
    using Grant = std::function<bool()>;

    // What a product grants; a later call for the same product replaces the earlier one.
    void SetGrant(const std::string& productId, Grant grant);
    // The catalogue the sheet shows (title and display price by product id).
    void SetProduct(const StoreProduct& product);
    const StoreProduct* FindProduct(const std::string& productId) const;

    // Buys `productId`; `grantHere` (when given) grants instead of the product's own grant, for
    // a purchase made from another offer of the same product. `done(true)` once granted. A
    // press while another purchase runs is ignored.
    void Buy(const std::string& productId, Grant grantHere = {},
             std::function<void(bool granted)> done = {});
    bool Purchasing() const { return purchasing_; }

    // Lists the paid orders not yet consumed and finishes each. Run once at start.
    void FinishPendingOrders();

    // Whether the order has been granted (on this save).
    static bool Granted(const std::string& orderId);

protected:
    void OnStarted() override;

private:
    // Verifies the receipt, grants once, then consumes.
    void Finish(const StoreOrder& order, Grant grantHere, std::function<void(bool)> done);
    enum class GrantResult { Granted, AlreadyGranted, NoGrant };
    GrantResult GrantOnce(const StoreOrder& verified, const Grant& grantHere);
    void ShowUnavailable(const std::string& reason) const;

    std::map<std::string, Grant> grants_;
    std::map<std::string, StoreProduct> products_;
    // Orders being finished now, so that the start-up pass and a purchase never both grant.
    std::set<std::string> finishing_;
    bool purchasing_ = false;
};
