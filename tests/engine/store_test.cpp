// The key-value store: kinds and defaults, keys, persistence, damaged files and unusable folders.
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps each byte as it is. A file that cannot be opened reads as an empty string, so
// comparing it with non-empty content fails.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// Lists main database copies only, since their -wal and -shm companions carry the same marker in
// their names. The result is sorted because directory iteration has no fixed order.
std::vector<fs::path> DamagedCopies(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.find(".damaged-") != std::string::npos && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos) {
            found.push_back(e.path());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Tests start on an empty in-memory store and call Open themselves when they need a file. Error
// lines logged along the way collect in errors_, so a test can check both that a failure was
// reported and that normal use stayed silent.
class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "kvstore-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir_ = templ;
        // The sink holds a pointer to this fixture, so TearDown must remove it before the fixture
        // is destroyed. It is set before the store opens, so errors from opening are caught as
        // well.
        Log::SetSink([this](LogLevel level, std::string_view line) {
            // The line is copied into a string because the view need not stay valid after the
            // call.
            if (level == LogLevel::Error) errors_.emplace_back(line);
        });
        KeyValueStore::OpenInMemory();
    }
    void TearDown() override {
        KeyValueStore::Close();
        Log::SetSink({});
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    fs::path dir_;
    std::vector<std::string> errors_;
};

TEST_F(KeyValueStoreTest, AbsentKeysGiveTheCallersDefault) {
    EXPECT_EQ(KeyValueStore::GetInt("Absent"), 0);
    EXPECT_EQ(KeyValueStore::GetInt("Absent", -7), -7);
    EXPECT_EQ(KeyValueStore::GetFloat("Absent"), 0.0f);
    EXPECT_EQ(KeyValueStore::GetFloat("Absent", 2.5f), 2.5f);
    EXPECT_EQ(KeyValueStore::GetString("Absent"), "");
    EXPECT_EQ(KeyValueStore::GetString("Absent", "User"), "User");
    EXPECT_FALSE(KeyValueStore::HasKey("Absent"));
    // Asking for a missing key is normal use, so it must not log an error.
    EXPECT_TRUE(errors_.empty());
}

TEST_F(KeyValueStoreTest, EachKindKeepsItsValueExactly) {
    const int32_t ints[] = {0, 1, -1, std::numeric_limits<int32_t>::max(),
                            std::numeric_limits<int32_t>::min()};
    for (int32_t v : ints) {
        ASSERT_TRUE(KeyValueStore::SetInt("Int_Key", v));
        // The default 12345 is not among the tested values, so a read that fell back to it could
        // not pass unnoticed.
        EXPECT_EQ(KeyValueStore::GetInt("Int_Key", 12345), v);
    }
    const float floats[] = {0.0f,
                            -0.0f,
                            0.1f,
                            -3.25e-30f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity()};
    for (float v : floats) {
        ASSERT_TRUE(KeyValueStore::SetFloat("Float_Key", v));
        const float back = KeyValueStore::GetFloat("Float_Key", 99.0f);
        EXPECT_EQ(back, v);
        // -0.0f compares equal to 0.0f, so only the sign bit shows that negative zero came back as
        // such.
        EXPECT_EQ(std::signbit(back), std::signbit(v));
    }
    // NaN is unequal even to itself, so it cannot join the loop above. SQLite also turns a NaN
    // bound as a double into NULL, and a store relying on that binding would give back the default
    // 1.0f here.
    KeyValueStore::SetFloat("Float_Key", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(KeyValueStore::GetFloat("Float_Key", 1.0f)));
    // Text must come back byte for byte. The 20 digits exceed a 64-bit integer, so conversion to a
    // number would lose some. The string with a nul needs its length of 10 spelled out, or it
    // would end after three characters. The last one would break a statement built by pasting
    // values into SQL.
    const std::string texts[] = {"",
                                 "True",
                                 "12345678901234567890",
                                 "ünïcødé ✓",
                                 std::string("nul\0inside", 10),
                                 std::string(1 << 20, 'x'),
                                 "'; DROP TABLE kv; --"};
    for (const std::string& v : texts) {
        ASSERT_TRUE(KeyValueStore::SetString("Text_Key", v));
        EXPECT_EQ(KeyValueStore::GetString("Text_Key", "default"), v);
    }
    EXPECT_TRUE(errors_.empty());
}

TEST_F(KeyValueStoreTest, ReadingAnotherKindGivesTheDefault) {
    KeyValueStore::SetString("Coin_Amount", "5");
    // Kinds are not converted: the text "5" read as an integer gives the default 7, not 5.
    EXPECT_EQ(KeyValueStore::GetInt("Coin_Amount", 7), 7);
    EXPECT_EQ(KeyValueStore::GetFloat("Coin_Amount", 1.5f), 1.5f);
    EXPECT_EQ(KeyValueStore::GetString("Coin_Amount"), "5");

    KeyValueStore::SetInt("Music", 1);
    EXPECT_EQ(KeyValueStore::GetString("Music", "none"), "none");
    // Even an integer is not widened to a float, so the stored 1 gives -1.0f here.
    EXPECT_EQ(KeyValueStore::GetFloat("Music", -1.0f), -1.0f);

    KeyValueStore::SetFloat("Volume", 0.5f);
    EXPECT_EQ(KeyValueStore::GetInt("Volume", 3), 3);

    // Setting another kind replaces the value and its kind.
    KeyValueStore::SetInt("Coin_Amount", 9);
    EXPECT_EQ(KeyValueStore::GetInt("Coin_Amount"), 9);
    EXPECT_EQ(KeyValueStore::GetString("Coin_Amount", "gone"), "gone");
}

TEST_F(KeyValueStoreTest, HasDeleteDeleteAllAndSortedKeys) {
    KeyValueStore::SetInt("b", 1);
    KeyValueStore::SetString("a", "x");
    KeyValueStore::SetFloat("B", 2.0f);
    KeyValueStore::SetInt("a_1", 3);
    KeyValueStore::SetInt("b", 4);  // overwriting keeps one entry
    // Keys sort by byte value, not alphabetically: "B" (0x42) comes before "a" (0x61), and "a"
    // before "a_1" because it is a prefix of it.
    EXPECT_EQ(KeyValueStore::Keys(), (std::vector<std::string>{"B", "a", "a_1", "b"}));
    EXPECT_TRUE(KeyValueStore::HasKey("B"));
    EXPECT_FALSE(KeyValueStore::HasKey("c"));

    EXPECT_TRUE(KeyValueStore::DeleteKey("a"));
    // Deleting a key that does not exist counts as success, so callers need not check first.
    EXPECT_TRUE(KeyValueStore::DeleteKey("not there"));
    EXPECT_FALSE(KeyValueStore::HasKey("a"));
    EXPECT_EQ(KeyValueStore::GetString("a", "def"), "def");
    EXPECT_EQ(KeyValueStore::Keys(), (std::vector<std::string>{"B", "a_1", "b"}));

    EXPECT_TRUE(KeyValueStore::DeleteAll());
    EXPECT_TRUE(KeyValueStore::Keys().empty());
    EXPECT_EQ(KeyValueStore::GetInt("b", -1), -1);
    // DeleteAll empties the store but leaves it open for further writes.
    KeyValueStore::SetInt("after", 1);
    EXPECT_EQ(KeyValueStore::Keys(), std::vector<std::string>{"after"});
}

TEST_F(KeyValueStoreTest, ReplaceAllKeepsOnlyTheKeptKeysAndWritesEntriesInOrder) {
    KeyValueStore::OpenInMemory();
    KeyValueStore::SetInt("Old_Progress", 5);
    KeyValueStore::SetString("Number_Of_Signed_In", "2");
    KeyValueStore::SetString("Cloud_Save_Generation_u1", "9");
    // Differs from the kept prefix "Cloud_Save_" only in its eleventh character, r against an
    // underscore. An SQL LIKE with that prefix would match it, because an unescaped underscore
    // there stands for any one character.
    KeyValueStore::SetFloat("Cloud_Saver", 1.5f);
    // The arguments are the new entries, the exact keys to keep and the key prefixes to keep.
    // Old_Progress matches neither list and goes. Not_There matches nothing stored, and naming it
    // does not create it.
    ASSERT_TRUE(KeyValueStore::ReplaceAll(
        {{"Coins", std::string("10")}, {"Music", 0}, {"Volume", 0.5f}, {"Music", 1}},
        {"Number_Of_Signed_In", "Not_There"}, {"Cloud_Save_"}));
    // Four entries give three keys, as Music is listed twice, and two old keys are kept, which
    // makes five.
    EXPECT_EQ(KeyValueStore::Keys(),
              (std::vector<std::string>{"Cloud_Save_Generation_u1", "Coins", "Music",
                                        "Number_Of_Signed_In", "Volume"}));
    EXPECT_EQ(KeyValueStore::GetString("Coins"), "10");
    // The later entry of a key given twice wins.
    EXPECT_EQ(KeyValueStore::GetInt("Music"), 1);
    EXPECT_EQ(KeyValueStore::GetFloat("Volume"), 0.5f);
    EXPECT_EQ(KeyValueStore::GetString("Number_Of_Signed_In"), "2");
    // A prefix keeps keys that start with it, not keys that merely share letters.
    EXPECT_FALSE(KeyValueStore::HasKey("Cloud_Saver"));
}

TEST_F(KeyValueStoreTest, OneTransactionWritesAllOrNothingAndPassesItsExceptionOn) {
    KeyValueStore::SetInt("A", 1);
    auto stopped = [] {
        KeyValueStore::SetInt("A", 2);
        KeyValueStore::SetString("B", "b");
        EXPECT_EQ(KeyValueStore::GetInt("A"), 2) << "reads inside see the writes made so far";
        throw std::runtime_error("stop");
    };
    // The exception undoes the transaction and still reaches the caller: A goes from 1 to 2 and
    // back to 1, and B never comes to exist.
    EXPECT_THROW(KeyValueStore::InOneTransaction(stopped), std::runtime_error);
    EXPECT_EQ(KeyValueStore::GetInt("A"), 1);
    EXPECT_FALSE(KeyValueStore::HasKey("B"));
    EXPECT_TRUE(KeyValueStore::InOneTransaction([] {
        KeyValueStore::SetInt("A", 3);
        KeyValueStore::SetString("B", "b");
    }));
    EXPECT_EQ(KeyValueStore::GetInt("A"), 3);
    EXPECT_EQ(KeyValueStore::GetString("B"), "b");
    EXPECT_TRUE(KeyValueStore::SetInt("A", 4)) << "writes after it are their own again";
    EXPECT_EQ(KeyValueStore::GetInt("A"), 4);
}

TEST_F(KeyValueStoreTest, ReopeningAFilePersistsEveryKind) {
    // Neither folder in this path exists yet, so Open has to create both.
    const fs::path file = dir_ / "nested" / "folders" / "save.db";
    ASSERT_TRUE(KeyValueStore::Open(file));
    EXPECT_TRUE(KeyValueStore::IsOpen());
    EXPECT_EQ(KeyValueStore::File(), file);
    KeyValueStore::SetInt("Current_Timeline", 3);
    KeyValueStore::SetFloat("Volume", 0.75f);
    KeyValueStore::SetString("Nick_Name", "Rin");
    KeyValueStore::SetInt("Deleted", 1);
    // A deletion must reach the file as well, or the key would return on reopening.
    KeyValueStore::DeleteKey("Deleted");
    KeyValueStore::Close();
    EXPECT_FALSE(KeyValueStore::IsOpen());

    ASSERT_TRUE(KeyValueStore::Open(file));
    EXPECT_EQ(KeyValueStore::GetInt("Current_Timeline"), 3);
    EXPECT_EQ(KeyValueStore::GetFloat("Volume"), 0.75f);
    EXPECT_EQ(KeyValueStore::GetString("Nick_Name"), "Rin");
    EXPECT_FALSE(KeyValueStore::HasKey("Deleted"));
    EXPECT_TRUE(DamagedCopies(dir_ / "nested" / "folders").empty());
    EXPECT_TRUE(errors_.empty());

    // The file is a plain WAL-mode SQLite database with one table.
    KeyValueStore::Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "wal");
    sqlite3_finalize(s);
    sqlite3_close(db);
}

TEST_F(KeyValueStoreTest, UseBeforeOpenLogsOnceAndActsAsAnEmptyStore) {
    // Drops the in-memory store from SetUp, so the calls below run with nothing opened.
    KeyValueStore::Close();
    EXPECT_FALSE(KeyValueStore::IsOpen());
    EXPECT_EQ(KeyValueStore::GetInt("Early", 5), 5);
    // The write succeeds and is kept in memory, yet IsOpen stays false, so callers can still tell
    // that nothing is being saved to a file.
    EXPECT_TRUE(KeyValueStore::SetInt("Early", 1));
    EXPECT_EQ(KeyValueStore::GetInt("Early", 5), 1);
    EXPECT_EQ(KeyValueStore::Keys(), std::vector<std::string>{"Early"});
    // Only the first of the calls above logs; the later ones stay quiet, so early use cannot flood
    // the log.
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("before Open"), std::string::npos);
    EXPECT_FALSE(KeyValueStore::IsOpen());

    // Opening a real store starts from the file, not from what was kept in memory.
    ASSERT_TRUE(KeyValueStore::Open(dir_ / "save.db"));
    EXPECT_FALSE(KeyValueStore::HasKey("Early"));
}

TEST_F(KeyValueStoreTest, GarbageFileIsMovedAsideAndAFreshStoreStarts) {
    const fs::path file = dir_ / "save.db";
    std::string garbage;
    // The file must hold real content to count as damaged, because SQLite accepts a zero-length
    // file as a new, empty database.
    for (int i = 0; i < 200; ++i) garbage += "this is not a database. ";
    WriteFile(file, garbage);
    // A leftover log has to move together with its database, or it would lie beside the fresh file
    // under the name SQLite looks for.
    WriteFile(dir_ / "save.db-wal", "stale log");

    ASSERT_TRUE(KeyValueStore::Open(file));
    const std::vector<fs::path> aside = DamagedCopies(dir_);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), garbage);
    // The log takes the copy's full name plus -wal, so the two still belong together by SQLite's
    // naming.
    fs::path asideWal = aside[0];
    asideWal += "-wal";
    EXPECT_EQ(ReadFile(asideWal), "stale log");
    const std::string name = aside[0].filename().string();
    // save.db.damaged-yyyymmddThhmmss
    ASSERT_EQ(name.size(), std::string("save.db.damaged-").size() + 15) << name;
    EXPECT_EQ(name[16 + 8], 'T') << name;

    // The whole recovery logs one error, which names both the original path and the copy so that
    // the old data can be found.
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(file.string()), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[0].find(aside[0].string()), std::string::npos) << errors_[0];

    EXPECT_TRUE(fs::exists(file));
    KeyValueStore::SetInt("Fresh", 1);
    KeyValueStore::Close();
    ASSERT_TRUE(KeyValueStore::Open(file));
    EXPECT_EQ(KeyValueStore::GetInt("Fresh"), 1);
    KeyValueStore::Close();

    // A second damage within the same second keeps the first copy and adds a numbered one.
    WriteFile(file, garbage + "again");
    ASSERT_TRUE(KeyValueStore::Open(file));
    const std::vector<fs::path> both = DamagedCopies(dir_);
    ASSERT_EQ(both.size(), 2u);
    std::vector<std::string> contents = {ReadFile(both[0]), ReadFile(both[1])};
    // The copies are compared by content, so their names and order do not matter. The first text
    // is a prefix of the second and therefore sorts first.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents[0], garbage);
    EXPECT_EQ(contents[1], garbage + "again");
}

TEST_F(KeyValueStoreTest, DamagedPagesAreMovedAside) {
    const fs::path file = dir_ / "save.db";
    ASSERT_TRUE(KeyValueStore::Open(file));
    // 3000 values of 40 characters come to 120,000 bytes before any overhead, well over the 65,536
    // required below.
    for (int i = 0; i < 3000; ++i) {
        KeyValueStore::SetString("Key_" + std::to_string(i), std::string(40, 'a' + i % 26));
    }
    KeyValueStore::Close();
    // Read only after Close, since closing the last connection moves the write-ahead log's content
    // into the main file.
    const std::string intact = ReadFile(file);
    // Ensures that the overwritten range, which ends at byte 49,152, lies wholly inside the file.
    ASSERT_GT(intact.size(), 16u * 4096);
    // Scribble over the middle of the file but keep the header, so SQLite still opens it.
    std::string broken = intact;
    // Overwrites bytes 16,384 to 49,151. The cast keeps the low byte, and as 131 is odd, each run
    // of 256 positions takes on all 256 byte values.
    for (size_t i = 4 * 4096; i < 12 * 4096; ++i) broken[i] = static_cast<char>(i * 131);
    WriteFile(file, broken);

    ASSERT_TRUE(KeyValueStore::Open(file));
    const std::vector<fs::path> aside = DamagedCopies(dir_);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), broken);
    // Nothing is salvaged from the damaged file into the new store; its data remains only in the
    // copy.
    EXPECT_TRUE(KeyValueStore::Keys().empty());
    EXPECT_EQ(errors_.size(), 1u);
}

TEST_F(KeyValueStoreTest, UnusableLocationsFailOpenWithAnError) {
    const fs::path inTheWay = dir_ / "plain-file";
    WriteFile(inTheWay, "keep me");
    struct Case {
        const char* what;
        fs::path file;
    };
    fs::create_directory(dir_ / "a-folder");
    const Case cases[] = {
        {"a file where the folder should be", inTheWay / "save.db"},
        {"a file two levels up", inTheWay / "deeper" / "save.db"},
        {"a folder where the file should be", dir_ / "a-folder"},
        {"an empty path", fs::path()},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the count below covers that one Open.
        errors_.clear();
        EXPECT_FALSE(KeyValueStore::Open(c.file)) << c.what;
        EXPECT_FALSE(KeyValueStore::IsOpen()) << c.what;
        EXPECT_EQ(errors_.size(), 1u) << c.what;
    }
    // A location that cannot be used is not treated as damage: what stands in the way is neither
    // changed nor moved aside.
    EXPECT_EQ(ReadFile(inTheWay), "keep me");
    EXPECT_TRUE(fs::is_directory(dir_ / "a-folder"));
    EXPECT_TRUE(DamagedCopies(dir_).empty());
    // The game goes on without crashing, on the in-memory stand-in.
    KeyValueStore::SetInt("Still_Works", 2);
    EXPECT_EQ(KeyValueStore::GetInt("Still_Works"), 2);
}

TEST_F(KeyValueStoreTest, ReadOnlyFolderFailsOpen) {
    // Root may write whatever the permission bits say, so Open would succeed and the test would
    // prove nothing.
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    const fs::path folder = dir_ / "locked";
    fs::create_directory(folder);
    // Without the write bit the folder can be listed and entered, but no file can be created in
    // it.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(KeyValueStore::Open(folder / "save.db"));
    EXPECT_FALSE(errors_.empty());
    // Write permission returns so that TearDown can delete the folder with anything in it.
    fs::permissions(folder, fs::perms::owner_all);
}

}  // namespace
