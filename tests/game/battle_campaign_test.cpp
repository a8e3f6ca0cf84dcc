// The campaign model: the enemy-wave record and its fallbacks, the shipped campaign content and
// the templates built from records.
#include <filesystem>
#include <fstream>

#include "battle/campaign/Map.h"
#include "battle/campaign/Timeline.h"
#include "battle/content/BattleTemplates.h"
#include "battle/units/Ally.h"
#include "battle/units/Enemy.h"
#include "engine/content/Content.h"
#include "engine/log/Log.h"
#include "support/GameTest.h"

namespace {
// One row of the parse table: a text, whether Parse gives a record for it, and the waves that
// record keeps. A row that parses but lists no kinds expects a record without waves, which is not
// the same as no record.
struct ParseCase {
    const char* name;
    const char* text;
    bool parses;
    std::vector<int> kinds;  // characterId of each wave kept
};

// A bad wave costs only itself and the rest of its record stands, while bad JSON, a non-object, a
// list of the wrong type or an empty text gives no record at all.
TEST(EnemyWaveParse, Table) {
    int errors = 0;
    // The comparison adds 1 for an error line and 0 for a line of another level, so only errors
    // are counted.
    Log::SetSink([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
    const ParseCase cases[] = {
        {"good",
         R"({"enemyWaves":[{"characterId":1,"numberSpawn":2,"timeCoolDown":1.5}]})",
         true,
         {1}},
        {"missing members read 0", R"({"enemyWaves":[{"numberSpawn":2}]})", true, {0}},
        {"no list is no wave", R"({"other":1})", true, {}},
        {"bad index skipped",
         R"({"enemyWaves":[{"characterId":3},{"characterId":-1},{"characterId":2}]})",
         true,
         {2}},
        {"wrong type skipped",
         R"({"enemyWaves":[{"characterId":"x"},{"characterId":1.5},{"characterId":1}]})",
         true,
         {1}},
        {"negative count skipped",
         R"({"enemyWaves":[{"numberSpawn":-1},{"timeCoolDown":-2}]})",
         true,
         {}},
        {"bad JSON", R"({"enemyWaves":[)", false, {}},
        {"not an object", R"([1,2])", false, {}},
        {"list of the wrong type", R"({"enemyWaves":5})", false, {}},
        {"empty", "", false, {}},
    };
    for (const ParseCase& c : cases) {
        // The 3 is the number of kinds, which makes 0 to 2 the valid range: characterId 3 and -1
        // are dropped and 2 is kept.
        auto record = EnemyWaveOfAge::Parse(c.text, c.name, 3);
        ASSERT_EQ(record.has_value(), c.parses) << c.name;
        if (!record) continue;
        std::vector<int> kinds;
        for (auto& w : record->enemyWaves) kinds.push_back(w.characterId);
        EXPECT_EQ(kinds, c.kinds) << c.name;
    }
    // Six skipped waves and three refused non-empty texts make 9, so the bound does not count on a
    // line for the empty text.
    EXPECT_GE(errors, 9);
    // The table compares kinds alone, so the count and the cool-down are read back here, this time
    // from a call that gives no number of kinds.
    auto good = EnemyWaveOfAge::Parse(cases[0].text, "good");
    EXPECT_EQ(good->enemyWaves[0].numberSpawn, 2);
    EXPECT_FLOAT_EQ(good->enemyWaves[0].timeCoolDown, 1.5f);
    Log::SetSink({});
}

// The return value tells whether the text was acceptable, not whether a record exists afterwards:
// bad text returns false and leaves the old record, empty text returns true and leaves none.
TEST(EnemyWaveParse, AgeKeepsItsRecordOnBadTextAndDropsItOnEmpty) {
    Log::SetSink([](LogLevel, std::string_view) {});
    Age age;
    // Only the number of slots matters here: two of them make characterId 1 valid, with no
    // template behind either.
    age.enemies.resize(2);
    EXPECT_TRUE(age.LoadDataEnemyWave(R"({"enemyWaves":[{"characterId":1}]})"));
    ASSERT_TRUE(age.enemyWave);
    EXPECT_FALSE(age.LoadDataEnemyWave("not json"));
    ASSERT_TRUE(age.enemyWave);
    EXPECT_EQ(age.enemyWave->enemyWaves.size(), 1u);
    EXPECT_TRUE(age.LoadDataEnemyWave(""));
    EXPECT_FALSE(age.enemyWave);
    EXPECT_EQ(EnemyWaveKey(1, 2), "timeline_1_age_2_enemy_wave_data");
    Log::SetSink({});
}

// Waves read before the age's templates are bound keep every kind; binding then drops the ones
// the age does not have.
TEST(EnemyWaveParse, KindsAreCheckedOnceTheTemplatesAreBound) {
    // An age with no enemies yet has nothing to check a characterId against, so a load keeps all
    // three waves without an error, even the one naming kind 4.
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    Age age;
    const char* text = R"({"enemyWaves":[{"characterId":0},{"characterId":1},{"characterId":4}]})";
    ASSERT_TRUE(age.LoadDataEnemyWave(text));
    ASSERT_TRUE(age.enemyWave);
    EXPECT_EQ(age.enemyWave->enemyWaves.size(), 3u);
    EXPECT_TRUE(errors.empty());
    age.enemies.resize(2);
    // With two slots bound, kinds 0 and 1 stay and 4 goes, which logs the single error expected
    // below.
    age.CheckEnemyWaves();
    ASSERT_EQ(age.enemyWave->enemyWaves.size(), 2u);
    EXPECT_EQ(age.enemyWave->enemyWaves[1].characterId, 1);
    EXPECT_EQ(errors.size(), 1u);
    // Bound already, a load checks at once.
    ASSERT_TRUE(age.LoadDataEnemyWave(text));
    EXPECT_EQ(age.enemyWave->enemyWaves.size(), 2u);
    Log::SetSink({});
}

// Each age takes the first source that gives a record: the remote text, then the asset file under
// the content root. The temporary root holds an asset for the second age only, so the first age
// shows what happens without one.
TEST(EnemyWaveParse, BadRemoteTextFallsBackToTheBuiltInAsset) {
    Log::SetSink([](LogLevel, std::string_view) {});
    auto root = std::filesystem::temp_directory_path() / "battle_wave_fallback";
    std::filesystem::create_directories(root / "remote");
    std::ofstream(root / "remote" / "timeline_0_age_1_enemy_wave_data.txt")
        << R"({"enemyWaves":[{"characterId":0,"numberSpawn":4,"timeCoolDown":2}]})";
    Content::SetRoot(root);
    Timeline timeline;
    Age a0, a1;
    a0.enemies.resize(1);
    a1.enemies.resize(1);
    timeline.ages = {&a0, &a1};
    // The first age's remote wave names no characterId, which reads 0 and fits its one slot. The
    // second age gets broken JSON, so its count of 4 can only come from the asset.
    LoadCampaignEnemyWaves({&timeline}, [](int, int a) {
        return a == 0 ? std::string(R"({"enemyWaves":[{"numberSpawn":7}]})") : std::string("{bad");
    });
    ASSERT_TRUE(a0.enemyWave);
    EXPECT_EQ(a0.enemyWave->enemyWaves[0].numberSpawn, 7) << "a good remote value wins";
    ASSERT_TRUE(a1.enemyWave);
    EXPECT_EQ(a1.enemyWave->enemyWaves[0].numberSpawn, 4) << "the built-in asset stands in";
    // An empty remote value is no value: the built-in asset, not "no waves".
    a1.enemyWave.reset();
    // The second age was cleared first, so its record must come from this load. The first age
    // still holds the 7 from the load before, and must lose it rather than keep a stale record.
    LoadCampaignEnemyWaves({&timeline}, [](int, int) { return std::string(); });
    ASSERT_TRUE(a1.enemyWave);
    EXPECT_EQ(a1.enemyWave->enemyWaves[0].numberSpawn, 4);
    EXPECT_FALSE(a0.enemyWave) << "no remote value and no asset: no record";
    // The content root is put back before its folder is deleted, so that later reads do not look
    // in a folder that is gone.
    Content::SetRoot({});
    std::filesystem::remove_all(root);
    Log::SetSink({});
}

class CampaignContentTest : public GameTest {};

TEST_F(CampaignContentTest, EveryAgeHasItsBattleArmyAndWaves) {
    const auto& timelines = GameContent::Timelines();
    ASSERT_GE(timelines.size(), 2u);
    for (Timeline* t : timelines) {
        ASSERT_GE(t->ages.size(), 3u);
        for (Age* age : t->ages) {
            SCOPED_TRACE("timeline " + std::to_string(t->id) + " age " + std::to_string(age->id));
            EXPECT_TRUE(age->map && age->baseAllyUnit && age->baseEnemyUnit);
            ASSERT_GE(age->allies.size(), 3u);
            ASSERT_GE(age->enemies.size(), 3u);
            // An ally's id has to equal its position in the list, so reordering the content
            // without renumbering it fails here.
            for (size_t i = 0; i < age->allies.size(); ++i) EXPECT_EQ(age->allies[i]->id, int(i));
            // Gathered over the whole army: one ranged enemy and one with skills are enough, and
            // they may be the same enemy.
            bool ranged = false, skilled = false;
            for (Enemy* e : age->enemies) {
                ranged |= e->attackType == CharacterAttackType::Ranged;
                skilled |= !e->skills.empty();
            }
            EXPECT_TRUE(ranged && skilled);
            ASSERT_TRUE(age->enemyWave);
            EXPECT_FALSE(age->enemyWave->enemyWaves.empty());
            EXPECT_FALSE(age->battleChests.empty());
        }
    }
}

// A record without weapons or without a name gives no fighter, whereas a bad part inside an
// otherwise usable record is only reported.
TEST(BattleTemplateRecords, BadRecordsAreRefusedWithAReason) {
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    EXPECT_EQ(BattleTemplates::MakeFighter({{"name", "unarmed"}}, true), nullptr);
    EXPECT_EQ(BattleTemplates::MakeFighter({{"health", 5}}, true), nullptr);
    auto odd = BattleTemplates::MakeFighter(
        {{"name", "odd"},
         {"bloodVfx", "no_such_effect"},
         {"weapons", {{{"attackAnimationName", "missing"}, {"points", {{{"kind", "Laser"}}}}}}}},
        false);
    ASSERT_NE(odd, nullptr) << "a fighter with odd parts still loads";
    // Two refused records, then the unknown blood effect, the missing attack animation and the
    // unknown point kind: 2 + 3 = 5.
    EXPECT_EQ(errors.size(), 5u);
    Log::SetSink({});
}
}  // namespace
