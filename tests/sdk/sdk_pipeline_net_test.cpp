// The request pipeline's status codes and side effects, against the services with injected
// faults.
#include "SdkTestSupport.h"
#include "sdk/TovraNotificationData.h"
#include "sdk/TovraUser.h"

namespace {

struct Outcome {
    bool called = false;
    int64_t status = 0;
    std::string message;
};

class PipelineNetTest : public SdkNetTest {
protected:
    void SetUp() override {
        SdkNetTest::SetUp();
        sdk = StartSdk(Settings(", \"requestTimeOut\": 1"));
        ASSERT_NE(sdk, nullptr);
        TovraBehaviour::OnApiError.Add(
            [this](const std::string& url, int64_t status, const std::string& message) {
                apiErrors.push_back(url + " " + std::to_string(status) + " " + message);
            });
    }
    // A forced text request to the user-properties path, and what its callbacks heard.
    Outcome ReadProperties() {
        Outcome out;
        bool succeeded = false;
        TovraUser::GetProperties(
            {}, [&](const std::string&) { succeeded = true; },
            [&](int64_t status, const std::string& message) {
                out.called = true;
                out.status = status;
                out.message = message;
            });
        StepUntil([&] { return out.called || succeeded; });
        return out;
    }

    TovraCore* sdk = nullptr;
    std::vector<std::string> apiErrors;
};

TEST_F(PipelineNetTest, FailedExchangesMapToTheirStatusAndMessage) {
    LogIn(sdk);
    struct Case {
        const char* fault;
        int64_t status;
        std::string message;
    };
    const Case cases[] = {
        {R"({"path": "/api/user/properties", "status": 404, "body": "<html>no</html>",
             "contentType": "text/html", "count": 1})",
         404, "HTTP/1.1 404 Not Found"},
        {R"({"path": "/api/user/properties", "status": 500, "body": {"Message": "boom"},
             "count": 1})",
         500, "boom"},
        {R"({"path": "/api/user/properties", "status": 503, "body": "", "count": 1})", 503,
         "HTTP/1.1 503 Service Unavailable"},
        // Until cleared: the HTTP client tries once more on a fresh connection when a reused
        // one dies without a reply.
        {R"({"path": "/api/user/properties", "drop": true})", 502, "Connection Error"},
        {R"({"path": "/api/user/properties", "delayMs": 2500})", 502, "Connection Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        apiErrors.clear();
        AddFault(c.fault);
        Outcome out = ReadProperties();
        server->Faults().Clear();
        EXPECT_TRUE(out.called);
        EXPECT_EQ(out.status, c.status);
        EXPECT_EQ(out.message, c.message);
        ASSERT_EQ(apiErrors.size(), 1u);
        EXPECT_EQ(apiErrors[0], TovraUser::GetPropertyUrl().substr(0, base.size()) +
                                    "/api/user/properties?fields= " + std::to_string(c.status) +
                                    " " + c.message);
        EXPECT_TRUE(sdk->IsLoggedIn());
    }
    // The HTML body of the 404 could not be read as an error record, and said so.
    EXPECT_TRUE(Logged(LogLevel::Error, "Failed to TovraSerializer Deserialize ErrorMessage"));
}

TEST_F(PipelineNetTest, OfflineAndForcedBeforeLoginAreAnsweredWithoutSending) {
    Outcome forced = ReadProperties();
    EXPECT_EQ(forced.status, 403);
    EXPECT_EQ(forced.message, "Tovra is not Init");

    NetworkReachability::SetOverrideForTests(false);
    Outcome offline = ReadProperties();
    EXPECT_EQ(offline.status, 504);
    EXPECT_EQ(offline.message, "Network is not available");
    ASSERT_EQ(apiErrors.size(), 2u);
    EXPECT_EQ(apiErrors[1], base + "/api/user/properties?fields= 504 Network is not available");
    EXPECT_TRUE(Received().empty());
}

TEST_F(PipelineNetTest, UnauthorizedDropsTheTokenAfterTheCallbackAndLogsInAgain) {
    LogIn(sdk);
    const std::string first = sdk->GetAccessToken();
    AddFault(R"({"path": "/api/user/properties", "status": 401, "count": 1})");
    bool loggedInInsideCallback = false;
    Outcome out;
    TovraUser::GetProperties({}, nullptr, [&](int64_t status, const std::string& message) {
        out = {true, status, message};
        loggedInInsideCallback = sdk->IsLoggedIn();
    });
    ASSERT_TRUE(StepUntil([&] { return out.called; }));
    EXPECT_EQ(out.status, 401);
    EXPECT_EQ(out.message, "Unauthorized");
    EXPECT_TRUE(loggedInInsideCallback);
    EXPECT_FALSE(sdk->IsLoggedIn());
    ASSERT_TRUE(StepUntil([&] { return sdk->IsLoggedIn(); }));
    EXPECT_NE(sdk->GetAccessToken(), first);
    EXPECT_EQ(Received("/api/auth/sdk/login").size(), 2u);
}

TEST_F(PipelineNetTest, MaintenanceDropsTheTokenAndRaisesOnMaintainWithTheMessage) {
    LogIn(sdk);
    std::vector<std::string> order;
    TovraBehaviour::OnMaintain.Add([&](const std::string& m) { order.push_back("maintain " + m); });
    AddFault(R"({"path": "/api/user/properties", "status": 600,
                 "body": {"Message": "back at noon"}, "count": 1})");
    bool called = false;
    TovraUser::GetProperties({}, nullptr, [&](int64_t status, const std::string& message) {
        called = true;
        order.push_back("error " + std::to_string(status) + " " + message);
    });
    ASSERT_TRUE(StepUntil([&] { return called; }));
    EXPECT_EQ(order, (std::vector<std::string>{"maintain back at noon", "error 600 back at noon"}));
    EXPECT_FALSE(sdk->IsLoggedIn());
    // No new login follows a maintenance answer.
    StepSeconds(0.5);
    EXPECT_EQ(Received("/api/auth/sdk/login").size(), 1u);
}

TEST_F(PipelineNetTest, TheSdkTimeOutWinsOverTheCallersAndAGetCarriesTheDefaultHeaders) {
    RequestInfo request(base + "/api/config?appId=app-1", "GET");
    request.SetTimeout(30);
    bool done = false;
    sdk->StartRequest<std::string>(
        request, [&](const std::string&) { done = true; }, nullptr, false);
    ASSERT_TRUE(StepUntil([&] { return done; }));
    auto got = Received("/api/config");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Header("Content-Type").value_or(""), "application/json");
    EXPECT_EQ(got[0].Header("PackageName").value_or(""), "com.example.lane");
    EXPECT_FALSE(got[0].Header("Authorization"));

    // With a reply slower than the SDK's 1 s, the caller's 30 s does not hold the request.
    AddFault(R"({"path": "/api/config", "delayMs": 2000, "count": 1})");
    Outcome out;
    sdk->StartRequest<std::string>(
        request, nullptr,
        [&](int64_t s, const std::string& m) {
            out = {true, s, m};
        },
        false);
    auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(StepUntil([&] { return out.called; }, 10));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1900));
    EXPECT_EQ(out.status, 502);
}

TEST_F(PipelineNetTest, ALoginReplyThatDoesNotDecodeIsRetriedLikeAFailedExchange) {
    KeyValueStore::SetString("CountryCode", "FR");
    for (const char* body : {"not msgpack at all", ""}) {
        SCOPED_TRACE(body);
        apiErrors.clear();
        server->Recorder().Clear();
        AddFault(std::string(R"({"path": "/api/auth/sdk/login", "status": 200, "body": ")") + body +
                 R"(", "contentType": "text/plain", "count": 1})");
        sdk->Init();
        ASSERT_TRUE(StepUntil([&] { return !apiErrors.empty(); }));
        EXPECT_NE(apiErrors[0].find(" 502 Failed to TovraSerializer Deserialize LoginResponse"),
                  std::string::npos)
            << apiErrors[0];
        EXPECT_FALSE(sdk->IsLoggedIn());
        // Not the end of the attempts: the next one follows ten seconds later and succeeds.
        StepSeconds(10.5);
        EXPECT_TRUE(sdk->IsLoggedIn());
        EXPECT_EQ(Received("/api/auth/sdk/login").size(), 2u);
    }
}

TEST_F(PipelineNetTest, APostWhoseReusedConnectionDropsIsSentOnceAndReported) {
    LogIn(sdk);
    // A request just before keeps a connection alive for the POST to reuse.
    ReadProperties();
    AddFault(R"({"path": "/api/user/notification/claims", "drop": true, "count": 1})");
    Outcome out;
    bool succeeded = false;
    TovraNotificationData::ClaimNotificationDatas(
        {"n1"}, [&](const auto&) { succeeded = true; },
        [&](int64_t status, const std::string& message) {
            out = {true, status, message};
        });
    ASSERT_TRUE(StepUntil([&] { return out.called || succeeded; }));
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(out.status, 502);
    EXPECT_EQ(out.message, "Connection Error");
    StepSeconds(0.3);
    auto sent = Received("/api/user/notification/claims");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].fault, "drop");
}

TEST_F(PipelineNetTest, OnAMachineWithOnlyLoopbackTheLocalServicesAreReachable) {
    NetworkReachability::SetOverrideForTests(std::nullopt);
    NetworkReachability::SetInterfacesForTests(false);
    LogIn(sdk);
    EXPECT_EQ(Received("/api/config").size(), 1u);
    EXPECT_EQ(Received("/api/auth/sdk/login").size(), 1u);

    // An address off this machine is still out of reach, and nothing is sent to it.
    Outcome away;
    sdk->StartRequest<std::string>(
        RequestInfo("http://192.0.2.7:8765/api/config", "GET"), nullptr,
        [&](int64_t status, const std::string& message) {
            away = {true, status, message};
        },
        false);
    ASSERT_TRUE(StepUntil([&] { return away.called; }));
    EXPECT_EQ(away.status, 504);
    EXPECT_EQ(away.message, "Network is not available");
}

}  // namespace
