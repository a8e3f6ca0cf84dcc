// Loot: what enemies and the enemy base pay, when it is credited, and how drops move.
#include <cmath>

#include "battle/screen/BattleState.h"
#include "battle_fixture.h"
#include "cards/support/SupportCardController.h"
#include "cards/support/SupportCardCrystalMine.h"
#include "cards/support/SupportCardSilkRoad.h"
#include "core/content/GameContent.h"
#include "core/screens/GameStateController.h"
#include "core/unlock/UnlockCondition.h"
#include "engine/core/Time.h"
#include "progression/items/Resource.h"
#include "progression/loot/ItemDrop.h"
#include "progression/loot/LootContent.h"
#include "progression/loot/LootKinds.h"

namespace {
// Kills or damages enemies in a hand-made battle, then reads what was credited to the counters of
// a hidden battle screen and how the flying drops behave. A loot entry pairs a kind with an amount
// and pays only once it is hooked to its owner: the base tests do that with Init, while a spawned
// enemy gets its template's entries hooked at spawn. The kind points to an item and the item to a
// drop template, so SetUp links the three before any loot is paid. Drops gather under one
// transform, where they can be counted.
class LootTest : public BattleFixture {
protected:
    BattleState* screen = nullptr;
    SupportCardController* cards = nullptr;
    FreeUnlockCondition unlocked;
    ComingSoonUnlockCondition locked;
    Coin coin;
    SupportCardExp exp;
    std::unique_ptr<GameObject> coinDrop, expDrop;
    LootCoin lootCoin;
    LootSupportCardExp lootExp;

    void SetUp() override {
        BattleFixture::SetUp();
        battle->itemsDropTransform = GameObject::Create("ItemsDrop")->GetTransform();
        battle->status = BattleStatus::InProgress;
        auto* states = GameObject::Create("States")->AddComponent<GameStateController>();
        // The screen stays hidden: only its counters are used.
        GameObject* screenObject = GameObject::Create("BattleScreen");
        // Hidden before the component is added, so the screen is not active even while it is being
        // attached.
        screenObject->SetActive(false);
        screen = screenObject->AddComponent<BattleState>();
        states->battleState.Reset(screen);
        cards = GameObject::Create("Cards")->AddComponent<SupportCardController>();
        cards->unlockCondition = &unlocked;
        coinDrop = MakeDrop<ItemDrop>(coin);
        expDrop = MakeDrop<SupportCardExpDrop>(exp);
        lootCoin.item = &coin;
        lootExp.item = &exp;
    }
    // The drop templates go last: the battle and its drops are torn down while the templates still
    // exist.
    void TearDown() override {
        BattleFixture::TearDown();
        coinDrop.reset();
        expDrop.reset();
    }
    // Builds a drop template with component T and points the item at it. The item holds a raw
    // pointer, so the caller must keep the returned owner for as long as the item may drop.
    template <class T>
    static std::unique_ptr<GameObject> MakeDrop(Item& item) {
        auto root = GameObject::CreateTemplate("Drop");
        root->AddComponent<T>()->dropSfxs = {"a", "b"};
        item.itemDropTemplate = root.get();
        return root;
    }
    // The entry stores the address of the kind, so pass one that outlives it, such as a fixture
    // field. The amount is only the base value; modifiers can still change it.
    static LootItem Entry(const LootItemType& type, float amount) {
        LootItem loot;
        loot.type = &type;
        loot.amountStat.baseValue = amount;
        return loot;
    }
    // Counts every child, including landed drops that lie inactive in the pool, so after a landing
    // the number can be higher than the drops still moving.
    int InFlight() const {
        return static_cast<int>(battle->itemsDropTransform->GetGameObject()->Children().size());
    }
};

TEST_F(LootTest, TheEnemyBasePaysHitByHitAndTheKillingHitOnlyForTheHealthLeft) {
    // A fixture entry at 100 % of the damage (the shipped content pays 10 %).
    BaseEnemy* base = SpawnEnemyBase({2, 0, 0}, 50);
    // The amount of 0 does not stop the pay: for the base the coins come from the damage of each
    // hit.
    base->lootItems.push_back(Entry(lootCoin, 0));
    // Init runs on the entry stored in the base, not on the temporary that was copied in.
    base->lootItems.back().Init(base);
    base->TakeDamage(30, false);
    EXPECT_EQ(screen->coinsCollected, 30);
    // Only 20 of the 50 health is left, so this hit of 200 pays 20 and the total becomes 50.
    base->TakeDamage(200, false);
    EXPECT_EQ(screen->coinsCollected, 50);
    EXPECT_TRUE(base->isDeath);
    // A dead base (and a finished battle) raises no more hits.
    base->TakeDamage(10, false);
    EXPECT_EQ(screen->coinsCollected, 50);
    // One drop for each of the two paying hits, none for the hit after death.
    EXPECT_EQ(InFlight(), 2);
}

TEST_F(LootTest, EveryBaseHitPaysAtLeastOneCoinWithTheContentsTenPercent) {
    BaseEnemy* base = SpawnEnemyBase({2, 0, 0}, 1000);
    // Adding -90 percent leaves a tenth of the damage as pay.
    Modifier tenPercent(ModifierType::PercentAdd, -90);
    LootItem loot = Entry(lootCoin, 0);
    loot.amountStat.AddModifiers(&tenPercent);
    base->lootItems.push_back(loot);
    base->lootItems.back().Init(base);
    struct Case {
        float damage;
        int64_t paid;
    };
    // A tenth of 2 is 0.2 and is raised to the minimum of 1; 2.5 becomes 3 and 3.5 becomes 4, so
    // halves go up. The hits total 162 of 1000 health, so the limit of the health left never plays
    // a part.
    for (Case c : {Case{2, 1}, Case{25, 3}, Case{100, 10}, Case{35, 4}}) {
        const int64_t before = screen->coinsCollected;
        base->TakeDamage(c.damage, false);
        EXPECT_EQ(screen->coinsCollected - before, c.paid) << c.damage;
    }
}

TEST_F(LootTest, AnEnemyPaysItsRoundedAmountAtDeathCreditedAtSpawnOfTheDrop) {
    struct Case {
        float amount;
        int64_t paid;
    };
    // The same rounding as for the base: 2.5 pays 3, 3.4 pays 3, and 0.2 still pays the minimum of
    // 1.
    for (Case c : {Case{2.5f, 3}, Case{0.2f, 1}, Case{3.4f, 3}}) {
        auto record = FighterRecord("raider");
        record["loot"] = {{{"kind", "Coin"}, {"amount", c.amount}}};
        Enemy* tmpl = EnemyTemplate(record);
        ASSERT_EQ(tmpl->lootItems.size(), 1u);
        // The content's kind has no item here; the fixture's kind shows the drop.
        tmpl->lootItems[0].type = &lootCoin;
        Enemy* enemy = SpawnAt(tmpl, {1, 0, 0});
        const int64_t before = screen->coinsCollected;
        enemy->Die();
        EXPECT_EQ(screen->coinsCollected - before, c.paid) << c.amount;
    }
    // Credited at once, before any drop lands: the counter text follows on landing.
    EXPECT_EQ(InFlight(), 3);
}

TEST_F(LootTest, SupportExperienceHooksOnlyWhileTheCardsAreUnlockedAndLandsOnlyInBattle) {
    auto record = FighterRecord("raider");
    Enemy* tmpl = EnemyTemplate(record);
    tmpl->lootItems.push_back(Entry(lootExp, 2));

    // The lock is looked at when the enemy spawns, not when it dies: this one spawns locked and
    // pays nothing, although the cards are unlocked again before its death.
    cards->unlockCondition = &locked;
    Enemy* lockedEnemy = SpawnAt(tmpl, {1, 0, 0});
    cards->unlockCondition = &unlocked;
    lockedEnemy->Die();
    EXPECT_EQ(screen->expCollected, 0);

    Enemy* enemy = SpawnAt(tmpl, {1, 0, 0});
    enemy->Die();
    // The screen counts the experience at death, while the cards receive it only when the drop
    // lands, within the two seconds run below.
    EXPECT_EQ(screen->expCollected, 2);
    EXPECT_EQ(cards->currentExp, 0);
    RunSeconds(2);
    EXPECT_EQ(cards->currentExp, 2);

    // A drop that lands after the end adds nothing to the cards.
    Enemy* late = SpawnAt(tmpl, {1, 0, 0});
    late->Die();
    battle->status = BattleStatus::Win;
    RunSeconds(2);
    // The late enemy died while the battle was in progress, so the screen still counts its 2 on
    // top of the first 2.
    EXPECT_EQ(screen->expCollected, 4);
    EXPECT_EQ(cards->currentExp, 2);
}

TEST_F(LootTest, SilkRoadPaysAnEnemysCoinLootAgainOnASuccessfulRoll) {
    SupportCardSilkRoad silkRoad;
    cards->supportCards.push_back(&silkRoad);
    cards->OnSupportCardPicked(&silkRoad);
    auto record = FighterRecord("raider");
    Enemy* rich = EnemyTemplate(record);
    rich->lootItems.push_back(Entry(lootExp, 2));
    rich->lootItems.push_back(Entry(lootCoin, 3));
    Enemy* poor = EnemyTemplate(record);
    poor->lootItems.push_back(Entry(lootExp, 2));
    // With a winning roll the rich enemy pays 3 + 3 coins in three drops: experience, coins and
    // the bonus. With a losing roll it pays 3 in two drops. The poor one has no coin loot to
    // repeat, so even a won roll leaves only its experience drop.
    struct Case {
        const Enemy* kind;
        int chance;
        int64_t paid;
        int drops;
    };
    // Chance 99 always wins a whole roll from 0 to 99, -1 never; the bonus is a drop of its own.
    for (Case c : {Case{rich, 99, 6, 3}, Case{rich, -1, 3, 2}, Case{poor, 99, 0, 1}}) {
        silkRoad.effectChance = c.chance;
        const int64_t before = screen->coinsCollected;
        const int flying = InFlight();
        SpawnAt(c.kind, {1, 0, 0})->Die();
        EXPECT_EQ(screen->coinsCollected - before, c.paid) << c.chance;
        EXPECT_EQ(InFlight() - flying, c.drops) << c.chance;
    }
}

TEST_F(LootTest, CrystalMineGemsGoToTheBattlesCountByKindAndNoneForTheBase) {
    SupportCardCrystalMine mine;
    mine.effectChance = 99;
    cards->supportCards.push_back(&mine);
    cards->OnSupportCardPicked(&mine);
    int64_t expected = 0;
    for (int id : {0, 1, 2}) {
        auto record = FighterRecord("raider");
        record["id"] = id;
        SpawnAt(EnemyTemplate(record), {1, 0, 0})->Die();
        // The gems grow with the id in the record: 2, 4 and 6, which makes running totals of 2, 6
        // and 12.
        expected += 2 + 2 * id;
        EXPECT_EQ(screen->gemsCollected, expected) << id;
    }
    SpawnEnemyBase({5, 0, 0})->Die();
    EXPECT_EQ(screen->gemsCollected, expected);
}

TEST_F(LootTest, DropsHopTowardsTheMiddleAtAHeightOfTheirOwn) {
    // The target is random, so many samples are checked against the range. A hop covers 1.1 to 1.5
    // sideways: from x = 2 it ends between 0.5 and 0.9. A start at exactly 0 hops to the right,
    // like one on the left side. The starting height has no influence on the result.
    for (int i = 0; i < 50; ++i) {
        Vector3 right = ItemDrop::HopTarget({2, 3, 0});
        EXPECT_GE(right.x, 0.5f);
        EXPECT_LE(right.x, 0.9f);
        EXPECT_GE(right.y, -0.7f);
        EXPECT_LE(right.y, 0.7f);
        for (float x : {0.0f, -2.0f}) {
            Vector3 left = ItemDrop::HopTarget({x, -4, 0});
            EXPECT_GE(left.x, x + 1.1f);
            EXPECT_LE(left.x, x + 1.5f);
            EXPECT_GE(left.y, -0.7f);
            EXPECT_LE(left.y, 0.7f);
        }
    }
}

TEST_F(LootTest, CoinDropsFlyWhilePausedExperienceDropsWait) {
    Time::SetTimeScale(0);
    int coinLanded = 0, expLanded = 0;
    coinDrop->GetComponent<ItemDrop>()->Init({1, 0, 0}, {0, 4, 0}, [&] { ++coinLanded; });
    expDrop->GetComponent<ItemDrop>()->Init({1, 0, 0}, {0, 4, 0}, [&] { ++expLanded; });
    // The coin drop's flight ends between 1.8 and 1.9 seconds of unscaled time.
    RunSeconds(1.8);
    EXPECT_EQ(coinLanded, 0);
    RunSeconds(0.1);
    EXPECT_EQ(coinLanded, 1);
    RunSeconds(5);
    EXPECT_EQ(expLanded, 0);
    // The landed drop went back to the pool; the waiting one is still out.
    EXPECT_EQ(InFlight(), 2);
    int active = 0;
    for (GameObject* o : battle->itemsDropTransform->GetGameObject()->Children())
        active += o->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(active, 1);
    // The time scale is global, so it must be restored or later tests would run frozen.
    Time::SetTimeScale(1);
}

TEST_F(LootTest, ADropWithoutSoundsIsRejectedAtLoad) {
    GameContent::Clear();
    GameContent::AddItem(std::make_unique<Coin>())->id = "Coin";
    // The nested braces make an array holding one object, whose list of sounds is empty.
    nlohmann::json drops = {{{"item", "Coin"}, {"dropSfxs", nlohmann::json::array()}}};
    LootContent::LoadDrops(drops, "test");
    EXPECT_EQ(GameContent::FindItem("Coin")->itemDropTemplate, nullptr);
    EXPECT_EQ(errors.size(), 1u);
    // The content is global too; clearing it keeps this lone Coin out of later tests.
    GameContent::Clear();
}
}  // namespace
