// The SDK object's set-up, its decoy, and how it applies a login answer.
#include "SdkTestSupport.h"

namespace {

// Checks how the one SDK object is created and replaced, and how it takes over the fields of a
// login answer. The tests start it from short JSON settings and hand answers straight to
// ProcessLoginInfo, so no server has to reply. Much of what they check is static and not held by
// the fixture: the current instance, the login listeners and the tunables in Constants.
class CoreTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        // Reports after a login are answered at once (504) instead of leaving the machine.
        NetworkReachability::SetOverrideForTests(false);
    }
};

TEST_F(CoreTest, SettingsWithoutAnAppIdMakeNoObjectAndTheFirstUseGetsADecoy) {
    EXPECT_EQ(StartSdk(R"({"appId": ""})"), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Error, "Tovra AppId is null or empty"));
    EXPECT_FALSE(TovraInitialization::Initialized());
    TovraInitialization::OnRuntimeInitialized();  // does nothing

    // Asking for the instance when there is none creates the decoy and logs the error; asking
    // again returns the same decoy.
    TovraCore* decoy = TovraCore::Instance();
    ASSERT_NE(decoy, nullptr);
    EXPECT_TRUE(decoy->IsDecoy());
    EXPECT_TRUE(Logged(LogLevel::Error, "Tovra is NOT set up!!!"));
    EXPECT_EQ(TovraCore::Instance(), decoy);

    // Taken while the decoy is alive: a Ref turns false once its object is destroyed, which a
    // plain pointer could not show.
    Ref<GameObject> decoyObject(decoy->GetGameObject());
    TovraCore* real = StartSdk(R"({"appId": "app-1"})");
    ASSERT_NE(real, nullptr);
    EXPECT_FALSE(real->IsDecoy());
    EXPECT_EQ(TovraCore::Instance(), real);
    EXPECT_EQ(TovraBehaviour::GetInstance(), real);
    EXPECT_FALSE(decoyObject);
    EXPECT_EQ(real->GetAppId(), "app-1");
    // The settings name neither a content type nor an address, so this and the login URL are the
    // defaults.
    EXPECT_EQ(real->GetRequestContentType(), RequestContentType::MessagePack);
    EXPECT_EQ(DomainHelper::GetLoginUrl(), "http://127.0.0.1:8765/api/auth/sdk/login");
    // It survives scene loads.
    EXPECT_EQ(real->GetGameObject()->GetScene(), SceneManager::PersistentScene());

    // A second real object destroys itself.
    GameObject* other = GameObject::Create("Another");
    other->AddComponent<TovraCore>();
    Engine::Step(kFrame);
    EXPECT_EQ(TovraCore::Instance(), real);
}

TEST_F(CoreTest, ASettingsAssetThatIsMissingIsLogged) {
    TovraInitialization::SetSettings(std::nullopt);
    TovraInitialization::LoadSettings();
    EXPECT_TRUE(Logged(LogLevel::Error, "Tovra Setting is not created"));
    // Instance() would create a decoy here, so the check has to use InstanceOrNull().
    EXPECT_EQ(TovraCore::InstanceOrNull(), nullptr);
}

TEST_F(CoreTest, ALoginAnswerAppliesTokenClockFlagsAndTunables) {
    TovraCore* sdk = StartSdk(R"({"appId": "app-1"})");
    int notified = 0;
    // Added before the counting listener, so its exception is thrown before that one gets its
    // turn.
    TovraBehaviour::OnLoginSuccess.Add([] { throw std::runtime_error("listener broke"); });
    TovraBehaviour::OnLoginSuccess.Add([&] { ++notified; });

    LoginResponse answer;
    answer.accessToken = " ab cd ";
    answer.utcTime = DateTime::UtcNow().AddSeconds(60).Ticks();
    answer.userId = "u-1";
    // A size of 0 is not applied, and LogBatchSize reads 10 afterwards; the 30 on the next line is
    // taken as it is.
    answer.logBatchSize = 0;
    answer.delayTimeSendScore = 30;
    answer.isNew = true;
    answer.createdAt = DateTime(2026, 3, 1, 0, 0, 0, DateTimeKind::Utc).Ticks();
    sdk->ProcessLoginInfo(answer);
    // Spaces are removed inside the token as well as around it.
    EXPECT_EQ(sdk->GetAccessToken(), "abcd");
    EXPECT_NEAR((sdk->GetServerUtcTime() - DateTime::UtcNow()).TotalSeconds(), 60, 2);
    EXPECT_EQ(Constants::LogBatchSize, 10);
    EXPECT_EQ(Constants::DelayTimeSendScore, 30);
    EXPECT_TRUE(sdk->IsNewUser);
    EXPECT_EQ(sdk->UserId, "u-1");
    EXPECT_EQ(sdk->GetInstallDate(), DateTime(2026, 3, 1, 0, 0, 0, DateTimeKind::Utc));
    // The throwing listener stopped the notification, not the login.
    EXPECT_EQ(notified, 0);
    EXPECT_TRUE(sdk->IsLoggedIn());

    // An answer without server time leaves the clock where it was.
    double diff = sdk->GetDiffSecondWithServer();
    LoginResponse noTime;
    noTime.accessToken = "t2";
    sdk->ProcessLoginInfo(noTime);
    EXPECT_EQ(sdk->GetDiffSecondWithServer(), diff);
    EXPECT_GT(sdk->GetServerUtcTime().Year(), 2000);

    // An answer without a token schedules the next attempt.
    sdk->ProcessLoginInfo(LoginResponse{});
    EXPECT_TRUE(sdk->IsInvoking("Login"));
}

TEST_F(CoreTest, AnAttributionIdIsAskedAtMostSixTimes) {
    TovraCore* sdk = StartSdk(R"({"appId": "app-1"})");
    int asked = 0;
    // The explicit std::function type selects the form that replies through a callback; the one
    // further down returns the id directly.
    sdk->SetFunctionGetAdjustId(std::function<void(std::function<void(const std::string&)>)>(
        [&](std::function<void(const std::string&)> reply) {
            ++asked;
            reply("");
        }));
    // These 240 seconds leave room for eight asks at one per 30 seconds, yet the count stops at
    // six. An empty reply counts as no id, so asking goes on until then.
    RunSeconds(30 * 8);
    EXPECT_EQ(asked, 6);
    EXPECT_EQ(sdk->GetTovraId(), "");

    // An exception from the game's function is turned into an empty id and does not reach the
    // caller.
    sdk->SetFunctionGetAdjustId(std::function<std::string()>(
        []() -> std::string { throw std::runtime_error("not ready"); }));
    EXPECT_EQ(sdk->GetAdjustId(), "");
}

}  // namespace
