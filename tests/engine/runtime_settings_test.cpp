// The run's services address: which forms are addresses, and the command line over the
// environment over the content.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/settings/RuntimeSettings.h"

namespace {
// Tests how the address of the services is checked and which source for it wins. A flag passed to
// Configure beats the environment, which beats the address from the content, and a client's own
// variable, named here, comes before the services' one. The environment and the configured address
// belong to the whole process, so the fixture clears both after each test.
constexpr const char* kOwnEnvironment = "LANE_BATTLE_TEST_CLIENT_URL";

class RuntimeSettingsTest : public ::testing::Test {
protected:
    void TearDown() override {
        unsetenv(RuntimeSettings::kServicesUrlEnvironment);
        unsetenv(kOwnEnvironment);
        RuntimeSettings::Reset();
    }
};

TEST_F(RuntimeSettingsTest, AddressesAreHttpHostsWithAnOptionalPortAndPath) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://127.0.0.1:9000", "http://127.0.0.1:9000"},
        {"http://127.0.0.1:9000///", "http://127.0.0.1:9000"},
        {"https://services.example", "https://services.example"},
        {"http://host:8765/base/", "http://host:8765/base"},
        {"127.0.0.1:9000", nullptr},
        {"ftp://host", nullptr},
        {"http://", nullptr},
        {"http://:9000", nullptr},
        {"http://host:0", nullptr},
        {"http://host:70000", nullptr},
        {"http://host:80x", nullptr},
        {"http://host:9000/a b", nullptr},
        {"http://user@host", nullptr},
        {"http://host/?q=1", nullptr},
        {"", nullptr},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        auto url = RuntimeSettings::NormalizeServicesUrl(text, error);
        if (expected) {
            EXPECT_EQ(url, std::optional<std::string>(expected)) << text;
        } else {
            EXPECT_FALSE(url) << text;
            // A refusal has to give a reason, so the error must not be empty.
            EXPECT_FALSE(error.empty()) << text;
        }
    }
}

TEST_F(RuntimeSettingsTest, TheFlagWinsOverTheEnvironmentWhichWinsOverTheContent) {
    std::string error;
    EXPECT_EQ(RuntimeSettings::ServicesAddress("http://content:1"), "http://content:1");
    // The trailing slash shows that addresses from the environment are normalised too.
    setenv(RuntimeSettings::kServicesUrlEnvironment, "http://env:2/", 1);
    // Read at each use without Configure (tests, tools).
    EXPECT_EQ(RuntimeSettings::ServicesAddress("http://content:1"), "http://env:2");
    // No value stands for a command line without the flag, so Configure takes the environment's
    // address.
    ASSERT_TRUE(RuntimeSettings::Configure(std::nullopt, error));
    EXPECT_EQ(RuntimeSettings::ServicesUrl(), "http://env:2");
    ASSERT_TRUE(RuntimeSettings::Configure("http://flag:3", error));
    EXPECT_EQ(RuntimeSettings::ServicesAddress("http://content:1"), "http://flag:3");
    // A bad choice is refused and changes nothing.
    EXPECT_FALSE(RuntimeSettings::Configure("nonsense", error));
    // The message names the source of the bad address, here the flag and further down the
    // variable, so the user knows which one to correct.
    EXPECT_NE(error.find("--services-url"), std::string::npos) << error;
    EXPECT_EQ(RuntimeSettings::ServicesUrl(), "http://flag:3");
    setenv(RuntimeSettings::kServicesUrlEnvironment, "nonsense", 1);
    EXPECT_FALSE(RuntimeSettings::Configure(std::nullopt, error));
    EXPECT_NE(error.find(RuntimeSettings::kServicesUrlEnvironment), std::string::npos) << error;
    // An empty variable is no address.
    setenv(RuntimeSettings::kServicesUrlEnvironment, "", 1);
    // An empty variable counts as unset and not as an error. This call also replaces the flag's
    // address from before, so no address is left.
    ASSERT_TRUE(RuntimeSettings::Configure(std::nullopt, error));
    EXPECT_FALSE(RuntimeSettings::ServicesUrl());
}
TEST_F(RuntimeSettingsTest, AClientsOwnVariableWinsOverTheServicesWhichWinOverTheContent) {
    // With neither variable set, the content's address is used, normalised like the others.
    EXPECT_EQ(RuntimeSettings::ClientAddress(kOwnEnvironment, "http://content:1//"),
              "http://content:1");
    setenv(RuntimeSettings::kServicesUrlEnvironment, "http://services:2", 1);
    EXPECT_EQ(RuntimeSettings::ClientAddress(kOwnEnvironment, "http://content:1"),
              "http://services:2");
    // Both variables are set now, and the client's own wins.
    setenv(kOwnEnvironment, "http://own:3/", 1);
    EXPECT_EQ(RuntimeSettings::ClientAddress(kOwnEnvironment, "http://content:1"), "http://own:3");
}
}  // namespace
