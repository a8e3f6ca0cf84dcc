// The cloud client without a backend: its tasks' continuations, the dependency check and
// where the backend's address comes from.
#include <cstdlib>

#include "engine/settings/RuntimeSettings.h"
#include "platform/cloud/CloudAnalytics.h"
#include "platform/cloud/CloudApp.h"
#include "platform/cloud/CloudAuth.h"
#include "platform/cloud/CloudRemoteConfig.h"
#include "support/EngineTest.h"

namespace {

// Both variables are removed before the resets, so that settings read again later cannot pick up
// an address left by a test.
class CloudClientTest : public EngineTest {
protected:
    void TearDown() override {
        unsetenv("LANE_BATTLE_CLOUD_URL");
        unsetenv("LANE_BATTLE_SERVICES_URL");
        RuntimeSettings::Reset();
        CloudApp::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(CloudClientTest, AnEndedTaskContinuesOnTheNextFrameNeverInsideTheCall) {
    auto task = CloudTask<int>::FromResult(7);
    int seen = 0;
    // The callback writes to a local by reference, so the step that runs it has to come before the
    // test returns.
    task.ContinueWithOnMainThread([&](const CloudTask<int>& t) { seen = t.Result(); });
    EXPECT_EQ(seen, 0);
    Engine::Step(kFrame);
    EXPECT_EQ(seen, 7);

    // A pending one continues the frame after it ends, with its inner errors; the first end
    // is the one that counts.
    CloudTask<int> pending;
    std::string errors;
    pending.ContinueWithOnMainThread([&](const CloudTask<int>& t) {
        errors = t.IsFaulted() ? t.ExceptionText() : "not faulted";
    });
    // The task has not ended yet, so this frame must not run the continuation.
    Engine::Step(kFrame);
    EXPECT_EQ(errors, "");
    // The error comes first and wins. If SetResult could still replace it, the callback would
    // store "not faulted". The empty string right after shows that ending a task does not run its
    // continuations on the spot either.
    pending.SetError({-13010, "no object"});
    pending.SetResult(1);
    EXPECT_EQ(errors, "");
    Engine::Step(kFrame);
    // The text is the message followed by the code in parentheses.
    EXPECT_EQ(errors, "no object (-13010)");
    EXPECT_EQ(pending.ErrorCode(), -13010);
    // A faulted task has no result to hand out, so callers must look at its state before calling
    // Result().
    EXPECT_THROW(pending.Result(), std::logic_error);
}

TEST_F(CloudClientTest, TheDependencyCheckAsksNothingAndNeedsAnHttpAddress) {
    // The refused addresses are an empty one, one with another scheme, one with no host after the
    // scheme and one with no scheme at all.
    struct Case {
        const char* url;
        DependencyStatus status;
    } cases[] = {
        {"", DependencyStatus::UnavailableOther},
        {"ftp://127.0.0.1", DependencyStatus::UnavailableOther},
        {"http://", DependencyStatus::UnavailableOther},
        {"127.0.0.1:8765", DependencyStatus::UnavailableOther},
        // Nothing listens there, and the check still says available: it sends nothing.
        {"http://127.0.0.1:1", DependencyStatus::Available},
        {"https://cloud.example.com/", DependencyStatus::Available},
    };
    for (const auto& c : cases) {
        // The last argument makes setenv overwrite; without it the first case's empty value would
        // stay for the whole loop. The reset after it makes CloudApp read the variable again.
        setenv("LANE_BATTLE_CLOUD_URL", c.url, 1);
        CloudApp::Reset();
        auto check = CloudApp::CheckAndFixDependenciesAsync();
        // Checked without stepping a frame: the task has to be complete when the call returns.
        ASSERT_TRUE(check.IsCompletedSuccessfully());
        EXPECT_EQ(check.Result(), c.status) << c.url;
    }
    EXPECT_EQ(CloudApp::StatusName(DependencyStatus::UnavailableOther), "UnavailableOther");
    EXPECT_EQ(static_cast<int>(DependencyStatus::UnavailableOther), 7);
}

TEST_F(CloudClientTest, TheCloudVariableWinsOverTheServicesAddress) {
    // With the cloud variable unset, the services address is used, and its trailing slash is
    // dropped. RuntimeSettings is reset first because CloudApp takes this address from it.
    setenv("LANE_BATTLE_SERVICES_URL", "http://127.0.0.1:9000/", 1);
    RuntimeSettings::Reset();
    CloudApp::Reset();
    EXPECT_EQ(CloudApp::Settings().backendUrl, "http://127.0.0.1:9000");
    std::string error;
    // An address given to Configure beats the variable: port 9100 replaces 9000 although the
    // variable is still set.
    ASSERT_TRUE(RuntimeSettings::Configure(std::string("http://127.0.0.1:9100"), error)) << error;
    CloudApp::Reset();
    EXPECT_EQ(CloudApp::Settings().backendUrl, "http://127.0.0.1:9100");
    setenv("LANE_BATTLE_CLOUD_URL", "", 1);
    CloudApp::Reset();
    EXPECT_EQ(CloudApp::Settings().backendUrl, "") << "set but empty: no backend";
    EXPECT_EQ(CloudSettings::BucketName("gs://lane-battle.appspot.com"), "lane-battle.appspot.com");
}

TEST_F(CloudClientTest, WithoutABackendCallsFaultAndAnalyticsDrop) {
    setenv("LANE_BATTLE_CLOUD_URL", "", 1);
    CloudApp::Reset();
    // The fetch faults inside the call. No reply came, so there is no HTTP status to report and
    // the code stays 0.
    auto fetch = CloudRemoteConfig::DefaultInstance().FetchAsync(std::chrono::seconds(0));
    EXPECT_TRUE(fetch.IsFaulted());
    EXPECT_EQ(fetch.ErrorCode(), 0);
    EXPECT_EQ(CloudRemoteConfig::DefaultInstance().Info().LastFetchStatus, FetchStatus::Failure);
    EXPECT_FALSE(CloudAuth::DefaultInstance().CurrentUser());
    EXPECT_EQ(CloudAuth::DefaultInstance().GetIdTokenAsync().ErrorCode(), 401);
    CloudAnalytics::DefaultInstance().LogEvent("level_start");
    // The event is dropped when it is logged, not queued for a backend that may turn up later; no
    // frame has passed yet.
    EXPECT_EQ(CloudAnalytics::DefaultInstance().Pending(), 0u);
    // Defaults answer where no value is active.
    CloudRemoteConfig::DefaultInstance().SetDefaultsAsync({{"config_test_string", "d"}});
    EXPECT_EQ(CloudRemoteConfig::DefaultInstance().GetValue("config_test_string").StringValue, "d");
    // A key with neither an active value nor a default gives an empty string, not an error.
    EXPECT_EQ(CloudRemoteConfig::DefaultInstance().GetValue("other").StringValue, "");
}

}  // namespace
