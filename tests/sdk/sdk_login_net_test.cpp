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
    EXPECT_EQ(reads[0].Header("Authorization").value_or(""), RecordedBearer(token));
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

namespace {

TEST_F(SdkNetTest, ConfigurationSwitchesTheEnvironmentAndKeepsUnusableAddresses) {
    TovraCore* sdk = StartSdk(Settings());
    const std::string devBase = "http://127.0.0.1:1";
    httplib::Client admin("127.0.0.1", server->Port());
    nlohmann::json app = {{"config",
                           {{"environment", 1},
                            {"backgroundInterval", 0},
                            {"backgroundIntervalMax", -5},
                            {"domains",
                             {{"tovraDev", devBase},
                              {"sso", ""},
                              {"game", "ftp://elsewhere"},
                              {"tovraProd", base + "/"}}}}}};
    auto put = admin.Put("/__admin/sdk/apps/app-1", app.dump(), "application/json");
    ASSERT_TRUE(put && put->status == 200);

    std::vector<ConfigResponse> seen;
    TovraBehaviour::OnGetConfig.Add([&](const ConfigResponse& c) { seen.push_back(c); });
    bool done = false;
    sdk->GetConfig([&](const ConfigResponse& c) {
        done = true;
        EXPECT_EQ(c.environment, Environment::Development);
    });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(sdk->GetEnvironment(), Environment::Development);
    // The new development base became active with the switch; the bad ones were ignored.
    EXPECT_EQ(DomainHelper::_domainTovraDev, devBase);
    EXPECT_EQ(DomainHelper::_domainSSO, base);
    EXPECT_EQ(DomainHelper::_domainGame, base);
    EXPECT_EQ(DomainHelper::_domainTovraProd, base);
    EXPECT_EQ(DomainHelper::domainTovra, base);  // active set unchanged until the next switch
    EXPECT_EQ(DomainHelper::GetConfigUrl(), base + "/api/config");
    sdk->SetEnvironment(Environment::Development);
    EXPECT_EQ(DomainHelper::domainSSO, devBase);
    sdk->SetEnvironment(Environment::Production);
    EXPECT_EQ(DomainHelper::domainSSO, base);
    // Intervals of 0 or below are clamped.
    EXPECT_EQ(sdk->GetBackgroundInterval(), TovraBehaviour::kMinBackgroundIntervalMs);
    EXPECT_EQ(sdk->GetBackgroundIntervalMax(), TovraBehaviour::kMinBackgroundIntervalMs);
    EXPECT_TRUE(TovraBehaviour::GetCurrentConfig().has_value());
}

TEST_F(SdkNetTest, AConfigurationThatIsNotJsonOrFailsGivesTheDefault) {
    TovraCore* sdk = StartSdk(Settings());
    sdk->SetEnvironment(Environment::Development);
    AddFault(R"({"path": "/api/config", "status": 200, "body": "<html>", "contentType": "text/html",
                 "count": 1})");
    std::vector<ConfigResponse> got;
    sdk->GetConfig([&](const ConfigResponse& c) { got.push_back(c); });
    ASSERT_TRUE(StepUntil([&] { return !got.empty(); }));
    EXPECT_TRUE(Logged(LogLevel::Error, "GetConfig Error2: "));
    EXPECT_EQ(got[0].environment, Environment::Production);
    EXPECT_EQ(got[0].backgroundInterval, 2000);
    EXPECT_EQ(got[0].backgroundIntervalMax, 5000);
    EXPECT_EQ(sdk->GetEnvironment(), Environment::Production);

    AddFault(R"({"path": "/api/config", "status": 503, "count": 1})");
    sdk->GetConfig([&](const ConfigResponse& c) { got.push_back(c); });
    ASSERT_TRUE(StepUntil([&] { return got.size() == 2; }));

    // Offline: the default at once, in the same frame, with nothing sent.
    NetworkReachability::SetOverrideForTests(false);
    size_t sent = Received().size();
    sdk->GetConfig([&](const ConfigResponse& c) { got.push_back(c); });
    EXPECT_EQ(got.size(), 3u);
    EXPECT_EQ(Received().size(), sent);
}

TEST_F(SdkNetTest, TheLoginRetriesWithinItsBudgetTenSecondsApart) {
    TovraCore* sdk = StartSdk(Settings());
    KeyValueStore::SetString("CountryCode", "FR");
    sdk->SetLoginRetry(3);
    AddFault(R"({"path": "/api/auth/sdk/login", "status": 503})");
    sdk->Init();
    StepSeconds(9.5);
    EXPECT_EQ(Received("/api/auth/sdk/login").size(), 1u);
    StepSeconds(35);
    auto logins = Received("/api/auth/sdk/login");
    EXPECT_EQ(logins.size(), 3u);
    EXPECT_EQ(sdk->GetRetryCount(), 0);
    // A stored country spares the lookup.
    EXPECT_TRUE(Received("/json").empty());
    EXPECT_FALSE(sdk->IsLoggedIn());
}

TEST_F(SdkNetTest, AServerErrorOnTheLoginEndsTheBudget) {
    TovraCore* sdk = StartSdk(Settings());
    KeyValueStore::SetString("CountryCode", "FR");
    AddFault(R"({"path": "/api/auth/sdk/login", "status": 500, "count": 1})");
    sdk->Init();
    StepSeconds(25);
    EXPECT_EQ(Received("/api/auth/sdk/login").size(), 1u);
}

TEST_F(SdkNetTest, TheReloginLoopBacksOffAndRunsOncePerProcess) {
    TovraCore* sdk = StartSdk(Settings());
    LogIn(sdk);
    // A second start of the login must not start a second loop.
    sdk->Init();
    ASSERT_TRUE(StepUntil([sdk] { return sdk->IsLoggedIn(); }));
    size_t before = Received("/api/auth/sdk/login").size();
    const int32_t budget = sdk->GetRetryCount();

    AddFault(R"({"path": "/api/auth/sdk/login", "status": 503})");
    sdk->RequestRelogin();
    StepSeconds(10);
    size_t relogins = Received("/api/auth/sdk/login").size() - before;
    // Immediately, then after 1, 2 and 4 s: four in ten seconds, not one per frame.
    EXPECT_GE(relogins, 3u);
    EXPECT_LE(relogins, 5u);
    EXPECT_EQ(sdk->GetRetryCount(), budget);
    EXPECT_TRUE(sdk->ShouldRelogin());

    server->Faults().Clear();
    StepSeconds(20);
    EXPECT_FALSE(sdk->ShouldRelogin());
    EXPECT_TRUE(sdk->IsLoggedIn());
}

TEST_F(SdkNetTest, RefusedTokensBackOffAndAHealthyServiceGetsTheSessionBack) {
    TovraCore* sdk = StartSdk(Settings());
    KeyValueStore::SetString("CountryCode", "FR");
    // More refusals than the budget holds: only good logins refilling it gets the session back.
    sdk->SetLoginRetry(3);
    LogIn(sdk);
    const int refusals = 6;
    AddFault(R"({"path": "/api/user/properties", "status": 401, "count": 6})");

    double now = 0;
    std::vector<double> loginTimes;
    TovraBehaviour::OnLoginSuccess.Add([&] { loginTimes.push_back(now); });
    bool inFlight = false;
    int refused = 0;
    bool served = false;
    // The app keeps asking whenever it holds a session, as a game's screens would.
    while (now < 120 && !served) {
        if (sdk->IsLoggedIn() && !inFlight) {
            inFlight = true;
            TovraUser::GetProperties(
                {},
                [&](const std::string&) {
                    inFlight = false;
                    served = true;
                },
                [&](int64_t status, const std::string&) {
                    inFlight = false;
                    if (status == 401) ++refused;
                });
        }
        StepSeconds(0.1);
        now += 0.1;
    }
    EXPECT_TRUE(served) << refused << " refusals, logins at " << testing::PrintToString(loginTimes);
    EXPECT_TRUE(sdk->IsLoggedIn());
    EXPECT_EQ(refused, refusals);
    // One login per refusal: the first at once, then after 1, 2, 4, 8 and 16 s.
    ASSERT_EQ(loginTimes.size(), static_cast<size_t>(refusals));
    for (size_t i = 1; i < loginTimes.size(); ++i) {
        double wait = loginTimes[i] - loginTimes[i - 1];
        EXPECT_GE(wait, (1 << (i - 1)) - 0.05) << i;
        EXPECT_LT(wait, (1 << (i - 1)) + 1.0) << i;
    }
    EXPECT_EQ(sdk->GetRetryCount(), 3);
}

TEST_F(SdkNetTest, FailedConfigurationAndLoginWarnOncePerKindWithoutTheToken) {
    TovraCore* sdk = StartSdk(Settings());
    KeyValueStore::SetString("CountryCode", "FR");
    AddFault(R"({"path": "/api/config", "status": 503})");
    AddFault(R"({"path": "/api/auth/sdk/login", "status": 503})");
    int configs = 0;
    sdk->GetConfig([&](const ConfigResponse&) { ++configs; });
    sdk->GetConfig([&](const ConfigResponse&) { ++configs; });
    ASSERT_TRUE(StepUntil([&] { return configs == 2; }));
    sdk->Init();
    StepSeconds(25);
    EXPECT_EQ(Received("/api/auth/sdk/login").size(), 3u);
    EXPECT_EQ(CountLogged(LogLevel::Warning, "Tovra configuration failed (503"), 1u) << AllLogs();
    EXPECT_EQ(CountLogged(LogLevel::Warning, "Tovra login failed (503"), 1u) << AllLogs();

    // Once the login works, a later failure of the same kind is worth a line again.
    server->Faults().Clear();
    StepSeconds(10.5);
    ASSERT_TRUE(sdk->IsLoggedIn());
    const std::string token = sdk->GetAccessToken();
    AddFault(R"({"path": "/api/auth/sdk/login", "status": 503})");
    sdk->Init();
    StepSeconds(1);
    EXPECT_EQ(CountLogged(LogLevel::Warning, "Tovra login failed (503"), 2u);
    EXPECT_EQ(AllLogs().find(token), std::string::npos);
}

TEST_F(SdkNetTest, AConfigurationCompletionThatThrowsRunsTwiceAndNeverReachesTheCaller) {
    TovraCore* sdk = StartSdk(Settings());
    int runs = 0;
    auto throwing = [&](const ConfigResponse&) {
        ++runs;
        throw std::runtime_error("completion broke");
    };
    EXPECT_NO_THROW(sdk->GetConfig(throwing));
    StepSeconds(0.5);
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(Logged(LogLevel::Error, "GetConfig Error2: completion broke"));
    EXPECT_TRUE(TovraBehaviour::GetCurrentConfig().has_value());

    // Offline the default is applied at once, inside the call: the throw stays inside too.
    NetworkReachability::SetOverrideForTests(false);
    runs = 0;
    EXPECT_NO_THROW(sdk->GetConfig(throwing));
    EXPECT_EQ(runs, 1);
}

TEST_F(SdkNetTest, TheTokenAndOtherSecretsNeverReachTheLog) {
    TovraCore* sdk = StartSdk(Settings(", \"logRuntime\": true"));
    LogIn(sdk);
    const std::string token = sdk->GetAccessToken();
    TovraUser::SetUserProperties(PropertyMap{{"fcmToken", "fcm-secret-123"}, {"lang", "vi"}});
    StepUntil([&] { return Received("/api/user/set").size() == 1; });
    StepSeconds(0.2);
    std::string all = AllLogs();
    EXPECT_EQ(all.find(token), std::string::npos);
    EXPECT_EQ(all.find("fcm-secret-123"), std::string::npos);
    // The request lines are there, with the JSON body redacted.
    EXPECT_NE(all.find("/api/user/set: 200 send"), std::string::npos) << all;
    EXPECT_NE(all.find("\"lang\":\"vi\""), std::string::npos);
    EXPECT_NE(all.find("/api/auth/sdk/login: 200 send"), std::string::npos);
    // Even a line that names the token outright is scrubbed.
    LogUtil::Log("token is " + token);
    EXPECT_EQ(AllLogs().find(token), std::string::npos);
}

}  // namespace
