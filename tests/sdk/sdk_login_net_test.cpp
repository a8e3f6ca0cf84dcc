// Configuration and login against the services over loopback.
#include "SdkTestSupport.h"
#include "sdk/LoginInfo.h"

namespace {

TEST_F(SdkNetTest, ConfigThenLoginGivesATokenUsedAsBearerOnLaterCalls) {
    TovraCore* sdk = StartSdk(Settings());
    ASSERT_NE(sdk, nullptr);
    LogIn(sdk);

    auto config = Received("/api/config");
    ASSERT_EQ(config.size(), 1u);
    EXPECT_EQ(config[0].query, "appId=app-1&deviceId=device-1&platform=1");
    EXPECT_FALSE(config[0].Header("Authorization"));

    auto logins = Received("/api/auth/sdk/login");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].Header("Content-Type").value_or(""), "application/x-msgpack");
    EXPECT_EQ(logins[0].Header("PackageName").value_or(""), "com.example.lane");
    EXPECT_FALSE(logins[0].Header("Authorization"));
    // The country was looked up once and kept.
    EXPECT_EQ(Received("/json").size(), 1u);
    EXPECT_EQ(KeyValueStore::GetString("CountryCode"), "VN");

    // The token is held in memory only.
    const std::string token = sdk->GetAccessToken();
    ASSERT_FALSE(token.empty());
    for (const std::string& key : KeyValueStore::Keys())
        EXPECT_EQ(KeyValueStore::GetString(key).find(token), std::string::npos) << key;

    bool got = false;
    TovraUser::GetProperties(
        {}, [&](const std::string&) { got = true; }, nullptr);
    ASSERT_TRUE(StepUntil([&] { return got; }));
    auto reads = Received("/api/user/properties");
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].Header("Authorization").value_or(""), "Bearer " + token);
    EXPECT_EQ(reads[0].query, "fields=");
    // The SDK-version report follows every login, without a token requirement.
    EXPECT_TRUE(StepUntil([&] { return Received("/api/app/setSDKVersion").size() == 1; }));
}
}  // namespace

namespace {

TEST_F(SdkNetTest, AutomaticStartFetchesTheConfigurationAndLogsIn) {
    TovraCore* sdk = StartSdk(Settings(", \"autoInit\": true"));
    ASSERT_NE(sdk, nullptr);
    ASSERT_TRUE(TovraInitialization::AutoInit());
    TovraInitialization::OnRuntimeInitialized();
    ASSERT_TRUE(StepUntil([sdk] { return sdk->IsLoggedIn(); })) << AllLogs();
    EXPECT_EQ(Received("/api/config").size(), 1u);
    EXPECT_EQ(Received("/api/auth/sdk/login").size(), 1u);
}

TEST_F(SdkNetTest, WithoutAutomaticStartNothingIsSentButTheClockRuns) {
    TovraCore* sdk = StartSdk(Settings());
    ASSERT_NE(sdk, nullptr);
    TovraInitialization::OnRuntimeInitialized();
    StepSeconds(2.1);
    EXPECT_TRUE(Received().empty());
    EXPECT_FALSE(sdk->IsLoggedIn());
    EXPECT_EQ(sdk->TimeCount, 2);
}

}  // namespace
