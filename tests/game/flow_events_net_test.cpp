// The live events against the services on an ephemeral port: their windows come from the
// services' remote configuration and "now" is the services' world time, so a run inside the
// windows shows both event buttons and a run past them shows neither; a scroll pack is bought
// through the test store and granted once, with its placement.
#include <chrono>

#include <httplib.h>

#include "core/time/TimeController.h"
#include "flow_fixture.h"
#include "live/events/BuyRecurringEventResourcePopup.h"
#include "live/events/RecurringEventPopup.h"
#include "online/firebase/FirebaseServiceController.h"
#include "online/store/PurchaseController.h"
#include "platform/device/DeviceInfo.h"
#include "platform/store/HttpStore.h"
#include "platform/store/StoreSheet.h"
#include "progression/items/Resource.h"
#include "support/CloudTestBackend.h"

namespace {
using Clock = std::chrono::system_clock;

Clock::time_point Utc(int year, int month, int day) {
    return *ServicesClock::ParseIso(std::to_string(year) + "-" + (month < 10 ? "0" : "") +
                                    std::to_string(month) + "-" + (day < 10 ? "0" : "") +
                                    std::to_string(day) + "T12:00:00Z");
}

class EventsNetTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        backend = std::make_unique<CloudTestBackend>();
        backend->StartShipped();
        setenv("LANE_BATTLE_WORLD_TIME_URL", backend->server->BaseUrl().c_str(), 1);
        IStore::Install(std::make_unique<HttpStore>(backend->server->BaseUrl()));
        // The device's own clock is far past every window: only the services' time opens them.
        DeviceClock::Pin(DateTime(2040, 1, 1, 12, 0, 0, DateTimeKind::Utc));
        flowToken =
            Resource::onFlowLogged().Add([this](const ResourceFlow& f) { flows.push_back(f); });
    }
    void TearDown() override {
        Resource::onFlowLogged().Remove(flowToken);
        IStore::Install(nullptr);
        setenv("LANE_BATTLE_WORLD_TIME_URL", "", 1);
        backend.reset();
        FlowTest::TearDown();
    }
    // A save that has played three battles, booted against the services at `now`; once the
    // world time and the remote configuration are in, the screen is shown again, as the next
    // visit to the battle screen would.
    void RunAt(Clock::time_point now) {
        backend->server->Clock().SetFixed(now);
        KeyValueStore::SetInt("Number_Of_Time_Play_Battle", 3);
        Boot();
        ASSERT_TRUE(CloudTestBackend::StepUntil([] {
            auto* clock = TimeController::Instance();
            auto* firebase = FirebaseServiceController::Instance();
            return clock && clock->IsTimeLodaed() && firebase && firebase->RemoteConfigLoaded();
        }));
        Screen()->GetGameObject()->SetActive(false);
        Screen()->GetGameObject()->SetActive(true);
        Frames(5);
        SettleLoginCalendars();
    }
    bool Shown(const std::string& name) const { return Input::FindUIObject(name) != nullptr; }
    template <class F>
    bool FramesUntil(F done, double limit = 5) {
        for (double t = 0; t < limit; t += kFrame) {
            if (done()) return true;
            HttpClient::WaitIdleForTests(0.05);
            Frames(1);
        }
        return done();
    }

    std::unique_ptr<CloudTestBackend> backend;
    std::vector<ResourceFlow> flows;
    uint64_t flowToken = 0;
};

TEST_F(EventsNetTest, InsideTheWindowsBothEventsShowAndTheBiggestPackIsGrantedOnce) {
    RunAt(Utc(2030, 6, 1));
    EXPECT_TRUE(Shown("MilestoneEventButton"));
    EXPECT_TRUE(Shown("MilestoneEventProgressBar"));
    ASSERT_TRUE(Shown("RecurringEventButton"));
    // Both count down from the moment the screen is up (2035-01-01 is 1,675 days away).
    Frames(90);
    for (const char* path : {"MilestoneEventButton/TimeText", "RecurringEventButton/TimeText"}) {
        GameObject* label = Input::FindUIObject(path);
        ASSERT_NE(label, nullptr) << path;
        EXPECT_FALSE(label->GetComponent<Text>()->PlainText().empty()) << path;
    }

    // The shop, then the packs (no scrolls to spend), then the third pack through the store.
    ASSERT_TRUE(Click("RecurringEventButton"));
    ASSERT_NE(WaitForPopup<RecurringEventPopup>(), nullptr);
    Frames(40);
    ASSERT_TRUE(Click("HideHowToPlayButton"));
    ASSERT_TRUE(Click("BuyItemButton_3"));
    ASSERT_NE(WaitForPopup<BuyRecurringEventResourcePopup>(), nullptr);
    Frames(40);
    Item* scrolls = GameContent::FindItem("EventNinjaScroll");
    flows.clear();
    ASSERT_TRUE(Click("BuyPackButton_3"));
    ASSERT_TRUE(FramesUntil([] { return StoreSheet::Open() != nullptr; }));
    EXPECT_EQ(scrolls->Quantity(), 0) << "nothing before the order is paid and verified";
    ASSERT_TRUE(Click("StoreSheetBuyButton"));
    ASSERT_TRUE(FramesUntil([&] { return scrolls->Quantity() == 400; }));
    ASSERT_EQ(flows.size(), 1u);
    EXPECT_EQ(flows[0].placement, "Ninja_Scroll_Event_Pack_3");
    EXPECT_EQ(flows[0].amount, 400);
    // The order's receipt again grants nothing more.
    PurchaseController::Instance()->FinishPendingOrders();
    Frames(60);
    EXPECT_EQ(scrolls->Quantity(), 400);
}

TEST_F(EventsNetTest, APackPaidBeforeTheRunEndedIsGrantedOnceAtTheNextStartWithoutItsPopup) {
    // The payment went through, then the run ended before the grant.
    httplib::Client client("127.0.0.1", backend->server->Port());
    auto paid = client.Post("/api/store/orders",
                            nlohmann::json{{"productId", "ninja_scroll_pack_2"},
                                           {"deviceId", DeviceInfo::DeviceUniqueIdentifier()}}
                                .dump(),
                            "application/json");
    ASSERT_TRUE(paid && paid->status == 200);
    RunAt(Utc(2030, 6, 1));
    Item* scrolls = GameContent::FindItem("EventNinjaScroll");
    ASSERT_TRUE(FramesUntil([&] { return scrolls->Quantity() == 150; }));
    std::vector<std::string> packs;
    for (const ResourceFlow& f : flows)
        if (f.placement.rfind("Ninja_Scroll_Event", 0) == 0) packs.push_back(f.placement);
    EXPECT_EQ(packs, std::vector<std::string>{"Ninja_Scroll_Event_Pack_2"});
    PurchaseController::Instance()->FinishPendingOrders();
    Frames(60);
    EXPECT_EQ(scrolls->Quantity(), 150);
}

TEST_F(EventsNetTest, PastTheWindowsNeitherEventShows) {
    RunAt(Utc(2035, 6, 1));
    EXPECT_FALSE(Shown("MilestoneEventButton"));
    EXPECT_FALSE(Shown("MilestoneEventProgressBar"));
    EXPECT_FALSE(Shown("RecurringEventButton"));
}
}  // namespace
