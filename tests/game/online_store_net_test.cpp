// Purchases against the services' test store on an ephemeral port: the sheet's Buy, the
// order verified, granted once and consumed; a replayed, forged or other device's receipt
// grants nothing; with the services down nothing is granted and the player is told; an order
// paid by a run that ended before consuming it is granted once by the next start.
#include <filesystem>
#include <fstream>

#include "core/ui/UIController.h"
#include "engine/core/Scene.h"
#include "engine/net/HttpClient.h"
#include "flow_fixture.h"
#include "online/store/PurchaseController.h"
#include "platform/attribution/Attribution.h"
#include "platform/device/DeviceInfo.h"
#include "platform/store/HttpStore.h"
#include "platform/store/StoreSheet.h"
#include "services/ServicesLog.h"
#include "services/ServicesModules.h"
#include "services/ServicesServer.h"
#include "services/store/StoreModule.h"

namespace {
using nlohmann::json;

// Runs the services in the test's own process and points the game's store at them over HTTP. A
// purchase can so be checked from both ends: the gems in the player's data and the order's row in
// the server's table.
class StorePurchaseTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // Swallows the server's log lines; TearDown puts the default sink back.
        ServicesLog::SetSink([](ServicesLog::Level, std::string_view) {});
        ServicesSettings settings;
        // Built from the source directory, so the test doesn't depend on where it is started.
        settings.seedPath =
            (std::filesystem::path(LANE_SOURCE_DIR) / "content/services/seed.json").string();
        server = std::make_unique<ServicesServer>(settings);
        AddDefaultServicesModules(*server);
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
        // Has to follow Start, since the port in the base URL is only known once the server
        // listens, and to come before Boot, which each test calls later.
        IStore::Install(std::make_unique<HttpStore>(server->BaseUrl()));
    }
    void TearDown() override {
        // The order matters: first no new store calls, then no HTTP work in flight, and only then
        // the server goes. TearDown also runs after a SetUp that failed early, hence the null
        // check.
        IStore::Install(nullptr);
        HttpClient::Shutdown();
        if (server) server->Stop();
        ServicesLog::SetSink(nullptr);
        FlowTest::TearDown();
    }
    // Frames until `done` holds or the network had its time.
    template <class F>
    bool FramesUntil(F done, double limit = 5) {
        // The limit counts game time, not wall time: each round may also wait up to 0.05 s for the
        // network before its frame. The condition is tested before each frame and once more after
        // the last, so a result that arrives in the final frame still counts.
        for (double t = 0; t < limit; t += kFrame) {
            if (done()) return true;
            HttpClient::WaitIdleForTests(0.05);
            Frames(1);
        }
        return done();
    }
    void OpenGems(bool homeLoadedAgain = false) {
        // Written before Boot so that the value is already there when the game starts.
        KeyValueStore::SetInt("Number_Of_Time_Play_Battle", 3);
        Boot();
        // The end of every battle loads the home scene again, over the one it leaves.
        if (homeLoadedAgain) {
            ASSERT_TRUE(SceneManager::LoadScene("Game"));
            // The controller is looked up again in each frame, because the load may leave none for
            // a while or put another in its place.
            for (int i = 0; i < 30; ++i) {
                if (PopupController* popups = PopupController::Instance())
                    popups->isShowNewVersionPopup = true;
                Frames(1);
            }
            CloseRatingPrompt();
            SettleLoginCalendars();
        }
        ASSERT_TRUE(Click("NavButton4"));
        Frames(5);
        ASSERT_TRUE(Click("ShopTab1"));
        Frames(30);
    }
    // A failed query reads as an empty array, so callers check the size, or know that an order
    // exists, before they index it.
    json AdminOrders() {
        auto rows = server->Store().Query("SELECT order_id, state, device_id FROM store_orders");
        json out = json::array();
        for (const StoreRow& r : rows.value_or(std::vector<StoreRow>{}))
            out.push_back({{"orderId", r.Text("order_id")},
                           {"state", r.Text("state")},
                           {"device", r.Text("device_id")}});
        return out;
    }
    // Posts straight to the server, past the game's store, which leaves a paid order the game
    // hasn't heard of. Returns its receipt, or "" when the request fails or the status isn't 200.
    std::string PaidOrder(const std::string& product, const std::string& device) {
        httplib::Client c("127.0.0.1", server->Port());
        auto r =
            c.Post("/api/store/orders", json{{"productId", product}, {"deviceId", device}}.dump(),
                   "application/json");
        return r && r->status == 200 ? json::parse(r->body).value("receipt", "") : "";
    }
    int64_t Gems() const { return Data()->gem->Quantity(); }
    std::unique_ptr<ServicesServer> server;
};

TEST_F(StorePurchaseTest, PackZeroIsBoughtGrantedOnceAndConsumed) {
    OpenGems();
    const int64_t gems = Gems();
    ASSERT_TRUE(Click("GemPackBuyButton0"));
    ASSERT_TRUE(FramesUntil([] { return StoreSheet::Open() != nullptr; }));
    ASSERT_TRUE(Click("StoreSheetBuyButton"));
    ASSERT_TRUE(FramesUntil([&] { return Gems() == gems + 200; }));
    // Consuming is a step of its own after the grant, so it is awaited separately. The size is
    // compared first, which keeps orders[0] from being read on an empty array.
    ASSERT_TRUE(FramesUntil([&] {
        json orders = AdminOrders();
        return orders.size() == 1 && orders[0]["state"] == "consumed";
    }));
    EXPECT_EQ(AdminOrders()[0]["device"], DeviceInfo::DeviceUniqueIdentifier());
    // The same order again (its receipt replayed) grants nothing.
    PurchaseController::Instance()->FinishPendingOrders();
    // Leaves a wrong second grant time to show up before the balance is compared.
    Frames(30);
    EXPECT_EQ(Gems(), gems + 200);
    EXPECT_EQ(Data()->NumberOfIAP(), 1);
}

TEST_F(StorePurchaseTest, APackBoughtAfterTheHomeSceneWasLoadedAgainIsGrantedAtOnce) {
    OpenGems(true);
    const int64_t gems = Gems();
    ASSERT_TRUE(Click("GemPackBuyButton0"));
    ASSERT_TRUE(FramesUntil([] { return StoreSheet::Open() != nullptr; }));
    ASSERT_TRUE(Click("StoreSheetBuyButton"));
    // Waits for exactly 200 more: if the reload had left two receivers that each granted the pack,
    // the balance would settle at 400 more and the check would fail.
    ASSERT_TRUE(FramesUntil([&] { return Gems() == gems + 200; }));
    ASSERT_TRUE(FramesUntil([&] {
        json orders = AdminOrders();
        return orders.size() == 1 && orders[0]["state"] == "consumed";
    }));
}

TEST_F(StorePurchaseTest, AVerifiedGemPackIsReportedToAttributionOnceAndACancelNever) {
    OpenGems();
    // Lists the tokens of the events still queued for sending, in queue order; bodies of other
    // kinds are skipped.
    auto tokens = [] {
        std::vector<std::string> out;
        for (const std::string& body : Attribution::PendingBodies()) {
            json j = json::parse(body);
            if (j.value("kind", "") == "event") out.push_back(j.value("eventToken", ""));
        }
        return out;
    };
    // Starting the game may have queued events already, so later lists are compared with this one
    // and not with an empty list.
    const auto before = tokens();
    // A cancelled sheet reports nothing.
    ASSERT_TRUE(Click("GemPackBuyButton3"));
    ASSERT_TRUE(FramesUntil([] { return StoreSheet::Open() != nullptr; }));
    ASSERT_TRUE(Click("StoreSheetCancelButton"));
    Frames(30);
    EXPECT_EQ(tokens(), before);
    // The largest pack, bought and verified: its token once.
    const int64_t gems = Gems();
    ASSERT_TRUE(Click("GemPackBuyButton3"));
    ASSERT_TRUE(FramesUntil([] { return StoreSheet::Open() != nullptr; }));
    ASSERT_TRUE(Click("StoreSheetBuyButton"));
    ASSERT_TRUE(FramesUntil([&] { return Gems() > gems; }));
    // Some extra frames, so that a second report of the same purchase would be counted too.
    Frames(10);
    auto after = tokens();
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after.back(), "e2ksrv");
}

TEST_F(StorePurchaseTest, ReceiptsOfAnotherDeviceOrForgedOnesGrantNothing) {
    OpenGems();
    const int64_t gems = Gems();
    auto* purchases = PurchaseController::Instance();
    // Another device's paid order is not listed for this one, and its receipt fails here.
    const std::string foreign = PaidOrder("gem_pack_3", "someone-else");
    ASSERT_FALSE(foreign.empty());
    purchases->FinishPendingOrders();
    Frames(30);
    // Starts as true, so that seeing it false proves the callback has run and refused the receipt.
    bool verified = true;
    IStore::Current().Verify(
        foreign, [&](bool valid, const StoreOrder&, const std::string&) { verified = valid; });
    ASSERT_TRUE(FramesUntil([&] { return !verified; }));
    std::string forged = foreign;
    // Changes the last character only, to one sure to differ: a 0 becomes 1 and anything else
    // becomes 0. The length stays the same.
    forged.back() = forged.back() == '0' ? '1' : '0';
    IStore::Current().Verify(
        forged, [&](bool valid, const StoreOrder&, const std::string&) { verified = valid; });
    // The flag is still false from the first receipt, so there is no change to wait for; the
    // frames give an accepted forgery the time to turn it true.
    Frames(30);
    EXPECT_FALSE(verified);
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(Data()->NumberOfIAP(), 0);
}

TEST_F(StorePurchaseTest, WithTheServicesDownNothingIsGrantedAndThePlayerIsTold) {
    OpenGems();
    // Stopped only after the shop is open, so the purchase alone meets the dead server. TearDown
    // calls Stop a second time.
    server->Stop();
    const int64_t gems = Gems();
    const int notices = UIController::Instance()->NotificationCount();
    ASSERT_TRUE(Click("GemPackBuyButton0"));
    ASSERT_TRUE(FramesUntil([] { return StoreSheet::Open() != nullptr; }));
    ASSERT_TRUE(Click("StoreSheetBuyButton"));
    // Allows 12 seconds of frames instead of the usual 5 for the purchase to fail and the notice
    // to appear.
    ASSERT_TRUE(
        FramesUntil([&] { return UIController::Instance()->NotificationCount() > notices; }, 12));
    EXPECT_EQ(UIController::Instance()->LastNotification().localizedString, "Store/Unavailable");
    EXPECT_EQ(Gems(), gems);
    EXPECT_FALSE(PurchaseController::Instance()->Purchasing()) << "a new press is taken";
}

TEST_F(StorePurchaseTest, AnOrderPaidBeforeTheRunEndedIsGrantedOnceAtTheNextStart) {
    // The payment went through, then the run ended before the grant and the consumption.
    ASSERT_FALSE(PaidOrder("gem_pack_0", DeviceInfo::DeviceUniqueIdentifier()).empty());
    KeyValueStore::SetInt("Number_Of_Time_Play_Battle", 3);
    Boot();
    // The player starts without gems here, so 200 is exactly one grant of pack zero.
    ASSERT_TRUE(FramesUntil([&] { return Gems() == 200; }));
    ASSERT_TRUE(FramesUntil([&] { return AdminOrders()[0]["state"] == "consumed"; }));
    // The next start finds nothing paid.
    PurchaseController::Instance()->FinishPendingOrders();
    Frames(30);
    EXPECT_EQ(Gems(), 200);
}
}  // namespace
