// Choosing the user's data folder and proving it is usable, and the small file operations' reasons.
#include "engine/files/Files.h"
#include "engine/files/DataFolder.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// SetUp saves these in this order and TearDown restores them by the same index. A test that
// changes another variable must add it here, or the change leaks into later tests.
constexpr const char* Variables[] = {"LANE_BATTLE_DATA_DIR", "XDG_DATA_HOME", "HOME"};

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : Variables) {
            const char* value = std::getenv(name);
            // The value is copied because a later setenv may invalidate the pointer from getenv.
            // An unset variable is kept as nullopt, apart from one set to an empty text.
            saved_.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
        // mkdtemp overwrites the six X characters in place, so it needs a writable string rather
        // than a temporary or a literal.
        std::string templ = (fs::temp_directory_path() / "datafolder-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir_ = templ;
        previous_ = DataFolder::Current();
        Log::SetSink([this](LogLevel level, std::string_view line) {
            // Only Error lines are collected, so the error counts in the tests are not disturbed
            // by lower levels.
            if (level == LogLevel::Error) errors_.emplace_back(line);
        });
    }
    void TearDown() override {
        for (size_t i = 0; i < std::size(Variables); ++i) Set(Variables[i], saved_[i]);
        DataFolder::SetCurrent(previous_);
        // The sink captured this fixture, so it has to be replaced before the fixture is
        // destroyed.
        Log::SetSink({});
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing out of TearDown.
        fs::remove_all(dir_, ec);
    }

    // A nullopt removes the variable and an empty text sets it to nothing; the resolve cases rely
    // on telling the two apart.
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    std::vector<std::optional<std::string>> saved_;
    fs::path dir_;
    fs::path previous_;
    std::vector<std::string> errors_;
};

TEST_F(DataFolderTest, FlagThenVariableThenXdgThenHome) {
    using O = std::optional<std::string>;
    struct Case {
        const char* what;
        O flag, dataDir, xdg, home;
        O expected;
    };
    // Each row leaves out or spoils the stronger sources to reach the next one. The flag and
    // LANE_BATTLE_DATA_DIR are used as they are, while XDG_DATA_HOME gets "/lane-battle" added and
    // HOME gets "/.local/share/lane-battle".
    const Case cases[] = {
        {"the flag wins", "/flag", "/env", "/xdg", "/home/u", "/flag"},
        {"an empty flag is no flag", "", "/env", "/xdg", "/home/u", "/env"},
        {"the variable beats XDG", {}, "/env/data", "/xdg", "/home/u", "/env/data"},
        {"XDG beats HOME", {}, {}, "/xdg", "/home/u", "/xdg/lane-battle"},
        {"an empty variable is skipped", {}, "", "/xdg", "/home/u", "/xdg/lane-battle"},
        {"a relative XDG is skipped",
         {},
         {},
         "relative",
         "/home/u",
         "/home/u/.local/share/lane-battle"},
        {"HOME last", {}, {}, {}, "/home/u", "/home/u/.local/share/lane-battle"},
        {"nothing at all", {}, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        Set("LANE_BATTLE_DATA_DIR", c.dataDir);
        Set("XDG_DATA_HOME", c.xdg);
        Set("HOME", c.home);
        // Cleared for each row, so the one error expected when nothing resolves belongs to that
        // row.
        errors_.clear();
        const std::optional<fs::path> got = DataFolder::Resolve(c.flag);
        if (c.expected) {
            ASSERT_TRUE(got) << c.what;
            EXPECT_EQ(*got, fs::path(*c.expected)) << c.what;
            EXPECT_TRUE(errors_.empty()) << c.what;
        } else {
            EXPECT_FALSE(got) << c.what;
            EXPECT_EQ(errors_.size(), 1u) << c.what;
        }
    }
}

TEST_F(DataFolderTest, RelativeFlagIsMadeAbsolute) {
    const std::optional<fs::path> got = DataFolder::Resolve("some/data");
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->is_absolute());
    EXPECT_EQ(*got, fs::current_path() / "some" / "data");
}

TEST_F(DataFolderTest, PrepareCreatesAWritableFolderAndLeavesNoProbe) {
    const fs::path folder = dir_ / "a" / "b" / "lane-battle";
    ASSERT_TRUE(DataFolder::Prepare(folder));
    EXPECT_TRUE(fs::is_directory(folder));
    // Prepare has to remove whatever it writes to try the folder out, so a new folder ends up
    // empty.
    EXPECT_TRUE(fs::is_empty(folder));
    // Preparing again is harmless and keeps what is there.
    std::ofstream(folder / "save.db") << "data";
    EXPECT_TRUE(DataFolder::Prepare(folder));
    EXPECT_TRUE(fs::exists(folder / "save.db"));
    EXPECT_TRUE(errors_.empty());
}

TEST_F(DataFolderTest, FileInTheWayFailsClearly) {
    const fs::path file = dir_ / "not-a-folder";
    std::ofstream(file) << "keep";
    // The path is tried both as the file itself and as a folder beneath it; each must log exactly
    // one error that names the target asked for.
    for (const fs::path& target : {file, file / "below"}) {
        errors_.clear();
        EXPECT_FALSE(DataFolder::Prepare(target)) << target;
        ASSERT_EQ(errors_.size(), 1u) << target;
        EXPECT_NE(errors_[0].find(target.string()), std::string::npos) << errors_[0];
    }
    // The failed attempts must not have replaced the user's file with a folder.
    EXPECT_TRUE(fs::is_regular_file(file));
    errors_.clear();
    EXPECT_FALSE(DataFolder::Prepare(fs::path()));
    EXPECT_EQ(errors_.size(), 1u);
}

TEST_F(DataFolderTest, CurrentFolderAndSaveFile) {
    DataFolder::SetCurrent({});
    EXPECT_TRUE(DataFolder::Current().empty());
    // With no current folder the save path is empty too, not a bare "save.db" that would land in
    // the working directory.
    EXPECT_TRUE(DataFolder::SaveFile().empty());
    DataFolder::SetCurrent(dir_);
    EXPECT_EQ(DataFolder::Current(), dir_);
    EXPECT_EQ(DataFolder::SaveFile(), dir_ / "save.db");
}

// A failure names its real cause, not the outcome of a check made after it.
TEST_F(DataFolderTest, FileOperationsSayWhyTheyFailed) {
    const fs::path file = dir_ / "a-file";
    std::ofstream(file) << "x";
    std::string error;
    EXPECT_FALSE(Files::CreateFolder(file, &error));
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
    EXPECT_FALSE(Files::CreateFolder(file / "below", &error));
    // "Success" is the text of a zero error code, which would show up if the message were built
    // from a later call that had not failed.
    EXPECT_EQ(error.find("Success"), std::string::npos) << error;
    // A folder where a file is read is refused, not read as an empty text (or a throw).
    EXPECT_FALSE(Files::ReadAll(dir_, &error).has_value());
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
    // The error pointer can be left out.
    EXPECT_EQ(Files::ReadAll(file), std::optional<std::string>("x"));
}

}  // namespace
