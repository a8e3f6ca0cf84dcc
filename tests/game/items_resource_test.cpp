// Currencies: grants and charges by kind, their change events and the placements the earn and
// spend analytics receive; the icons' targets on the home screen.
#include <string>
#include <vector>

#include "core/content/GameContent.h"
#include "engine/events/EventBus.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "flow_fixture.h"
#include "progression/items/Resource.h"

namespace {
class ItemsTest : public FlowTest {
protected:
    std::vector<ResourceFlow> flows;
    uint64_t flowToken = 0;
    void SetUp() override {
        FlowTest::SetUp();
        flowToken =
            Resource::onFlowLogged().Add([this](const ResourceFlow& f) { flows.push_back(f); });
    }
    void TearDown() override {
        Resource::onFlowLogged().Remove(flowToken);
        FlowTest::TearDown();
    }
    int Events(const Item* item, const std::function<void()>& action) {
        int count = 0;
        uint64_t token = EventBus::StartListening(item->OnQuantityChangeString(), [&] { ++count; });
        action();
        EventBus::StopListening(item->OnQuantityChangeString(), token);
        return count;
    }
};

struct CurrencyCase {
    const char* itemId;
    const char* storeKey;
    ResourceType type;
};

TEST_F(ItemsTest, EveryCurrencyCountsEmitsAndLogsItsFlows) {
    const CurrencyCase cases[] = {
        {"Coin", "Coins", ResourceType::Coin},
        {"Gem", "Gems", ResourceType::Gem},
        {"BlueGem", "BlueGem", ResourceType::BlueGem},
        {"EnhancementPotion", "EnhancementPotion", ResourceType::EnhancementPotion},
        {"PurpleTicket", "PurpleTicket", ResourceType::PurpleTicket},
        {"EventNinjaScroll", "EventNinjaScroll", ResourceType::EventNinjaScroll},
        {"ScifiEventSerumTube", "ScifiEventSerumTube", ResourceType::ScifiEventSerumTube},
        {"SurvivalEventCoin", "SurvivalEventCoin", ResourceType::SurvivalEventCoin},
    };
    for (const CurrencyCase& c : cases) {
        SCOPED_TRACE(c.itemId);
        Item* item = GameContent::FindItem(c.itemId);
        ASSERT_NE(item, nullptr);
        flows.clear();
        EXPECT_FALSE(KeyValueStore::HasKey(c.storeKey));
        EXPECT_EQ(item->Quantity(), 0);
        EXPECT_EQ(Events(item, [&] { item->Add(30, nullptr, nullptr, {}, "daily_reward"); }), 1);
        EXPECT_EQ(KeyValueStore::GetString(c.storeKey, ""), "30");
        // Nothing granted, nothing emitted, nothing logged.
        EXPECT_EQ(Events(item,
                         [&] {
                             item->Add(0, nullptr, nullptr, {}, "daily_reward");
                             item->Add(-5, nullptr, nullptr, {}, "daily_reward");
                         }),
                  0);
        // An empty placement is an internal move: counted, not logged.
        item->Add(5, nullptr, nullptr, {}, "");
        EXPECT_EQ(item->Quantity(), 35);
        // Overspending leaves 0, logs what was asked and still emits.
        EXPECT_EQ(Events(item, [&] { item->Spend(50, nullptr, "buy_character"); }), 1);
        EXPECT_EQ(item->Quantity(), 0);
        item->Add(7, nullptr, nullptr, {}, "");
        EXPECT_EQ(Events(item, [&] { item->ResetQuantity(); }), 0);
        EXPECT_EQ(item->Quantity(), 0);
        ASSERT_EQ(flows.size(), 2u);
        EXPECT_TRUE(flows[0].earned);
        EXPECT_EQ(flows[0].type, c.type);
        EXPECT_EQ(flows[0].amount, 30);
        EXPECT_EQ(flows[0].placement, "daily_reward");
        EXPECT_FALSE(flows[1].earned);
        EXPECT_EQ(flows[1].amount, 50);
        EXPECT_EQ(flows[1].placement, "buy_character");
    }
}

TEST_F(ItemsTest, SurvivalExperienceOnlyCountsAndTheSupportExperienceHoldsNothing) {
    Item* exp = GameContent::FindItem("SurvivalEventExp");
    ASSERT_NE(exp, nullptr);
    EXPECT_EQ(Events(exp, [&] { exp->Add(5, nullptr, nullptr, {}, "x"); }), 1);
    EXPECT_EQ(Events(exp, [&] { exp->Spend(8, nullptr, "x"); }), 0);
    EXPECT_EQ(exp->Quantity(), -3) << "its spend has no floor";
    Item* support = GameContent::FindItem("SupportCardExp");
    ASSERT_NE(support, nullptr);
    support->Add(10, nullptr, nullptr, {}, "x");
    EXPECT_EQ(support->Quantity(), 0);
    EXPECT_TRUE(flows.empty());
}

TEST_F(ItemsTest, AStoredQuantityThatIsNotANumberReadsZeroWithAnError) {
    Item* gem = GameContent::FindItem("Gem");
    KeyValueStore::SetString("Gems", "12abc");
    EXPECT_EQ(gem->Quantity(), 0);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("Gems"), std::string::npos);
    // A grant then starts from 0 rather than from garbage, and a charge never goes below 0.
    gem->Add(4, nullptr, nullptr, {}, "");
    EXPECT_EQ(gem->Quantity(), 4);
    gem->Spend(INT64_MAX, nullptr, "");
    EXPECT_EQ(gem->Quantity(), 0);
}

// On the home screen the coin has a counter, the blue gem none: its icons fly to its navigation
// button instead; an event currency without a counter or an end point flies nowhere.
TEST_F(ItemsTest, IconsFlyToTheCounterOrTheNavigationButton) {
    Boot();
    Transform* from = Input::FindUIObject("StartButton")->GetTransform();
    struct Case {
        const char* item;
        bool lands;
    } cases[] = {{"Coin", true}, {"BlueGem", true}, {"EventNinjaScroll", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        bool landed = false;
        GameContent::FindItem(c.item)->Add(
            10, from, nullptr, [&] { landed = true; }, "");
        RunSeconds(1.6);
        EXPECT_EQ(landed, c.lands);
        EXPECT_EQ(GameContent::FindItem(c.item)->Quantity(), 10);
    }
    // A grant without a start point never runs the completion, even with a counter.
    bool ran = false;
    Data()->coin->Add(
        1, nullptr, nullptr, [&] { ran = true; }, "");
    RunSeconds(1.6);
    EXPECT_FALSE(ran);
}
}  // namespace
