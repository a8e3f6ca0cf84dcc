// The shipped support cards: the eighteen kinds in offer order with their values, the stat
// bonuses their modifier entries give the campaign's allies, Crystal Rain's shower and
// Tornado Land's crossing on game time, and the records the loader refuses.
#include <filesystem>

#include "battle_fixture.h"
#include "cards/support/CrystalFall.h"
#include "cards/support/CrystalRain.h"
#include "cards/support/SupportCard.h"
#include "cards/support/SupportCardBeeHive.h"
#include "cards/support/SupportCardContent.h"
#include "cards/support/SupportCardController.h"
#include "cards/support/SupportCardCrystalRain.h"
#include "cards/support/SupportCardDodgeMaster.h"
#include "cards/support/SupportCardRushSite.h"
#include "cards/support/SupportCardSutando.h"
#include "cards/support/SupportCardTornadoLand.h"
#include "cards/support/Tornado.h"
#include "core/unlock/UnlockCondition.h"
#include "engine/content/Content.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"
#include "game/content/GameContentLoader.h"

namespace {
// Each test gets the shipped content loaded afresh and a controller filled with its cards. A test
// then either sends a card through the controller with Pick, or calls OnCooldownTriggered on the
// card itself so that no cooldown has to run out first.
class SupportContentTest : public BattleFixture {
protected:
    SupportCardController* cards = nullptr;
    // The controller holds the address of this member, which lives until after TearDown.
    FreeUnlockCondition unlocked;

    void SetUp() override {
        BattleFixture::SetUp();
        KeyValueStore::OpenInMemory();
        Content::SetRoot(std::filesystem::path(LANE_SOURCE_DIR) / "content");
        // A fatal failure here ends SetUp and keeps the test body from running, so no test works
        // with cards that did not load. TearDown still runs.
        ASSERT_TRUE(GameContentLoader::Load());
        cards = GameObject::Create("SupportCards")->AddComponent<SupportCardController>();
        cards->unlockCondition = &unlocked;
        SupportCardContent::Fill(cards);
        battle->status = BattleStatus::InProgress;
        // The first age's lane: bases at x -5 and 5, the lane from y -1 to 1.
        PlaceLane();
        // The order matters: the warlord stands third, and the crystal test expects a crystal to
        // hit with the third kind's damage.
        battle->enemiesJoinBattle = {EnemyKind("t0a0_raider"), EnemyKind("t0a0_thrower"),
                                     EnemyKind("t0a0_warlord")};
    }
    // The base fixture is torn down first, while the content and the store are still there.
    void TearDown() override {
        BattleFixture::TearDown();
        GameContentLoader::Clear();
        KeyValueStore::Close();
    }
    template <class T = SupportCard>
    static T* Card(const std::string& name) {
        // Gives null both for an unknown name and for a card that is not a T, so a null check on
        // the result also checks the card's class.
        return dynamic_cast<T*>(SupportCardContent::Find(name));
    }
    static Enemy* EnemyKind(const std::string& name) { return BattleTemplates::FindEnemy(name); }
    // An unknown name gives null instead of reaching SpawnAt.
    Ally* SpawnAlly(const std::string& name, Vector3 at) {
        const Ally* kind = BattleTemplates::FindAlly(name);
        return kind ? SpawnAt(kind, at) : nullptr;
    }
    void Pick(const std::string& name) { cards->OnSupportCardPicked(Card(name)); }
    // The live objects of class T under a parent.
    template <class T>
    static std::vector<T*> Under(Transform* parent) {
        // Looks at direct children only. Objects switched off, as pooled ones are, and objects
        // already marked for destruction are left out, so the count is of what is live in this
        // frame.
        std::vector<T*> found;
        for (GameObject* o : parent->GetGameObject()->Children())
            if (T* c = o->GetComponent<T>(); c && o->ActiveSelf() && !o->IsPendingDestroy())
                found.push_back(c);
        return found;
    }
};

TEST_F(SupportContentTest, TheEighteenKindsComeInOfferOrderWithTheirValues) {
    std::vector<std::string> names;
    for (SupportCard* card : cards->supportCards) names.push_back(card->cardName);
    // Comparing whole vectors makes a missing, extra or moved card fail alike.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "BeeHive", "CrystalRain", "TornadoLand", "RushSite", "TheTrojanHorse",
                         "Sutando", "BigLight", "BugCave", "CrystalMine", "DodgeMaster",
                         "Graveyard", "PoisonMushroom", "SilkRoad", "ElderTree", "RangerZone",
                         "FogWeather", "WizardTower", "ChainReaction"}));
    for (SupportCard* card : cards->supportCards) {
        EXPECT_FALSE(card->iconSprite.empty()) << card->cardName;
        // The key is built from the card's name: BeeHive must carry SupportCard/BeeHive/Name.
        EXPECT_EQ(card->cardNameLocalizedString, "SupportCard/" + card->cardName + "/Name");
    }
    auto* tornado = Card<SupportCardTornadoLand>("TornadoLand");
    ASSERT_NE(tornado, nullptr);
    EXPECT_FLOAT_EQ(tornado->travelDuration, 5);
    EXPECT_FLOAT_EQ(tornado->captureChance, 40);
    EXPECT_FLOAT_EQ(tornado->cooldownSeconds, 8);
    // Compared by pointer: the prerequisite has to be the very card object that Find returns, not
    // a copy with the same values.
    EXPECT_EQ(tornado->prerequisiteCards, std::vector<SupportCard*>{Card("CrystalRain")});
    EXPECT_EQ(Card("TheTrojanHorse")->prerequisiteCards,
              std::vector<SupportCard*>{Card("RushSite")});
    EXPECT_FLOAT_EQ(Card<SupportCardRushSite>("RushSite")->effectChance, 30);
    auto* sutando = Card<SupportCardSutando>("Sutando");
    EXPECT_EQ(sutando->DefaultEffectChance, 10);
    EXPECT_EQ(sutando->fullStackEffectChance, 30);
    EXPECT_EQ(sutando->maxBuffAttackSpeedStacks, 5);
    // The spirit's own id keeps the card off spirits: no campaign ally shares it.
    ASSERT_NE(sutando->sutandoTemplate, nullptr);
    for (const char* kind : {"t0a0_clubber", "t0a0_slinger", "t0a0_brute"})
        EXPECT_NE(BattleTemplates::FindAlly(kind)->id, sutando->sutandoTemplate->id) << kind;
    auto* dodge = Card<SupportCardDodgeMaster>("DodgeMaster");
    EXPECT_FLOAT_EQ(dodge->dodgeRateBonus, 10);
    EXPECT_FLOAT_EQ(dodge->damageBonusPerStack, 5);
    EXPECT_EQ(dodge->maxDamageBonusStack, 6);
    EXPECT_FLOAT_EQ(Card<SupportCardBeeHive>("BeeHive")->beeAllyTemplate->health.GetBaseValue(),
                    50);
    EXPECT_EQ(cards->debuffCard, Card("CrystalRain"));
    EXPECT_EQ(cards->tutorialCards,
              (std::vector<SupportCard*>{Card("BigLight"), Card("Graveyard")}));
    EXPECT_EQ(cards->tutorialCardsReroll,
              (std::vector<SupportCard*>{Card("DodgeMaster"), Card("Sutando"), Card("ElderTree")}));
}

TEST_F(SupportContentTest, StatBonusesReachTheirFightersAtThePickAndOnlyThem) {
    Ally* clubber = SpawnAlly("t0a0_clubber", {0, 0, 0});
    Ally* slinger = SpawnAlly("t0a0_slinger", {0, 0.5f, 0});
    Enemy* raider = SpawnAt(EnemyKind("t0a0_raider"), {1, 0, 0});
    ASSERT_TRUE(clubber && slinger && raider);
    // These values are read before the first pick, so the checks below measure the change a card
    // makes and do not depend on the numbers in the unit file.
    const float lifeSteal = clubber->lifeSteal.GetCurrentValue();
    const float enemyLifeSteal = raider->lifeSteal.GetCurrentValue();
    const float dodge = clubber->dodgeRate.GetCurrentValue();
    const float meleeRange = clubber->weapons[0]->attackRange.GetCurrentValue();
    const float range = slinger->weapons[0]->attackRange.GetCurrentValue();
    Pick("ElderTree");
    EXPECT_FLOAT_EQ(clubber->lifeSteal.GetCurrentValue(), lifeSteal + 10);
    // The enemy's value must stay put: the bonus is for allies alone.
    EXPECT_FLOAT_EQ(raider->lifeSteal.GetCurrentValue(), enemyLifeSteal);
    Pick("RangerZone");
    // A factor, not a flat bonus: a range of 4 would become 5. The clubber's melee range below
    // must not move.
    EXPECT_FLOAT_EQ(slinger->weapons[0]->attackRange.GetCurrentValue(), range * 1.25f);
    EXPECT_FLOAT_EQ(clubber->weapons[0]->attackRange.GetCurrentValue(), meleeRange);
    Pick("FogWeather");
    // The sum stops at 55: a dodge rate of 10 would become 22, while 50 would become 55 and not
    // 62.
    EXPECT_FLOAT_EQ(clubber->dodgeRate.GetCurrentValue(), std::min(dodge + 12, 55.0f));
    ASSERT_EQ(battle->vfxsTransform->GetGameObject()->Children().size(), 1u);
    // With a start position of 0, rfind matches only at the beginning of the name, so the result
    // is 0 for a name that begins with SupportFog, whatever follows it.
    EXPECT_EQ(battle->vfxsTransform->GetGameObject()->Children()[0]->Name().rfind("SupportFog", 0),
              0u);
    // A fighter spawned later has the bonuses from its first frame.
    Ally* later = SpawnAlly("t0a0_slinger", {0, -0.5f, 0});
    // No card is picked again for this fighter. The first slinger's range from before the picks
    // serves as its base, as both are of the same kind.
    EXPECT_FLOAT_EQ(later->weapons[0]->attackRange.GetCurrentValue(), range * 1.25f);
    // The expected value starts from the clubber's life steal, so this also relies on both kinds
    // having the same base.
    EXPECT_FLOAT_EQ(later->lifeSteal.GetCurrentValue(), lifeSteal + 10);
    // Chain Reaction's +20 is drawn again at every recalculation, at 50 in 100.
    Pick("ChainReaction");
    // The base value is used because the pick may already have drawn the bonus into the current
    // one.
    const float critical = clubber->criticalRate.GetBaseValue();
    int raised = 0;
    for (int i = 0; i < 1000; ++i) {
        // Each call has to replace the last draw. If bonuses stayed on, nearly every round after
        // the first success would count as raised.
        cards->RecalculateStatsForUnit(clubber);
        // A threshold of 1 lies clear of both outcomes, 0 and +20, so rounding cannot tip the
        // count.
        raised += clubber->criticalRate.GetCurrentValue() > critical + 1 ? 1 : 0;
    }
    // For 1000 even draws the standard deviation is about 0.016, so 0.06 allows nearly four of
    // them: 440 to 560 raised rounds pass.
    EXPECT_NEAR(raised / 1000.0, 0.5, 0.06);
}

TEST_F(SupportContentTest, CrystalRainDropsTwentyCrystalsOnGameTimeAndItsShowerGoesBackToThePool) {
    auto* rainCard = Card<SupportCardCrystalRain>("CrystalRain");
    ASSERT_NE(rainCard, nullptr);
    rainCard->OnCooldownTriggered({}, {});
    std::vector<CrystalRain*> showers = Under<CrystalRain>(battle->vfxsTransform.Get());
    ASSERT_EQ(showers.size(), 1u);
    Ref<CrystalRain> shower(showers[0]);
    // Paused, nothing falls.
    Time::SetTimeScale(0);
    // At one crystal every half second, two seconds of unpaused time would have dropped several.
    RunSeconds(2);
    EXPECT_TRUE(Under<CrystalFall>(battle->charactersTransform.Get()).empty());
    Time::SetTimeScale(1);
    // One crystal every half second from 0.5 s: count each arrival, 20 by 10 s.
    size_t created = 0, alive = 0;
    // The last crystal comes at 20 x 0.5 = 10 s. The three seconds after that let it land and
    // vanish, which the check for none alive needs.
    for (double t = 0; t < 13; t += kFrame) {
        Engine::Step(kFrame);
        const size_t now = Under<CrystalFall>(battle->charactersTransform.Get()).size();
        // Only growth counts: going from 1 to 2 adds one, from 2 to 1 adds nothing. The total
        // therefore relies on no crystal arriving in the same frame in which another leaves.
        if (now > alive) created += now - alive;
        alive = now;
        for (CrystalFall* crystal : Under<CrystalFall>(battle->charactersTransform.Get())) {
            const float x = crystal->GetTransform()->Position().x;
            // Crystals keep 0.7 away from either base, so x runs from -4.3 to 4.3, with a little
            // room for rounding.
            ASSERT_GE(x, -5 + 0.7f - 1e-4f);
            ASSERT_LE(x, 5 - 0.7f + 1e-4f);
        }
    }
    EXPECT_EQ(created, 20u);
    EXPECT_EQ(alive, 0u);
    // The shower object is kept for the next trigger, switched off in the pool.
    ASSERT_TRUE(shower);
    EXPECT_FALSE(shower->GetGameObject()->ActiveInHierarchy());
    rainCard->OnCooldownTriggered({}, {});
    // Under skips inactive objects, so a count of one means the second trigger has exactly one
    // shower running.
    EXPECT_EQ(Under<CrystalRain>(battle->vfxsTransform.Get()).size(), 1u);
}

TEST_F(SupportContentTest, ACrystalHitsFightersOfBothSidesOnceWithTheThirdEnemyKindsDamage) {
    auto* rainCard = Card<SupportCardCrystalRain>("CrystalRain");
    const CrystalFall* crystalTemplate = rainCard->crystalRainTemplate->crystalFallTemplate;
    ASSERT_NE(crystalTemplate, nullptr);
    Ally* ally = SpawnAlly("t0a0_clubber", {0, 0, 0});
    Enemy* enemy = SpawnAt(EnemyKind("t0a0_raider"), {0.05f, 0, 0});
    Ally* immune = SpawnAlly("t0a0_brute", {-0.05f, 0, 0});
    ASSERT_TRUE(ally && enemy && immune);
    // Nobody walks or strikes: only the crystal acts.
    battle->status = BattleStatus::None;
    // With no dodge rate, chance cannot spare a fighter and every health check below is exact.
    for (Character* c : std::initializer_list<Character*>{ally, enemy, immune})
        c->dodgeRate.ResetBaseValue(0, 0, 55);
    immune->OnCrowdControlImmunity("Test_Immunity", 10, nullptr, {});
    // The expected damage comes from the warlord, who is not on the field; neither the raider's
    // nor the brute's own weapons matter.
    const float d = EnemyKind("t0a0_warlord")->MaxWeaponDamage();
    const float allyHealth = ally->health.GetCurrentValue();
    const float enemyHealth = enemy->health.GetCurrentValue();
    const float immuneHealth = immune->health.GetCurrentValue();
    // The crystal is made directly from the template instead of by a shower, which puts it at a
    // known spot among the three fighters.
    CrystalFall* crystal =
        Instantiate(crystalTemplate, battle->charactersTransform->GetGameObject());
    crystal->GetTransform()->SetPosition({0, 0, 0});
    crystal->Init();
    // Nothing is hurt at 1.3 s and everyone is hit by 1.5 s, so these two runs bracket the moment
    // of impact.
    RunSeconds(1.3);
    EXPECT_FLOAT_EQ(ally->health.GetCurrentValue(), allyHealth);
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(ally->health.GetCurrentValue(), allyHealth - d);
    EXPECT_FLOAT_EQ(enemy->health.GetCurrentValue(), enemyHealth - d);
    EXPECT_TRUE(ally->stunnedEffect.IsRunning());
    EXPECT_TRUE(enemy->stunnedEffect.IsRunning());
    // Under immunity: the damage, not the stun.
    EXPECT_FLOAT_EQ(immune->health.GetCurrentValue(), immuneHealth - d);
    EXPECT_FALSE(immune->stunnedEffect.IsRunning());
    // Each fighter once during the hit window.
    RunSeconds(0.3);
    // At 1.8 s a second hit would show as a loss of 2d.
    EXPECT_FLOAT_EQ(ally->health.GetCurrentValue(), allyHealth - d);
    // The reference has to be taken while the crystal still exists. It turns false once the object
    // is destroyed, which a plain pointer could not show.
    Ref<CrystalFall> held(crystal);
    RunSeconds(0.6);
    EXPECT_FALSE(held);
}

TEST_F(SupportContentTest, ATornadoCrossesInItsTravelTimeOnGameTimeAndPushesOnGameTime) {
    auto* card = Card<SupportCardTornadoLand>("TornadoLand");
    // Above 0.5: from the ally base to the enemy base.
    Random::QueueValues({0.9});
    card->OnCooldownTriggered({}, {});
    std::vector<Tornado*> tornadoes = Under<Tornado>(battle->vfxsTransform.Get());
    ASSERT_EQ(tornadoes.size(), 1u);
    Ref<Tornado> tornado(tornadoes[0]);
    Time::SetTimeScale(0);
    RunSeconds(1);
    EXPECT_FLOAT_EQ(tornado->GetTransform()->Position().x, -5);
    Time::SetTimeScale(1);
    // Ten units in 5 s is 2 units a second, so after 2.5 s the tornado is at -5 + 5 = 0. The
    // tolerance of 0.05 equals 0.025 s of travel.
    RunSeconds(2.5);
    EXPECT_NEAR(tornado->GetTransform()->Position().x, 0, 0.05f);
    // This brings the total to 5.1 s, just past the travel time. The tornado may then be destroyed
    // or merely switched off.
    RunSeconds(2.6);
    EXPECT_TRUE(!tornado || !tornado->GetGameObject()->ActiveInHierarchy());
    // The push waits while the game is paused.
    battle->status = BattleStatus::None;
    Ally* ally = SpawnAlly("t0a0_clubber", {0, 0, 0});
    const float x = ally->GetTransform()->Position().x;
    Time::SetTimeScale(0);
    auto pusher = GameObject::CreateTemplate("Tornado");
    // The push is called directly, so no crossing or capture chance plays a part.
    pusher->AddComponent<Tornado>()->PushCharacterToBase(ally);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(ally->GetTransform()->Position().x, x);
    Time::SetTimeScale(1);
    RunSeconds(0.35);
    // The ally's base is on the negative side, so being pushed home lowers x.
    EXPECT_LT(ally->GetTransform()->Position().x, x - 0.9f);
}
}  // namespace

// The loader refuses a record without what the code waits on, saying why.
TEST(SupportCardContentRefusals, ARecordMissingAnAnimationAnEventOrATravelTimeIsRefused) {
    // This test does not use the fixture, so it sets up the engine, content root and units itself
    // and clears them at the end.
    Engine::Reset();
    Content::SetRoot(std::filesystem::path(LANE_SOURCE_DIR) / "content");
    ASSERT_TRUE(BattleTemplates::LoadFile("battle/units.json"));
    auto shipped = Content::ReadJson(SupportCardContent::kFile);
    ASSERT_TRUE(shipped);
    std::vector<std::string> errors;
    // The sink writes to the local errors vector by reference, so it must be removed before this
    // test returns.
    Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    // Returns a reference into the given JSON, so edits change that copy. An unknown kind marks
    // the test as failed and hands back the whole document, just to have something valid to
    // return.
    auto record = [&](nlohmann::json& cards, const std::string& kind) -> nlohmann::json& {
        for (nlohmann::json& r : cards["cards"])
            if (r["kind"] == kind) return r;
        ADD_FAILURE() << kind;
        return cards;
    };
    auto without = [](nlohmann::json& animations, const std::string& name) {
        // Erasing moves the next entry into slot i, so i steps back to look at that slot again. At
        // 0 the unsigned index wraps round and the loop's increment brings it back to 0.
        for (size_t i = 0; i < animations.size(); ++i)
            if (animations[i]["name"] == name) animations.erase(i--);
    };
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> change;
        const char* reason;
    };
    // Each reason is a piece of text that the first logged error must contain, so a refusal for
    // some other cause does not pass.
    const Case cases[] = {
        {"a bee without its appear animation",
         [&](nlohmann::json& c) {
             without(record(c, "BeeHive")["beeEnemy"]["animations"], "appear");
         },
         "\"appear\" animation"},
        {"a horse whose death has no troop event",
         [&](nlohmann::json& c) {
             for (auto& a : record(c, "TheTrojanHorse")["trojanHorse"]["animations"])
                 if (a["name"] == "dead") a.erase("events");
         },
         "\"OnEffect\" event"},
        {"a spirit without its disappear animation",
         [&](nlohmann::json& c) {
             without(record(c, "Sutando")["sutando"]["animations"], "disappear");
         },
         "\"disappear\" animation"},
        {"a tornado that takes no time",
         [&](nlohmann::json& c) { record(c, "TornadoLand")["travelDuration"] = 0; },
         "travelDuration"},
        {"a tornado that takes negative time",
         [&](nlohmann::json& c) { record(c, "TornadoLand")["travelDuration"] = -2; },
         "travelDuration"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps one case's damage out of the next.
        nlohmann::json cards = *shipped;
        c.change(cards);
        errors.clear();
        EXPECT_FALSE(SupportCardContent::LoadJson(cards, nlohmann::json::array(), "test"));
        // One bad record refuses the whole set: no card is left, not even the valid ones.
        EXPECT_TRUE(SupportCardContent::Cards().empty());
        // Must be fatal, since front() on an empty vector is undefined.
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.front().find(c.reason), std::string::npos) << errors.front();
    }
    errors.clear();
    // The unchanged records load under the same conditions, which ties the refusals above to the
    // changes made.
    EXPECT_TRUE(SupportCardContent::LoadJson(*shipped, nlohmann::json::array(), "test"));
    EXPECT_EQ(SupportCardContent::Cards().size(), 18u);
    EXPECT_TRUE(errors.empty());
    Log::SetSink({});
    SupportCardContent::Clear();
    BattleTemplates::Clear();
    Engine::Reset();
}
