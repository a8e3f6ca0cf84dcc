// The services' command line.
#include <gtest/gtest.h>

#include "services/ServicesOptions.h"

namespace {

// An environment in which nothing is set, so the results do not depend on the machine running the
// tests.
const char* NoEnvironment(const char*) {
    return nullptr;
}

TEST(ServicesOptionsTest, DefaultsAndFlags) {
    auto defaults = ParseServicesOptions({}, NoEnvironment);
    ASSERT_TRUE(defaults.options) << defaults.error;
    EXPECT_EQ(defaults.options->settings.port, 8765);
    EXPECT_EQ(defaults.options->settings.host, "127.0.0.1");
    // With neither data folder known, the database name is relative to the working directory.
    EXPECT_EQ(defaults.options->settings.dbPath, "services.db");
    EXPECT_FALSE(defaults.options->settings.fixedTime);
    EXPECT_FALSE(defaults.options->help);

    // Values are accepted both as the next argument and after an equals sign. Port 0 is valid and
    // lets the system choose a free port.
    auto given = ParseServicesOptions(
        {"--port", "0", "--host=::1", "--db", ":memory:", "--fixed-time=2026-01-02T03:04:05Z"},
        NoEnvironment);
    ASSERT_TRUE(given.options) << given.error;
    EXPECT_EQ(given.options->settings.port, 0);
    EXPECT_EQ(given.options->settings.host, "::1");
    EXPECT_EQ(given.options->settings.dbPath, ":memory:");
    EXPECT_EQ(given.options->settings.fixedTime, "2026-01-02T03:04:05Z");
    EXPECT_TRUE(ParseServicesOptions({"--help"}, NoEnvironment).options->help);
}

TEST(ServicesOptionsTest, DefaultDatabaseFollowsTheDataFolders) {
    // This answers for HOME as well, so the test shows that XDG_DATA_HOME wins when both are set.
    auto xdg = [](const char* name) -> const char* {
        return std::string(name) == "XDG_DATA_HOME" ? "/x/data" : "/home/p";
    };
    auto home = [](const char* name) -> const char* {
        return std::string(name) == "HOME" ? "/home/p" : nullptr;
    };
    EXPECT_EQ(DefaultServicesDbPath(xdg), "/x/data/lane-battle/services.db");
    // With HOME alone, the usual .local/share folder below it is used.
    EXPECT_EQ(DefaultServicesDbPath(home), "/home/p/.local/share/lane-battle/services.db");
}

TEST(ServicesOptionsTest, BadFlagsSayWhatIsWrong) {
    // The expected texts are the beginnings of the messages. Ports -1 and 65536 lie just outside
    // the range 0 to 65535, and -1 after --port must be taken as its value, not as another flag.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--verbose"}, "unknown flag: --verbose"},
        {{"8765"}, "unknown flag: 8765"},
        {{"--port"}, "--port needs a value"},
        {{"--port", "-1"}, "--port must be"},
        {{"--port", "65536"}, "--port must be"},
        {{"--host="}, "--host needs"},
        {{"--fixed-time", "2026-13-01T00:00:00Z"}, "--fixed-time must be"},
        {{"--help=yes"}, "--help takes no value"},
    };
    for (const auto& [args, expected] : cases) {
        auto result = ParseServicesOptions(args, NoEnvironment);
        EXPECT_FALSE(result.options) << expected;
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with the expected text.
        EXPECT_EQ(result.error.rfind(expected, 0), 0u) << result.error;
        // The message has no line break of its own, so a caller can print it as one line.
        EXPECT_EQ(result.error.find('\n'), std::string::npos);
    }
}

}  // namespace

TEST(ServicesOptionsTest, AHostOffLoopbackNeedsTheAdminToken) {
    auto withToken = [](const char* name) -> const char* {
        return std::string(name) == "LANE_BATTLE_ADMIN_TOKEN" ? "tok-123456" : nullptr;
    };
    for (const char* host : {"127.0.0.1", "127.1.2.3", "::1", "localhost"}) {
        auto loopback = ParseServicesOptions({"--host", host}, NoEnvironment);
        EXPECT_TRUE(loopback.options) << host << ": " << loopback.error;
    }
    // The first two addresses listen on all interfaces. The last name merely begins like a
    // loopback address, so comparing prefixes would wrongly accept it.
    for (const char* host : {"0.0.0.0", "::", "192.168.1.5", "127.0.0.1.example.com"}) {
        auto refused = ParseServicesOptions({"--host", host}, NoEnvironment);
        EXPECT_FALSE(refused.options) << host;
        EXPECT_NE(refused.error.find("LANE_BATTLE_ADMIN_TOKEN"), std::string::npos);
        // The same host is accepted once the variable is set, and its value must reach the
        // settings.
        auto guarded = ParseServicesOptions({"--host", host}, withToken);
        ASSERT_TRUE(guarded.options) << host << ": " << guarded.error;
        EXPECT_EQ(guarded.options->settings.adminToken, "tok-123456");
    }
}
