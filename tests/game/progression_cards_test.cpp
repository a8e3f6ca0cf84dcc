// Stat cards: their stored progress, how copies open, count and turn into the alternative reward,
// the levelling arithmetic, when they may be drawn, and the content that defines them.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/data/DataController.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "progression/cards/StatCard.h"
#include "progression/cards/StatCardContent.h"
#include "progression/items/Resource.h"
#include "support/GameTest.h"

namespace {
// Checks one hand-made card with requirements 0, 2 and 3 and a reward of 50 coins, then the cards
// loaded from content. Tests change the card through its setters, Add and Spend, and read it back
// through getters or straight from the store, where its id is the prefix of each key. Error lines
// and resource flows are collected on the side, so a test can check what was logged as well as
// what was stored. Both collectors hold a pointer to the fixture, which is why TearDown detaches
// them before the base class shuts down.
class StatCardTest : public GameTest {
protected:
    std::vector<std::string> errors;
    std::vector<ResourceFlow> flows;
    uint64_t flowToken = 0;
    StatCard card;

    void SetUp() override {
        GameTest::SetUp();
        Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
        flowToken =
            Resource::onFlowLogged().Add([this](const ResourceFlow& f) { flows.push_back(f); });
        card.id = "Test_Card";
        card.cardAmountRequiredPerLevels = {0, 2, 3};
        card.alternativeReward.item = GameContent::FindItem("Coin");
        card.alternativeReward.amount.baseValue = 50;
    }
    void TearDown() override {
        Resource::onFlowLogged().Remove(flowToken);
        Log::SetSink({});
        GameTest::TearDown();
    }
};

TEST_F(StatCardTest, AFreshCardReadsItsDefaultsAndEveryPropertyIsTheStore) {
    EXPECT_FALSE(card.Opened());
    EXPECT_EQ(card.Quantity(), 0);
    EXPECT_EQ(card.Level(), 0);
    EXPECT_EQ(card.MaxAmount(), 0);
    EXPECT_TRUE(card.IsNew());
    EXPECT_FALSE(card.CheckedInformation());
    // The getters above must not have written their defaults: reading a fresh card leaves no key
    // behind.
    for (const std::string& key : StatCard::StoreKeys("Test_Card"))
        EXPECT_FALSE(KeyValueStore::HasKey(key)) << key;

    card.SetOpened(true);
    card.SetLevel(2);
    card.SetQuantity(4);
    card.SetMaxAmount(1);
    card.SetIsNew(false);
    card.SetCheckedInformation(true);
    EXPECT_EQ(KeyValueStore::GetInt("Test_Card_Opened"), 1);
    EXPECT_EQ(KeyValueStore::GetInt("Test_Card_Level"), 2);
    EXPECT_EQ(KeyValueStore::GetInt("Test_Card_Amount"), 4);
    EXPECT_EQ(KeyValueStore::GetInt("Test_Card_Max_Amount"), 1);
    // The fallback of 1 tells a stored 0 from a missing key, which would also read as not new with
    // a fallback of 0.
    EXPECT_EQ(KeyValueStore::GetInt("Test_Card_Is_New_Card", 1), 0);
    EXPECT_EQ(KeyValueStore::GetInt("Test_Card_Checked_Information"), 1);
    // Writing behind the card's back shows that it keeps no copy of the level: the next read must
    // see the store's value.
    KeyValueStore::SetInt("Test_Card_Level", 1);
    EXPECT_EQ(card.Level(), 1);
}

TEST_F(StatCardTest, CopiesOpenTheCardThenCountThenBecomeTheAlternativeReward) {
    Item* coin = GameContent::FindItem("Coin");
    // The first copy only opens the card. It is not counted, so the amount key does not exist yet.
    card.Add(1);
    EXPECT_TRUE(card.Opened());
    EXPECT_FALSE(KeyValueStore::HasKey("Test_Card_Amount"));
    card.Add(1);
    EXPECT_EQ(card.Quantity(), 1);
    // 1 + (0 + 2 + 3) copies in all; the 7th and later ones are 50 coins each.
    card.Add(4);
    // 1 + 4 = 5 counted copies equal 0 + 2 + 3, so the card is full, but nothing has been paid out
    // so far.
    EXPECT_EQ(card.Quantity(), 5);
    EXPECT_FALSE(card.CanSummonMore());
    EXPECT_EQ(coin->Quantity(), 0);
    EXPECT_TRUE(flows.empty());
    // Both copies are surplus. Each is converted on its own, giving two flows of 50 and not one of
    // 100, and the flow's placement is card_max instead of the text passed in here.
    card.Add(2, nullptr, nullptr, {}, "ignored");
    EXPECT_EQ(card.Quantity(), 5);
    EXPECT_EQ(coin->Quantity(), 100);
    ASSERT_EQ(flows.size(), 2u);
    EXPECT_EQ(flows[0].placement, "card_max");
    EXPECT_EQ(flows[0].amount, 50);
    card.Add(0);
    card.Add(-3);
    EXPECT_EQ(card.Quantity(), 5);
}

TEST_F(StatCardTest, ACardWithoutLevelsNeverOpensAndPaysItsRewardAtOnce) {
    // With no requirements there is no room for any copy, not even the one that would open the
    // card, so the first is converted at once.
    card.cardAmountRequiredPerLevels.clear();
    card.Add(1);
    EXPECT_FALSE(card.Opened());
    EXPECT_EQ(GameContent::FindItem("Coin")->Quantity(), 50);
}

TEST_F(StatCardTest, SpendingTakesCopiesButNeverBelowNothing) {
    card.SetQuantity(3);
    card.Spend(2);
    EXPECT_EQ(card.Quantity(), 1);
    // Only one copy is left, so asking for four empties the stock and logs an error. The count of
    // one also shows that the valid spend before it logged nothing.
    card.Spend(4);
    EXPECT_EQ(card.Quantity(), 0);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(StatCardTest, CopiesLeftAndLevelUpFollowTheCumulativeRequirements) {
    // Expected values per level and stock. Copies left are the stock minus the requirements up to
    // and including the level: level 1 with 5 gives 5 - (0 + 2) = 3. That meets the next
    // requirement of 3, so the card can level up. At or past the last level the next requirement
    // is 0 and levelling up is refused, although 0 left would cover it. Level 5 still subtracts
    // only the whole list: 9 - 5 = 4.
    struct Case {
        int level;
        int quantity;
        int64_t left;
        int next;
        bool last;
        bool canLevelUp;
    };
    // R = [0, 2, 3]: level 0 keeps every copy; level 1 has used 2 of them.
    const Case cases[] = {{0, 0, 0, 2, false, false}, {0, 1, 1, 2, false, false},
                          {0, 4, 4, 2, false, true},  {1, 4, 2, 3, false, false},
                          {1, 5, 3, 3, false, true},  {2, 5, 0, 0, true, false},
                          {5, 9, 4, 0, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " with " << c.quantity);
        card.SetLevel(c.level);
        card.SetQuantity(c.quantity);
        EXPECT_EQ(card.CopiesLeft(), c.left);
        EXPECT_EQ(card.CopiesForNextLevel(), c.next);
        EXPECT_EQ(card.IsAtLastLevel(), c.last);
        EXPECT_EQ(card.CanLevelUp(), c.canLevelUp);
    }
}

TEST_F(StatCardTest, AStatCardIsDrawnOnlyAfterTheThirdBattle) {
    DataController* data = DataController::Instance();
    // The controller may not exist under this fixture, so the game is booted only when it is
    // missing.
    if (!data) {
        ASSERT_TRUE(BootToGame());
        data = DataController::Instance();
    }
    ASSERT_NE(data, nullptr);
    // Two and three battles sit on either side of the threshold; ten shows that the condition
    // stays met.
    for (auto [battles, ready] :
         std::vector<std::pair<int, bool>>{{0, false}, {2, false}, {3, true}, {10, true}}) {
        data->SetNumberOfTimePlayBattle(battles);
        EXPECT_EQ(card.SummonCondition(), ready) << battles << " battles";
    }
}

TEST_F(StatCardTest, TheShippedCardsLoadWithAStatEachAndAreItems) {
    const auto& cards = StatCardContent::Cards();
    ASSERT_EQ(cards.size(), 8u);
    ASSERT_EQ(StatCardContent::Effects().size(), 8u);
    for (size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE(cards[i]->id);
        // Compares pointers: the item registry must hand out this very card, not an equal copy, or
        // progress and rewards would refer to different objects.
        EXPECT_EQ(GameContent::FindItem(cards[i]->id), cards[i]);
        // These add up to 109, so by the counting rule tested above a shipped card takes 110
        // copies, the first of which opens it.
        EXPECT_EQ(cards[i]->cardAmountRequiredPerLevels,
                  (std::vector<int32_t>{0, 1, 2, 3, 5, 8, 12, 18, 25, 35}));
        EXPECT_EQ(cards[i]->alternativeReward.item, GameContent::FindItem("Coin"));
        EXPECT_EQ(cards[i]->alternativeReward.CalculatedAmount(), 50);
        // Effects run in the same order as the cards, and each has ten values to match the ten
        // level entries.
        EXPECT_EQ(StatCardContent::Effects()[i].card, cards[i]);
        EXPECT_EQ(StatCardContent::Effects()[i].values.size(), 10u);
    }
}

TEST_F(StatCardTest, RecordsThatCannotBeUsedAreRefusedWithTheReason) {
    // A valid record with two levels and two stat values. Each case below spoils one field of a
    // copy, so a refusal can only come from that field.
    const auto good = nlohmann::json::parse(R"({"id": "Good", "cardAmountRequiredPerLevels": [0, 1],
        "alternativeReward": {"item": "Coin", "amount": 5},
        "stat": {"stat": "Ally_Damage", "values": [1, 2]}})");
    struct Case {
        const char* what;
        const char* field;
        nlohmann::json value;
    };
    // In these braces a list of pairs that start with a string becomes a JSON object, while a list
    // such as {0, -1} becomes an array. A null value is a marker for removing the field.
    const Case cases[] = {
        {"no levels", "cardAmountRequiredPerLevels", nlohmann::json::array()},
        {"a negative level", "cardAmountRequiredPerLevels", {0, -1}},
        {"an unknown reward", "alternativeReward", {{"item", "Nothing"}, {"amount", 1}}},
        {"too few values", "stat", {{"stat", "Ally_Damage"}, {"values", {1}}}},
        {"an unknown type",
         "stat",
         {{"stat", "Ally_Damage"}, {"values", {1, 2}}, {"modifierType", "Half"}}},
        {"no stat", "stat", nullptr},
        {"a taken id", "id", "Coin"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each loaded card stays an item: fresh ids every round.
        nlohmann::json kept = good;
        kept["id"] = "Good_" + std::to_string(++n);
        nlohmann::json record = good;
        record["id"] = "Bad_" + std::to_string(n);
        if (c.value.is_null())
            record.erase(c.field);
        else
            record[c.field] = c.value;
        // Clears the lines of earlier rounds, so the error checked below comes from this load.
        errors.clear();
        // Loading succeeds although one record is refused: a bad record is dropped without taking
        // its valid neighbour along. The list holds one card in every round, so each load replaces
        // the previous list.
        ASSERT_TRUE(StatCardContent::LoadJson({{"cards", {kept, record}}}, "test"));
        EXPECT_EQ(StatCardContent::Cards().size(), 1u);
        EXPECT_FALSE(errors.empty());
    }
}
}  // namespace
