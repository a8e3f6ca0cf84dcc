// The skill card contract: stored progress, copies and stars, level costs, value texts, content
// checks and a new player's starter slots; and the engine pieces the cards stand on.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cards/skill/SkillCard.h"
#include "cards/skill/SkillCardContent.h"
#include "core/stats/Modifier.h"
#include "core/utilities/Utilities.h"
#include "engine/events/Action.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/store/KeyValueStore.h"
#include "progression/items/Resource.h"
#include "progression/skills/SkillCardSlot.h"
#include "support/GameTest.h"

namespace {
// Exercises a skill card from its stored numbers up to the content that builds it, mostly on the
// one card that Burn() looks up. For the length of a test the fixture listens in two places: a log
// sink that keeps error lines alone, and a subscription that keeps each resource flow. Tests clear
// errors or flows before the calls they judge, so the counts that follow belong to those calls.
// Card state lives in the key-value store, so setters put a card straight into a state and getters
// read it back. The engine tests at the end use no fixture.
class SkillCardContractTest : public GameTest {
protected:
    std::vector<std::string> errors;
    std::vector<ResourceFlow> flows;
    uint64_t flowToken = 0;
    void SetUp() override {
        GameTest::SetUp();
        Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
        flowToken =
            Resource::onFlowLogged().Add([this](const ResourceFlow& f) { flows.push_back(f); });
    }
    void TearDown() override {
        // Both callbacks capture this, so they are detached before the fixture goes away; one left
        // behind would push into destroyed vectors.
        Resource::onFlowLogged().Remove(flowToken);
        Log::SetSink({});
        GameTest::TearDown();
    }
    SkillCard* Burn() const { return SkillCardContent::Find("Burn"); }
};

TEST_F(SkillCardContractTest, AFreshCardReadsItsDefaultsAndEveryPropertyIsTheStore) {
    SkillCard* card = Burn();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->Opened());
    EXPECT_EQ(card->Quantity(), 0);
    EXPECT_EQ(card->Level(), 0);
    EXPECT_EQ(card->Star(), 0);
    EXPECT_TRUE(card->IsNew());
    EXPECT_FALSE(card->CheckedInformation());
    EXPECT_EQ(card->MaxAmount(), 0);
    // Runs after all the getters above, so it also shows that reading a default does not write its
    // key.
    for (const std::string& key : SkillCard::StoreKeys("Burn"))
        EXPECT_FALSE(KeyValueStore::HasKey(key)) << key;

    card->SetLevel(3);
    card->SetStar(1);
    card->SetIsNew(false);
    card->SetMaxAmount(2);
    card->SetCheckedInformation(true);
    EXPECT_EQ(KeyValueStore::GetInt("Burn_Skill_Card_Level"), 3);
    EXPECT_EQ(KeyValueStore::GetInt("Burn_Skill_Card_Star"), 1);
    // The fallback of 1 matters: a missing key would read 1, so 0 proves that SetIsNew(false) was
    // really written.
    EXPECT_EQ(KeyValueStore::GetInt("Skill_Card_Burn_Is_New_Card", 1), 0);
    EXPECT_EQ(KeyValueStore::GetInt("Skill_Card_Burn_Max_Amount"), 2);
    EXPECT_EQ(KeyValueStore::GetInt("Skill_Card_Burn_Checked_Information"), 1);
    // Written behind the card's back, the store is what the card reads.
    KeyValueStore::SetInt("Burn_Skill_Card_Amount", 7);
    EXPECT_EQ(card->Quantity(), 7);
}

TEST_F(SkillCardContractTest, CopiesOpenTheCardThenCountThenBecomeTheAlternativeReward) {
    SkillCard* card = Burn();
    Item* blueGem = GameContent::FindItem("BlueGem");
    int arrived = 0;
    card->Add(
        3, nullptr, nullptr, [&] { ++arrived; }, "summon");
    // The first of the three copies opens the card and is not counted, which leaves 3 - 1 = 2.
    EXPECT_TRUE(card->Opened());
    EXPECT_EQ(card->Quantity(), 2);
    EXPECT_EQ(blueGem->Quantity(), 0);

    // The stars need 0 + 2 + 4 + 6 + 8 = 20 copies; the 21st counted one becomes 10 blue gems.
    card->SetQuantity(20);
    EXPECT_FALSE(card->CanSummonMore());
    // Drops whatever was recorded so far, so the single flow checked below is the one from turning
    // the extra copy into gems.
    flows.clear();
    card->Add(
        1, nullptr, nullptr, [&] { ++arrived; }, "summon");
    EXPECT_EQ(card->Quantity(), 20);
    EXPECT_EQ(blueGem->Quantity(), 10);
    ASSERT_EQ(flows.size(), 1u);
    EXPECT_EQ(flows[0].placement, "skill_card_max");
    // Neither Add had run its callback by now, though the copies and gems are already counted.
    // Code that needs the new quantity can read it as soon as Add returns.
    EXPECT_EQ(arrived, 0);
}

TEST_F(SkillCardContractTest, SpendingNeverTakesTheCopiesBelowNothing) {
    SkillCard* card = Burn();
    card->SetQuantity(3);
    card->Spend(2);
    EXPECT_EQ(card->Quantity(), 1);
    errors.clear();
    // Only 1 copy is left, so spending 5 stops at 0 instead of reaching -4, and the shortfall is
    // logged once.
    card->Spend(5);
    EXPECT_EQ(card->Quantity(), 0);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(SkillCardContractTest, AStarRisesOnTheCopiesCollectedAndNeverPastTheTop) {
    struct Case {
        int star;
        int quantity;
        bool canUpgrade;
    };
    // The thresholds are running totals, 2, 6, 12 and 20, and each is tried one copy short and
    // exactly met. Star 4 is the top, so 500 copies change nothing there.
    const Case cases[] = {{0, 1, false},  {0, 2, true},   {1, 5, false},  {1, 6, true},
                          {2, 11, false}, {2, 12, true},  {3, 19, false}, {3, 20, true},
                          {4, 20, false}, {4, 500, false}};
    SkillCard* card = Burn();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "star " << c.star << " with " << c.quantity);
        card->SetStar(c.star);
        card->SetQuantity(c.quantity);
        EXPECT_EQ(card->CanUpgradeStar(), c.canUpgrade);
    }
    // The quantity is still 500 from the last case, well over the 6 that star 1 asks for.
    card->SetStar(1);
    card->OnUpgradeStar();
    EXPECT_EQ(card->Star(), 2);
}

TEST_F(SkillCardContractTest, LevelsCostMoreEachLevelAndFiftyMoreEveryTenth) {
    SkillCard* card = Burn();
    // Each level adds 25 and each full ten levels add 50 more: level 19 costs 20 * 25 + 50 = 550,
    // and level 20 costs 21 * 25 + 100 = 625.
    const std::pair<int, int64_t> cases[] = {{0, 25},   {1, 50},   {9, 250},
                                             {10, 325}, {19, 550}, {20, 625}};
    for (auto [level, cost] : cases) {
        card->SetLevel(level);
        EXPECT_EQ(card->ResourceAmountToUpgradeLevel(), cost) << "level " << level;
    }
    // A modifier of the cost changes the price shown and paid alike.
    Modifier half(ModifierType::PercentAdd, -50);
    card->costToUpgradeLevel.amount.modifiers.push_back(&half);
    card->SetLevel(10);
    // The modifier halves the whole 325, the tenth-level 50 included; halving just the base 25
    // would give 12.5 * 11 + 50 = 187.5.
    EXPECT_EQ(card->ResourceAmountToUpgradeLevel(), 162);  // 162.5, halves to even
    // The list holds the address of the local modifier, so it must be emptied before that local
    // goes out of scope.
    card->costToUpgradeLevel.amount.modifiers.clear();
}

TEST_F(SkillCardContractTest, ALevelRisesOnlyOpenedPaidBelowTheStarCapAndTheTop) {
    SkillCard* card = Burn();
    Item* potion = GameContent::FindItem("EnhancementPotion");
    // Enough for any level tried before the purse is cut to 10, so the refusals up to then have
    // another cause than the price.
    potion->SetQuantity(10000);
    EXPECT_FALSE(card->UpgradeLevelCondition());  // not owned
    card->SetOpened(true);
    card->SetLevel(3);
    EXPECT_TRUE(card->UpgradeLevelCondition());
    card->OnUpgradeLevel();
    EXPECT_EQ(card->Level(), 4);
    EXPECT_EQ(potion->Quantity(), 10000 - 100);
    // Star 0 caps the level at 4 whatever the purse holds.
    EXPECT_TRUE(card->UpgradeLevelConditionByResource());
    // The star check fails while the resource check passes, so the two conditions are separate and
    // the level needs both.
    EXPECT_FALSE(card->UpgradeLevelConditionByStar());
    card->SetStar(4);
    card->SetLevel(19);
    // Level 19 is the top. The purse still holds 9900 against a price of 550, so this refusal
    // comes from the level and not from the potions.
    EXPECT_FALSE(card->UpgradeLevelConditionByResource());
    potion->SetQuantity(10);
    // Level 5 costs 6 * 25 = 150, more than the 10 potions left.
    card->SetLevel(5);
    EXPECT_FALSE(card->UpgradeLevelConditionByResource());
}

TEST_F(SkillCardContractTest, ValueTextsShowTheValueAndTheStepToTheNextLevel) {
    // When top is set, the text drops the step and shows the value alone. A falling value keeps
    // its minus sign, as 10 to 8 gives (-2).
    struct Case {
        float now, next;
        bool top;
        const char* text;
    };
    const Case cases[] = {
        {10, 12.5f, false, "<color=#FEFC41>10</color><color=#01FF00>(+2.5)</color>"},
        {10, 8, false, "<color=#FEFC41>10</color><color=#01FF00>(-2)</color>"},
        {2.5f, 2.6f, false, "<color=#FEFC41>2.5</color><color=#01FF00>(+0.1)</color>"},
        {2.6f, 2.6f, true, "<color=#FEFC41>2.6</color>"},
        // Two decimals, halves to even.
        {1, 1.125f, false, "<color=#FEFC41>1</color><color=#01FF00>(+0.12)</color>"},
    };
    for (const Case& c : cases) EXPECT_EQ(SkillCard::ValueText(c.now, c.next, c.top), c.text);

    SkillCard* card = Burn();
    card->SetLevel(19);
    // At level 19 there is no next value, so no step is shown.
    EXPECT_EQ(card->ValueText(), "<color=#FEFC41>145</color>");
    card->SetLevel(0);
    EXPECT_EQ(card->ValueText(), "<color=#FEFC41>50</color><color=#01FF00>(+5)</color>");
    EXPECT_EQ(Utilities::DefaultNumberText(2.6f), "2.6");
    EXPECT_EQ(Utilities::DefaultNumberText(-2.5f), "-2.5");
    EXPECT_EQ(Utilities::DefaultNumberText(8), "8");
}

TEST_F(SkillCardContractTest, IndexesPastTheirListsReadTheLastEntryLoggedOnce) {
    SkillCard* card = Burn();
    card->SetLevel(40);
    card->SetStar(9);
    // Cleared after the setters, so just the reads below are counted. Five reads follow, yet each
    // bad index is reported a single time.
    errors.clear();
    EXPECT_FLOAT_EQ(card->UpgradeValue(), 145);
    EXPECT_FLOAT_EQ(card->UpgradeValue(), 145);
    EXPECT_EQ(card->StarIndex(), 4);
    EXPECT_FALSE(card->CanUpgradeStar());
    EXPECT_EQ(card->ValueText(), "<color=#FEFC41>145</color>");
    EXPECT_EQ(errors.size(), 2u);  // one for the level, one for the star
}

TEST_F(SkillCardContractTest, ContentRefusesAKindWithoutWhatItNeeds) {
    auto good = nlohmann::json::parse(R"({"id": "Burn", "kind": "Burn",
        "costToUpgradeLevel": {"item": "EnhancementPotion", "amount": 25},
        "alternativeReward": {"item": "BlueGem", "amount": 10},
        "blastZone": {"radius": 0.35}, "upgradeValues": [50, 55],
        "starConditions": [{}, {}, {}, {}, {}]})");
    std::vector<std::unique_ptr<GameObject>> owned;
    // Shows that the unspoiled record builds a card, so each refusal below comes from its one
    // change.
    EXPECT_NE(SkillCardContent::MakeCard(good, owned), nullptr);
    struct Case {
        const char* why;
        std::function<void(nlohmann::json&)> spoil;
    };
    const Case cases[] = {
        {"no values", [](nlohmann::json& j) { j.erase("upgradeValues"); }},
        {"four stars", [](nlohmann::json& j) { j["starConditions"].erase(0); }},
        {"unknown kind", [](nlohmann::json& j) { j["kind"] = "Fireball"; }},
        {"unknown cost item", [](nlohmann::json& j) { j["costToUpgradeLevel"]["item"] = "Gold"; }},
        {"no blast zone", [](nlohmann::json& j) { j.erase("blastZone"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh copy for each case keeps one spoiled field from carrying over into the next.
        nlohmann::json record = good;
        c.spoil(record);
        errors.clear();
        EXPECT_EQ(SkillCardContent::MakeCard(record, owned), nullptr);
        EXPECT_EQ(errors.size(), 1u);
    }
}

TEST_F(SkillCardContractTest, StartersFillOnlySlotsWhoseKeyWasNeverWritten) {
    SkillCardSlot a, b, c;
    a.slotId = 0;
    b.slotId = 1;
    c.slotId = 2;
    // Writes slot 1's key with an empty text. A slot counts as untouched by whether its key
    // exists, not by whether its text is empty, so this one must stay empty.
    KeyValueStore::SetString("Skill_Card_Slot_1", "");
    SkillCardContent::GiveStarterSlots({&a, &b, &c});
    EXPECT_EQ(a.SkillCardIsEquipped(), "Burn");
    EXPECT_EQ(b.SkillCardIsEquipped(), "");
    EXPECT_EQ(c.SkillCardIsEquipped(), "Heal");
    EXPECT_TRUE(SkillCardContent::Find("Burn")->Opened());
    // A starter card is opened without a counted copy, the same state that adding a single first
    // copy leaves.
    EXPECT_EQ(SkillCardContent::Find("Burn")->Quantity(), 0);
    EXPECT_FALSE(SkillCardContent::Find("Meteorite")->Opened());
    // A second start changes nothing, even after the player emptied a slot.
    a.SetSkillCardIsEquipped("");
    SkillCardContent::GiveStarterSlots({&a, &b, &c});
    EXPECT_EQ(a.SkillCardIsEquipped(), "");
}

TEST(SkillEngineTest, ActionKnowsItsSubscribersByToken) {
    Action<> action;
    uint64_t a = action.Add([] {});
    uint64_t b = action.Add([] {});
    EXPECT_TRUE(action.Contains(a));
    action.Remove(a);
    EXPECT_FALSE(action.Contains(a));
    EXPECT_TRUE(action.Contains(b));
    // 0 matches no subscriber here, which lets a token variable start at 0 to mean nothing is
    // subscribed.
    EXPECT_FALSE(action.Contains(0));
}

TEST(SkillEngineTest, ACapsuleIsARoundedSegmentAlongItsLongSide) {
    Engine::Reset();
    auto o = GameObject::CreateTemplate("capsule");
    auto* capsule = o->AddComponent<CapsuleCollider2D>();
    capsule->size = {0.5f, 0.3f};
    capsule->direction = CapsuleDirection2D::Horizontal;
    struct Case {
        Vector2 point;
        bool inside;
    };
    // Ends at x = +-0.25 are half circles of radius 0.15 around x = +-0.1.
    const Case cases[] = {{{0, 0}, true},         {{0.24f, 0}, true},  {{0.26f, 0}, false},
                          {{0, 0.14f}, true},     {{0, 0.16f}, false}, {{0.22f, 0.12f}, false},
                          {{0.1f, 0.149f}, true}, {{-0.24f, 0}, true}};
    // The corner point (0.22, 0.12) is inside the 0.5 by 0.3 box but about 0.17 from the end
    // centre (0.1, 0), more than the radius 0.15, so a plain box test would fail here.
    for (const Case& c : cases)
        EXPECT_EQ(capsule->OverlapPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
    // Swapped sides: a vertical capsule of the same size is a circle.
    capsule->direction = CapsuleDirection2D::Vertical;
    EXPECT_FALSE(capsule->OverlapPoint({0.2f, 0}));
    EXPECT_TRUE(capsule->OverlapPoint({0.14f, 0}));
    capsule->direction = CapsuleDirection2D::Horizontal;
    o->GetTransform()->SetLocalScale({2, 2, 1});
    // Scale 2 doubles length and radius together: the tip moves from 0.25 to 0.5, so 0.45 is now
    // inside.
    EXPECT_TRUE(capsule->OverlapPoint({0.45f, 0}));
    WorldShape circle{ColliderShape::Circle, {0.58f, 0}, {0.1f, 0}, {}};
    // The circle's radius is 0.1, so its left edge is at 0.48, short of the tip at 0.5. Moved to
    // 0.65 its edge is at 0.55 and the shapes part.
    EXPECT_TRUE(Physics2D::Overlaps(capsule->Shape(), circle));
    circle.center = {0.65f, 0};
    EXPECT_FALSE(Physics2D::Overlaps(capsule->Shape(), circle));
}
}  // namespace
