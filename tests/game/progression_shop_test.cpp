// The shop on a pinned clock with a store in memory: the free gems and their countdown, the
// paid packs' grants, the no-ads and x2 grants, the exchange price, and purchases that grant
// only for a verified receipt, once per order.
#include "battle/campaign/Timeline.h"
#include "battle/units/Ally.h"
#include "core/data/StoredValues.h"
#include "core/ui/UIController.h"
#include "engine/events/EventBus.h"
#include "engine/time/DeviceClock.h"
#include "flow_fixture.h"
#include "live/daily_mission/DailyMission.h"
#include "live/daily_mission/DailyMissionController.h"
#include "online/ads/AdsController.h"
#include "online/store/PurchaseController.h"
#include "platform/store/FakeStore.h"
#include "platform/store/StoreSheet.h"
#include "progression/shop/ExchangeGemsForCoinsPack.h"
#include "progression/shop/GemPackFree.h"
#include "progression/shop/GemPackIAP.h"
#include "progression/shop/NoAdsPack.h"
#include "progression/shop/ShopNavigationBar.h"
#include "progression/shop/ShopState.h"
#include "progression/shop/X2SpeedPack.h"

namespace {
// Claims, buys and exchanges in the shop and compares gems, coins and stored flags before and
// after. A fake store in memory is installed before the game boots, and the local clock is pinned,
// so neither orders nor dates change unless a test makes them. A purchase travels from the pack's
// button to the store, and PurchaseController then verifies the order's receipt, grants the pack,
// remembers the order id and leaves the order consumed. Some tests call a pack's grant method
// directly to check the amounts alone.
const DateTime kEvening(2026, 3, 1, 23, 59, 50);

class ShopTest : public FlowTest {
protected:
    // Borrowed: IStore owns the fake after Install, so the pointer is valid only until TearDown
    // installs null.
    FakeStore* store = nullptr;

    void SetUp() override {
        FlowTest::SetUp();
        DeviceClock::PinLocal(DateTime(2026, 3, 1, 12, 0, 0));
        auto fake = std::make_unique<FakeStore>();
        // Taken before the move, which leaves the local pointer empty.
        store = fake.get();
        IStore::Install(std::move(fake));
    }
    void TearDown() override {
        IStore::Install(nullptr);
        DeviceClock::Release();
        FlowTest::TearDown();
    }
    // Ads off by default: an ad claim is granted at once.
    void OpenShop(int tab, bool adsOff = true) {
        // Both values must be stored before Boot. Tab 0 means no tab is clicked and the shop stays
        // on the one it opens with.
        KeyValueStore::SetInt("Number_Of_Time_Play_Battle", 3);
        KeyValueStore::SetInt("Show_Ads", adsOff ? 1 : 0);
        Boot();
        ASSERT_TRUE(Click("NavButton4"));
        Frames(5);
        ASSERT_TRUE(Shop()->IsActiveAndEnabled());
        if (tab > 0) {
            ASSERT_TRUE(Click("ShopTab" + std::to_string(tab)));
            Frames(30);
        }
    }
    ShopState* Shop() const { return GameStateController::Instance()->shopState.Get(); }
    // Gives null both when no object has that name and when the object lacks a T, so callers check
    // before use.
    template <class T>
    T* Find(const std::string& name) const {
        GameObject* o = Input::FindUIObject(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    int64_t Gems() const { return Data()->gem->Quantity(); }
};

TEST_F(ShopTest, TheFreePackGivesOneFreeAndTwoAdClaimsThenCountsDownToMidnight) {
    OpenShop(1);
    auto* pack = Find<GemPackFree>("GemPackFree");
    ASSERT_NE(pack, nullptr);
    const int64_t gems = Gems();
    EXPECT_TRUE(pack->freeObject->ActiveSelf());
    ASSERT_TRUE(Click("FreeGemButton"));
    // Each claim, free or by ad, gives 20 gems, which makes 60 after all three.
    EXPECT_EQ(Gems(), gems + 20);
    EXPECT_TRUE(pack->adsObject->ActiveSelf());
    EXPECT_EQ(pack->numberAdsText->text, "2/2");
    ASSERT_TRUE(Click("FreeGemButton"));
    EXPECT_EQ(pack->numberAdsText->text, "1/2");
    ASSERT_TRUE(Click("FreeGemButton"));
    EXPECT_EQ(Gems(), gems + 60);
    EXPECT_TRUE(pack->counterTimeObject->ActiveSelf());
    EXPECT_FALSE(Pressable("FreeGemButton"));
    // Noon to midnight is 43200 seconds, and the countdown already stands one lower at 43199.
    EXPECT_EQ(pack->seconds, 12 * 3600 - 1) << "counting down from midnight, once a second";
    // Click succeeds although the button is not pressable, so only the unchanged gems show that
    // nothing was granted.
    ASSERT_TRUE(Click("FreeGemButton"));
    EXPECT_EQ(Gems(), gems + 60) << "nothing left today";
}

TEST_F(ShopTest, TheCountdownAcrossMidnightRefillsOnce) {
    // Replaces the noon of SetUp with a moment ten seconds before midnight.
    DeviceClock::PinLocal(kEvening);
    // Starts with every claim used up and the reset due at the coming midnight, so the pack opens
    // in its countdown.
    KeyValueStore::SetInt("Number_Of_Times_Received_Gem_Free", 0);
    KeyValueStore::SetInt("Number_Of_Times_Received_Gem_Ads", 0);
    StoredValues::SetDate("Gem_Free_Button_Time_Reset", DateTime(2026, 3, 2, 0, 0, 0));
    OpenShop(1);
    auto* pack = Find<GemPackFree>("GemPackFree");
    ASSERT_NE(pack, nullptr);
    EXPECT_TRUE(pack->counterTimeObject->ActiveSelf());
    int refills = 0;
    DateTime lastReset = GemPackFree::TimeReset();
    // Midnight comes at the tenth step; the ten steps after it would reveal a second refill.
    for (int second = 0; second < 20; ++second) {
        // The date and the frames advance together, a second each, so the countdown and the clock
        // agree.
        DeviceClock::Advance(1);
        RunSeconds(1);
        if (GemPackFree::TimeReset() != lastReset) {
            ++refills;
            lastReset = GemPackFree::TimeReset();
        }
    }
    EXPECT_EQ(refills, 1);
    EXPECT_EQ(GemPackFree::NumberOfTimesReceivedFree(), 1);
    EXPECT_EQ(lastReset, DateTime(2026, 3, 3, 0, 0, 0)) << "the next midnight, not this one";
    EXPECT_TRUE(pack->freeObject->ActiveSelf());
}

TEST_F(ShopTest, PaidPacksDoubleTheFirstTimeThenGiveOneAndAHalf) {
    OpenShop(1);
    auto* pack = Find<GemPackIAP>("GemPack0");
    ASSERT_NE(pack, nullptr);
    struct Case {
        int gem;
        int64_t first, second;
    };
    // The first purchase doubles and later ones give half as much again: 100 gives 200, then 150.
    // For 3 it is 6, then 4.5 rounded up to 5.
    for (Case c : {Case{100, 200, 150}, Case{3, 6, 5}}) {
        pack->gem = c.gem;
        // The count is reset so that each case begins as a first purchase; Init then shows the
        // pack in that state.
        pack->SetNumberOfTimesPurchase(0);
        pack->Init();
        EXPECT_FALSE(pack->bonusBar->ActiveSelf());
        int64_t before = Gems();
        pack->OnBuy();
        EXPECT_EQ(Gems() - before, c.first) << c.gem;
        EXPECT_TRUE(pack->bonusBar->ActiveSelf());
        before = Gems();
        pack->OnBuy();
        EXPECT_EQ(Gems() - before, c.second) << c.gem;
    }
}

TEST_F(ShopTest, TheNoAdsAndX2GrantsTurnAdsOffOrSpeedOnAndHideTheirPacks) {
    // Ads start switched on here, or the grant would have nothing to turn off.
    OpenShop(0, false);
    ASSERT_TRUE(Click("ShopTab2"));
    Frames(30);
    ASSERT_TRUE(Shop()->noAdsPack->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Shop()->noAdsPackDiscount->GetGameObject()->ActiveSelf());
    int emitted = 0;
    EventBus::StartListening("OnPurchaseNoAds", [&] { ++emitted; });
    const int64_t gems = Gems();
    Shop()->noAdsPack->OnPurchaseNoAds();
    EXPECT_FALSE(AdsController::Instance()->ShowAds());
    EXPECT_EQ(emitted, 1);
    EXPECT_EQ(Gems(), gems + 2000);
    EXPECT_FALSE(Shop()->noAdsPack->GetGameObject()->ActiveSelf());

    ASSERT_TRUE(Shop()->x2SpeedPack->GetGameObject()->ActiveSelf());
    Shop()->x2SpeedPack->OnPurchase();
    EXPECT_EQ(Data()->X2SpeedTime(), -2);
    // Measured from before both grants: 2000 from the first pack and 500 from this one.
    EXPECT_EQ(Gems(), gems + 2500);
    EXPECT_EQ(KeyValueStore::GetInt("Buy_X2_Speed_Pack", 0), 1);
    EXPECT_FALSE(Shop()->x2SpeedPack->GetGameObject()->ActiveSelf());
}

TEST_F(ShopTest, TheExchangePriceFollowsTheAge) {
    KeyValueStore::SetString("Gems", "100");
    OpenShop(2);
    auto* exchange = Shop()->exchangeGemsForCoinsPack.Get();
    ASSERT_NE(exchange, nullptr);
    // The expected coins are the price of the age's second ally, read from the game data rather
    // than written here as a number.
    auto priceAt = [&](int age) {
        return Data()->timelines[0]->ages[age]->allies[1]->price.CalculatedAmount();
    };
    EXPECT_EQ(exchange->coinAmount, priceAt(0));
    const int64_t coins = Data()->coin->Quantity();
    ASSERT_TRUE(Click("ExchangeButton"));
    EXPECT_EQ(Data()->coin->Quantity(), coins + priceAt(0));
    // One exchange costs 50 of the 100 gems.
    EXPECT_EQ(Gems(), 50);
    KeyValueStore::SetInt("Current_Age", 1);
    // The pack keeps the amount it worked out earlier, so Init is needed after the age changes.
    exchange->Init();
    EXPECT_EQ(exchange->coinAmount, priceAt(1));
    // If both ages had the same price, the check above would pass even with a stale amount.
    EXPECT_NE(priceAt(1), priceAt(0));
    Data()->gem->Spend(10);
    Frames(1);
    EXPECT_FALSE(Pressable("ExchangeButton")) << "40 gems are not enough";
    // The tutorial's exchange pays once.
    const int64_t before = Data()->coin->Quantity();
    exchange->OnExchangeTutorial();
    exchange->OnExchangeTutorial();
    EXPECT_EQ(Data()->coin->Quantity(), before + priceAt(1));
}

TEST_F(ShopTest, APackIsBoughtThroughTheSheetAndGrantedOncePerVerifiedOrder) {
    // With the sheet shown, a purchase waits for its buy or cancel button instead of finishing by
    // itself.
    store->showSheet = true;
    OpenShop(1);
    const int64_t gems = Gems();
    ASSERT_TRUE(Click("GemPackBuyButton0"));
    Frames(2);
    ASSERT_NE(StoreSheet::Open(), nullptr);
    ASSERT_TRUE(Click("StoreSheetBuyButton"));
    Frames(5);
    // A first purchase, so the pack's 100 gems are doubled.
    EXPECT_EQ(Gems(), gems + 200);
    EXPECT_EQ(Data()->NumberOfIAP(), 1);
    ASSERT_EQ(store->Orders().size(), 1u);
    // A copy, so the comparison below does not depend on what the store later does with its own
    // order.
    const StoreOrder order = store->Orders().begin()->second;
    EXPECT_EQ(order.state, "consumed");
    EXPECT_TRUE(PurchaseController::Granted(order.orderId));

    // Cancelled: nothing.
    ASSERT_TRUE(Click("GemPackBuyButton0"));
    Frames(2);
    ASSERT_TRUE(Click("StoreSheetCancelButton"));
    Frames(5);
    EXPECT_EQ(Gems(), gems + 200);

    // A replayed receipt (the order granted before) and a forged one grant nothing.
    store->Replay(order.orderId);
    StoreOrder forged = order;
    // A new id gets past the check for orders already granted, so only the receipt can give this
    // order away.
    forged.orderId = "fake_99";
    forged.receipt = "fake_99|gem_pack_0|1";
    store->listedOnly.push_back(forged);
    PurchaseController::Instance()->FinishPendingOrders();
    Frames(5);
    EXPECT_EQ(Gems(), gems + 200);
    EXPECT_EQ(store->Orders().at(order.orderId).state, "consumed") << "the replay is consumed";
    EXPECT_EQ(Data()->NumberOfIAP(), 1);
}

TEST_F(ShopTest, AStoreThatCannotBeReachedGrantsNothingAndSaysSo) {
    OpenShop(1);
    // Cut off only after the shop has opened, so it is the purchase itself that fails.
    store->reachable = false;
    const int64_t gems = Gems();
    const int notices = UIController::Instance()->NotificationCount();
    ASSERT_TRUE(Click("GemPackBuyButton1"));
    Frames(5);
    EXPECT_EQ(Gems(), gems);
    EXPECT_GT(UIController::Instance()->NotificationCount(), notices);
    EXPECT_EQ(UIController::Instance()->LastNotification().localizedString, "Store/Unavailable");
}

TEST_F(ShopTest, AnOrderPaidButNotConsumedIsGrantedOnceAtTheNextStart) {
    // Placed before Boot, as orders paid in an earlier run would be.
    store->AddPaidOrder("gem_pack_0");
    store->AddPaidOrder("no_ads_pack");
    KeyValueStore::SetInt("Number_Of_Time_Play_Battle", 3);
    // The shop is never opened here: the pending orders are granted by the start alone.
    Boot();
    Frames(10);
    // The save starts without gems: 200 come from the doubled first gem pack and 2000 from the
    // no-ads pack.
    EXPECT_EQ(Gems(), 200 + 2000);
    EXPECT_FALSE(AdsController::Instance()->ShowAds());
    for (const auto& [id, order] : store->Orders()) EXPECT_EQ(order.state, "consumed") << id;
    // A later start finds nothing left to grant.
    PurchaseController::Instance()->FinishPendingOrders();
    Frames(10);
    EXPECT_EQ(Gems(), 2200);
}
}  // namespace
