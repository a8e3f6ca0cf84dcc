// Reading designer data: finding the content folder, bad files, and records read with defaults.
#include "engine/content/Content.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A record nested in UnitRecord. Its defaults differ from zero and empty, so a test can tell a
// kept default from a value that was merely zeroed.
struct Weapon {
    std::string name = "fist";
    int damage = 1;
    void FromJson(const nlohmann::json& j) {
        ReadField(j, "name", name);
        ReadField(j, "damage", damage);
    }
};

enum class Side { Ally = 0, Enemy = 1 };

// Used as a list entry inside UnitRecord, as the top level of a file, and for a read that has no
// file behind it.
struct Wave {
    int enemy = 0;
    int count = 1;
    float coolDown = 2.0f;
    void FromJson(const nlohmann::json& j) {
        ReadField(j, "enemy", enemy);
        ReadField(j, "count", count);
        ReadField(j, "coolDown", coolDown);
    }
};

// Has one member for each kind of value the tests read: text, numbers of several widths, a
// boolean, an enum, a list, a map, an optional, a nested record and a list of records. Members the
// data lacks, or gives with the wrong type, keep the initial values written here.
struct UnitRecord {
    std::string id = "none";
    int hp = 10;
    float speed = 1.5f;
    bool ranged = false;
    int8_t tier = 1;
    uint32_t cost = 5;
    Side side = Side::Ally;
    std::vector<int> levels = {1};
    std::map<std::string, int> stats;
    std::optional<std::string> skin;
    Weapon weapon;
    std::vector<Wave> waves;
    void FromJson(const nlohmann::json& j) {
        ReadField(j, "id", id);
        ReadField(j, "hp", hp);
        ReadField(j, "speed", speed);
        ReadField(j, "ranged", ranged);
        ReadField(j, "tier", tier);
        ReadField(j, "cost", cost);
        ReadField(j, "side", side);
        ReadField(j, "levels", levels);
        ReadField(j, "stats", stats);
        ReadField(j, "skin", skin);
        ReadField(j, "weapon", weapon);
        ReadField(j, "waves", waves);
    }
};

// Requires a member and throws when it is missing, as a careless reader might.
struct Strict {
    int value = 0;
    void FromJson(const nlohmann::json& j) { value = j.at("required").get<int>(); }
};

// Gives each test a fresh temporary content root and collects the log's warnings and errors in two
// lists, so a test can check both the value read and what was reported about it.
class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "content-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        root_ = templ;
        Content::SetRoot(root_);
        // The sink captures this fixture, so TearDown has to replace it before the fixture is
        // gone; a later log line would otherwise write into freed lists.
        Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Warning) warnings_.emplace_back(line);
            if (level == LogLevel::Error) errors_.emplace_back(line);
        });
    }
    void TearDown() override {
        Log::SetSink({});
        Content::SetRoot({});
        std::error_code ec;
        // The error_code form reports a failed removal through `ec` instead of throwing out of
        // TearDown.
        fs::remove_all(root_, ec);
    }

    // Makes the parent folders first, so tests can name nested files directly. The path is joined
    // to the root without a check, which lets a test place a file outside it with "..".
    void Write(const std::string& relative, const std::string& text) {
        const fs::path p = root_ / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

    // Both texts must occur in the same line; one line with `a` and another with `b` do not count
    // as a match.
    static bool Mentions(const std::vector<std::string>& lines, const std::string& a,
                         const std::string& b = "") {
        for (const auto& l : lines) {
            if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
        }
        return false;
    }

    fs::path root_;
    std::vector<std::string> warnings_;
    std::vector<std::string> errors_;
};

// The lookup order on a made-up disk: an install prefix inside a source tree, a second tree
// around the current folder, a named content folder and a folder that is not one.
TEST_F(ContentTest, LocateTakesTheFirstContentFolderInItsOrder) {
    // A folder counts as content by its marker file, so "plain" has an items.json but no marker.
    // The files named x only bring their folders into being, as places for a program or a current
    // folder.
    for (const char* marker : {"src/content/.content-root",
                               "src/stage/share/lane-battle/content/"
                               ".content-root",
                               "work/content/.content-root", "named/.content-root",
                               "plain/items.json", "src/build/tests/x", "work/sub/x", "lone/bin/x"})
        Write(marker, "");
    const fs::path r = root_;
    struct Case {
        const char* what;
        std::optional<fs::path> commandLine, environment;
        fs::path exe, cwd;
        std::optional<fs::path> expected;  // nothing: an error
        const char* errorMentions;
    };
    // Several rows also hold a good candidate further down the order, to show that it is not used.
    // In the first, the command line wins although the environment names a bad folder. In the
    // third, a bad command line fails although the environment's folder is good, and in the fourth
    // a bad environment fails although the installed layout would have served.
    const std::vector<Case> cases = {
        {"the command line first", r / "named", r / "plain", r / "src/stage/bin", r / "work/sub",
         r / "named", nullptr},
        {"then the environment",
         {},
         r / "named",
         r / "src/stage/bin",
         r / "work/sub",
         r / "named",
         nullptr},
        {"a named folder that is not one is an error",
         r / "plain",
         r / "named",
         r / "lone/bin",
         r / "work/sub",
         {},
         "--content-dir"},
        {"so is the environment's",
         {},
         r / "plain",
         r / "src/stage/bin",
         r / "work/sub",
         {},
         Content::kDirEnvironment},
        {"the installed layout before the tree around it",
         {},
         {},
         r / "src/stage/bin",
         r / "work/sub",
         r / "src/stage/share/lane-battle/content",
         nullptr},
        {"walking up from the program",
         {},
         {},
         r / "src/build/tests",
         r / "work/sub",
         r / "src/content",
         nullptr},
        {"then from the current folder",
         {},
         {},
         r / "lone/bin",
         r / "work/sub",
         r / "work/content",
         nullptr},
        {"none at all", {}, {}, r / "lone/bin", r / "lone", {}, "--content-dir"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a message from one case cannot satisfy the next.
        std::string error;
        auto found = Content::Locate({c.commandLine, c.environment, c.exe, c.cwd}, error);
        // Compares the optionals whole: an empty `expected` demands that nothing was found, not
        // just some other folder.
        EXPECT_EQ(found, c.expected) << c.what;
        if (c.errorMentions) {
            EXPECT_NE(error.find(c.errorMentions), std::string::npos) << c.what << ": " << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
        }
    }
    // With nothing found the message names every way of giving the folder.
    std::string error;
    Content::Locate({{}, {}, r / "lone/bin", r / "lone"}, error);
    EXPECT_NE(error.find(Content::kDirEnvironment), std::string::npos) << error;
}

// The test program itself sits in a build folder that may lie anywhere: the environment
// variable then finds the checkout's content.
TEST_F(ContentTest, TheProcessSearchReadsTheEnvironment) {
    const fs::path source = fs::path(LANE_SOURCE_DIR) / "content";
    setenv(Content::kDirEnvironment, source.c_str(), 1);
    // Drops the root the fixture set, so that Root() has to come from the process search, with the
    // variable already in place.
    Content::SetRoot({});
    // Both sides are made canonical because the same folder may be spelled differently, through a
    // symlink or a dot segment.
    EXPECT_EQ(fs::weakly_canonical(Content::Root()), fs::weakly_canonical(source));
    // Removed again so that later tests in this process do not inherit it, and so that the search
    // below can be seen to report no environment folder.
    unsetenv(Content::kDirEnvironment);
    EXPECT_FALSE(ContentSearch::FromProcess().environment);
    EXPECT_FALSE(ContentSearch::FromProcess().executableFolder.empty());
}

TEST_F(ContentTest, ReadsTextAndJson) {
    // The file opens with a // comment, which strict JSON does not allow; ReadJson has to accept
    // it without logging an error.
    Write("ages/age_1.json", "// a designer's note\n{\"id\": \"stone\", \"hp\": 30}\n");
    const auto text = Content::ReadText("ages/age_1.json");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("stone"), std::string::npos);
    const auto json = Content::ReadJson("ages/age_1.json");
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["hp"], 30);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(ContentTest, MissingOrOutsideFilesAreErrorsNamingThem) {
    EXPECT_FALSE(Content::ReadText("units/missing.json"));
    EXPECT_TRUE(Mentions(errors_, "units/missing.json"));
    EXPECT_FALSE(Content::ReadJson("gone.json"));
    EXPECT_FALSE(Content::Load<UnitRecord>("gone.json"));
    EXPECT_TRUE(Mentions(errors_, "gone.json"));
    // Emptied so that the count below covers just the two refusals that follow.
    errors_.clear();
    // This file really exists, next to the root, so the refusal is for leaving the root and not
    // for a missing file. The absolute path below is refused as well.
    Write("../escaped.json", "{}");
    EXPECT_FALSE(Content::ReadText("../escaped.json"));
    EXPECT_FALSE(Content::ReadText("/etc/hostname"));
    EXPECT_EQ(errors_.size(), 2u);
    // TearDown removes only the root, and this file lies beside it.
    fs::remove(root_.parent_path() / "escaped.json");
}

TEST_F(ContentTest, BadJsonIsAnErrorNamingTheFileAndPosition) {
    // The fault is the comma on the third line: two spaces, "hp" in columns 3 to 6, the colon in
    // 7, a space in 8 and the comma in 9. That is the position the error must give.
    Write("units.json", "{\n  \"id\": \"club\",\n  \"hp\": ,\n}\n");
    std::optional<nlohmann::json> json;
    EXPECT_NO_THROW(json = Content::ReadJson("units.json"));
    EXPECT_FALSE(json);
    // One failed read logs one error; this is checked before Load reads the same file again.
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_TRUE(Mentions(errors_, "units.json", "line 3, column 9")) << errors_[0];
    EXPECT_FALSE(Content::Load<UnitRecord>("units.json"));
    // An empty file is not valid JSON either, so it is an error and not an empty record.
    Write("empty.json", "");
    EXPECT_FALSE(Content::ReadJson("empty.json"));
    EXPECT_TRUE(Mentions(errors_, "empty.json"));
}

TEST_F(ContentTest, RecordsKeepDefaultsForMissingAndWrongMembers) {
    // Each bad member fails alone and the rest of the record is still read. The tier of 300 is
    // above the 127 an int8_t holds, and -2 would wrap to a huge cost if it were simply cast. In
    // the lists and numbers, 4.0 passes as an integer because it has no fraction, while 2.5 does
    // not.
    Write("unit.json", R"({
        "id": "archer",
        "hp": "lots",
        "speed": 3,
        "ranged": 1,
        "tier": 300,
        "cost": -2,
        "side": 1,
        "unknownMember": {"ignored": true},
        "weapon": {"name": "bow", "damage": 2.5},
        "levels": [1, "two", 3, 4.0]
    })");
    const std::optional<UnitRecord> unit = Content::Load<UnitRecord>("unit.json");
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->id, "archer");
    EXPECT_EQ(unit->hp, 10);         // wrong type
    EXPECT_EQ(unit->speed, 3.0f);    // an integer is a fine float
    EXPECT_EQ(unit->ranged, false);  // 1 is not a boolean
    EXPECT_EQ(unit->tier, 1);        // out of range for its type
    EXPECT_EQ(unit->cost, 5u);       // negative for an unsigned field
    EXPECT_EQ(unit->side, Side::Enemy);
    EXPECT_EQ(unit->weapon.name, "bow");
    EXPECT_EQ(unit->weapon.damage, 1);  // 2.5 is no integer
    // A bad entry keeps its place with a default, so indices still line up.
    EXPECT_EQ(unit->levels, (std::vector<int>{1, 0, 3, 4}));
    // Members absent from the file keep their defaults without a warning, which the exact count
    // below confirms.
    EXPECT_TRUE(unit->waves.empty());
    EXPECT_FALSE(unit->skin);
    EXPECT_TRUE(errors_.empty());

    // A warning gives the path from the top of the record, with a dot before a nested member and
    // brackets around a list index.
    for (const char* field : {"hp", "ranged", "tier", "cost", "weapon.damage", "levels[1]"}) {
        EXPECT_TRUE(Mentions(warnings_, "unit.json", std::string("'") + field + "'"))
            << "no warning names " << field;
    }
    // Exactly the six fields above: missing members, the unknown one and the integer given for
    // `speed` add nothing.
    EXPECT_EQ(warnings_.size(), 6u);
    EXPECT_FALSE(Mentions(warnings_, "unknownMember"));
}

TEST_F(ContentTest, NestedRecordsListsAndMaps) {
    Write("age.json", R"({
        "waves": [
            {"enemy": 2, "count": 3, "coolDown": 0.5},
            {"enemy": 4},
            {"enemy": "x", "count": 9}
        ],
        "stats": {"attack": 5, "defense": "high", "range": 7},
        "skin": "gold",
        "weapon": "sword"
    })");
    const std::optional<UnitRecord> unit = Content::Load<UnitRecord>("age.json");
    ASSERT_TRUE(unit);
    ASSERT_EQ(unit->waves.size(), 3u);
    EXPECT_EQ(unit->waves[0].enemy, 2);
    EXPECT_EQ(unit->waves[0].count, 3);
    EXPECT_EQ(unit->waves[0].coolDown, 0.5f);
    EXPECT_EQ(unit->waves[1].enemy, 4);
    EXPECT_EQ(unit->waves[1].count, 1);
    EXPECT_EQ(unit->waves[1].coolDown, 2.0f);
    // The wrong `enemy` falls back to 0, but `count` of the same entry is still read.
    EXPECT_EQ(unit->waves[2].enemy, 0);
    EXPECT_EQ(unit->waves[2].count, 9);
    // A bad map entry is left out altogether, unlike a bad list entry, which keeps its place with
    // a default.
    EXPECT_EQ(unit->stats, (std::map<std::string, int>{{"attack", 5}, {"range", 7}}));
    EXPECT_EQ(unit->skin, "gold");
    // Text where an object belongs leaves the whole nested record at its defaults.
    EXPECT_EQ(unit->weapon.name, "fist");
    EXPECT_TRUE(Mentions(warnings_, "'waves[2].enemy'"));
    EXPECT_TRUE(Mentions(warnings_, "'stats.defense'"));
    EXPECT_TRUE(Mentions(warnings_, "'weapon'", "an object"));

    // A file that is a list of records.
    Write("waves.json", R"([{"enemy": 1}, {"enemy": 2, "count": 4}])");
    // The type asked for decides the top level that is accepted: a list of records takes an array,
    // while a single record refuses one, as the next test shows.
    const auto waves = Content::Load<std::vector<Wave>>("waves.json");
    ASSERT_TRUE(waves);
    ASSERT_EQ(waves->size(), 2u);
    EXPECT_EQ((*waves)[1].count, 4);
}

TEST_F(ContentTest, WrongTopLevelOrThrowingReaderIsAnError) {
    Write("list.json", "[1, 2]");
    EXPECT_FALSE(Content::Load<UnitRecord>("list.json"));
    EXPECT_TRUE(Mentions(errors_, "list.json"));
    errors_.clear();
    Write("strict.json", R"({"other": 1})");
    std::optional<Strict> strict;
    // The reader's `at` throws on the missing member. Load has to turn that into an empty result
    // and an error naming the file, so one bad file cannot end the program.
    EXPECT_NO_THROW(strict = Content::Load<Strict>("strict.json"));
    EXPECT_FALSE(strict);
    EXPECT_TRUE(Mentions(errors_, "strict.json"));
    // The same reader succeeds once the member is there, so the failure above came from the data.
    Write("strict_ok.json", R"({"required": 4})");
    strict = Content::Load<Strict>("strict_ok.json");
    ASSERT_TRUE(strict);
    EXPECT_EQ(strict->value, 4);
}

TEST_F(ContentTest, ReadFieldOutsideAFileNamesItsSource) {
    const nlohmann::json j = {{"count", "many"}};
    Wave wave;
    {
        // Values that come from no file are named in warnings by this source while it lives. The
        // inner block ends it before the next read.
        ContentSource source("remote config EnemyWave_1_2");
        ReadField(j, "count", wave.count);
    }
    EXPECT_EQ(wave.count, 1);
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_TRUE(Mentions(warnings_, "remote config EnemyWave_1_2", "'count'"));
    // A member read on a value that is not an object is simply absent.
    ReadField(nlohmann::json(5), "count", wave.count);
    EXPECT_EQ(wave.count, 1);
}

}  // namespace
