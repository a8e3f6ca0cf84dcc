// The user, notification-data, app-update and tester clients as the services receive them.
#include "SdkTestSupport.h"
#include "sdk/TovraApp.h"
#include "sdk/TovraNotificationData.h"
#include "sdk/TovraTester.h"
#include "sdk/TovraUser.h"

namespace {

// Drives the user, notification, app and tester clients against a local HTTP server and checks
// both sides: what the callbacks report and what requests arrived. Set-up starts the SDK and opens
// a second, plain HTTP client for the server's admin paths, which the tests use to seed data and
// read back what was stored. Answers are waited for by stepping the engine, so a test makes a
// call, steps until its effect shows, then looks at the recorded requests. Several tests act
// before LogIn on purpose, since what a client does without a token is part of its contract.
class ClientsNetTest : public SdkNetTest {
protected:
    void SetUp() override {
        SdkNetTest::SetUp();
        sdk = StartSdk(Settings());
        // A fatal failure in SetUp keeps the test body from running, so the tests use sdk without
        // checking it again.
        ASSERT_NE(sdk, nullptr);
        admin = std::make_unique<httplib::Client>("127.0.0.1", server->Port());
    }
    // Any method other than "PUT" goes out as a POST. A failed assertion in here leaves only this
    // helper: the test is marked as failed but carries on with its next line.
    void Admin(const std::string& method, const std::string& path, const nlohmann::json& body) {
        auto result = method == "PUT" ? admin->Put(path, body.dump(), "application/json")
                                      : admin->Post(path, body.dump(), "application/json");
        ASSERT_TRUE(result);
        ASSERT_EQ(result->status, 200) << result->body;
    }
    // Without a reply this gives a null json, whose size is 0 and which iterates as empty, so size
    // checks fail cleanly and polling loops simply try again.
    nlohmann::json AdminGet(const std::string& path) {
        auto result = admin->Get(path);
        return result ? nlohmann::json::parse(result->body) : nlohmann::json();
    }

    TovraCore* sdk = nullptr;
    std::unique_ptr<httplib::Client> admin;
};

TEST_F(ClientsNetTest, PropertiesSetBeforeTheLoginWaitAndOnlyTheLatestIsSentOnce) {
    TovraUser::SetUserProperties(PropertyMap{{"lang", "en"}});
    // Three values of lang over two calls end as the last one, "fr", and the name is dropped
    // because its value holds a '|'. What remains is the two-member body checked below.
    TovraUser::SetUserProperties(std::vector<Property>{{PropertyPreset::lang, "vi"},
                                                       {PropertyPreset::name, "A|B"},
                                                       {PropertyPreset::userType, "f"},
                                                       {PropertyPreset::lang, "fr"}});
    // Time for a request sent too early to show up; checking at once would pass even if one were
    // under way.
    StepSeconds(0.2);
    EXPECT_TRUE(Received("/api/user/set").empty());

    LogIn(sdk);
    ASSERT_TRUE(StepUntil([&] { return Received("/api/user/set").size() == 1; }));
    // The wait above ends at the first request, so these extra steps are what would reveal a
    // second one.
    StepSeconds(0.3);
    auto sets = Received("/api/user/set");
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].body, R"({"lang":"fr","userType":"f"})");
    EXPECT_TRUE(Logged(LogLevel::Error, "Invalid character in A|B"));
    EXPECT_EQ(sets[0].Header("Authorization").value_or(""), RecordedBearer(sdk->GetAccessToken()));
    auto users = AdminGet("/__admin/sdk/users");
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0]["properties"], nlohmann::json({{"lang", "fr"}, {"userType", "f"}}));

    // Read back, typed.
    std::optional<UserProperties> read;
    // With no error callback, a failed read shows only as the wait below giving up.
    TovraUser::GetProperties([&](const UserProperties& p) { read = p; }, nullptr);
    ASSERT_TRUE(StepUntil([&] { return read.has_value(); }));
    EXPECT_EQ(read->data["lang"], "fr");

    // An empty key is skipped; a set of only rejected entries posts {}.
    TovraUser::SetUserProperties(PropertyMap{{"", 1}, {"avatar", "x|y"}});
    ASSERT_TRUE(StepUntil([&] { return Received("/api/user/set").size() == 2; }));
    EXPECT_EQ(Received("/api/user/set")[1].body, "{}");
    EXPECT_TRUE(Logged(LogLevel::Error, "Property name is null or empty!!"));
}

TEST_F(ClientsNetTest, TheInstallChannelIsStoredAndReportedOnlyWithAToken) {
    sdk->SetInstallChannel("store-a");
    StepSeconds(0.2);
    EXPECT_TRUE(Received("/api/user/update").empty());
    EXPECT_EQ(KeyValueStore::GetString("tovra_install_channel"), "store-a");
    // An empty channel is ignored and does not clear the stored one.
    sdk->SetInstallChannel("");
    EXPECT_EQ(sdk->GetInstallChannel(), "store-a");

    // The first classification wins: the second call changes nothing and only logs an error.
    sdk->SetUserClassify("whale");
    sdk->SetUserClassify("minnow");
    EXPECT_EQ(sdk->GetUserClassify(), "whale");
    EXPECT_TRUE(Logged(LogLevel::Error, "UserClassify is set only once"));

    LogIn(sdk);
    // The login carried the channel set before it.
    EXPECT_EQ(AdminGet("/__admin/sdk/users")[0]["installChannel"], "store-a");
    sdk->SetInstallChannel("store b");
    ASSERT_TRUE(StepUntil([&] { return Received("/api/user/update").size() == 1; }));
    // This is the first request on the path, so neither the channel nor the classification set
    // before the login caused one of its own. The classification still travels along now, and the
    // space in the channel is sent as %20.
    EXPECT_EQ(Received("/api/user/update")[0].query, "installChannel=store%20b&userClassify=whale");
}

TEST_F(ClientsNetTest, NotificationItemsAreClaimedOnce) {
    Admin("POST", "/__admin/sdk/notifications", {{"id", "n1"}, {"data", {{"gem", 5}}}});
    Admin("POST", "/__admin/sdk/notifications", {{"id", "n2"}});
    int64_t status = 0;
    std::string message;
    // The status starts at 0 and changes only in the error callback, so a non-zero value means the
    // call was answered.
    TovraNotificationData::ClaimNotificationData(
        "n1", nullptr, [&](int64_t s, const std::string& m) { status = s, message = m; });
    ASSERT_TRUE(StepUntil([&] { return status != 0; }));
    EXPECT_EQ(status, 403);

    LogIn(sdk);
    std::vector<bool> claimed;
    // An empty optional is the answer for an item that was already claimed: a success without
    // data, not an error.
    auto onOne = [&](const std::optional<NotificationDataItem>& item) {
        claimed.push_back(item.has_value());
    };
    TovraNotificationData::ClaimNotificationData("n1", onOne, nullptr);
    ASSERT_TRUE(StepUntil([&] { return claimed.size() == 1; }));
    TovraNotificationData::ClaimNotificationData("n1", onOne, nullptr);
    ASSERT_TRUE(StepUntil([&] { return claimed.size() == 2; }));
    EXPECT_EQ(claimed, (std::vector<bool>{true, false}));

    std::optional<size_t> many;
    // Of the three ids, n1 was claimed above and "missing" was never created, which leaves n2: one
    // item, even though it was seeded without data.
    TovraNotificationData::ClaimNotificationDatas(
        {"n1", "n2", "missing"},
        [&](const std::optional<std::vector<NotificationDataItem>>& items) {
            // A missing list counts as 0, so the wait still ends and the count check reports the
            // difference.
            many = items ? items->size() : 0;
        },
        nullptr);
    ASSERT_TRUE(StepUntil([&] { return many.has_value(); }));
    EXPECT_EQ(*many, 1u);
    auto posts = Received("/api/user/notification/claims");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].body, R"(["n1","n2","missing"])");
    // The claim made before the login was answered 403 without being sent.
    EXPECT_EQ(Received("/api/user/notification/claim/n1").size(), 2u);
}

TEST_F(ClientsNetTest, AppUpdateAndVersionReportWorkBeforeTheLogin) {
    int nothing = 0;
    std::optional<UpdateInfo> update;
    TovraApp::GetUpdate(
        "en", [&](const UpdateInfo& u) { update = u; }, [&] { ++nothing; }, nullptr);
    // The app has no update entry yet, so the "nothing" callback runs and update stays empty for
    // the second call.
    ASSERT_TRUE(StepUntil([&] { return nothing == 1; }));
    auto asked = Received("/api/app/getUpdate");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(asked[0].Header("Authorization"));
    // Parsed objects are compared, so the order of the members in the body does not matter.
    EXPECT_EQ(nlohmann::json::parse(asked[0].body),
              nlohmann::json({{"appId", "app-1"},
                              {"os", 1},
                              {"version", DeviceInfo::AppVersion()},
                              {"lang", "en"},
                              {"sdkVersion", "1.2.4.0"}}));

    Admin("PUT", "/__admin/sdk/apps/app-1",
          {{"update", {{"version", "99.0.0"}, {"forceUpdate", 1}, {"link", "market://x"}}}});
    TovraApp::GetUpdate(
        "en", [&](const UpdateInfo& u) { update = u; }, [&] { ++nothing; }, nullptr);
    ASSERT_TRUE(StepUntil([&] { return update.has_value(); }));
    EXPECT_EQ(update->version, "99.0.0");
    EXPECT_EQ(update->forceUpdate, 1);

    std::vector<std::string> outcomes;
    SDKVersion versions;
    versions.tovraSdk = "1.2.4.0";
    TovraApp::SetSDKVersion(
        versions, [&] { outcomes.push_back("ok"); },
        [&](int64_t s, const std::string& m) { outcomes.push_back(std::to_string(s) + ":" + m); });
    ASSERT_TRUE(StepUntil([&] { return outcomes.size() == 1; }));
    // Added only after the first report was answered, because the fault serves a single request.
    // It replies with status 200 and the body "0", which the client treats as a failure: the error
    // callback gets 200 and an empty message, hence "200:".
    AddFault(R"({"path": "/api/app/setSDKVersion", "status": 200, "body": "0",
                 "contentType": "text/plain", "count": 1})");
    TovraApp::SetSDKVersion(
        versions, [&] { outcomes.push_back("ok"); },
        [&](int64_t s, const std::string& m) { outcomes.push_back(std::to_string(s) + ":" + m); });
    ASSERT_TRUE(StepUntil([&] { return outcomes.size() == 2; }));
    EXPECT_EQ(outcomes, (std::vector<std::string>{"ok", "200:"}));
    auto reports = AdminGet("/__admin/sdk/reports");
    ASSERT_GE(reports.size(), 1u);
    EXPECT_EQ(reports[0]["body"]["tovraSdk"], "1.2.4.0");
    EXPECT_EQ(reports[0]["packageName"], "com.example.lane");
}

TEST_F(ClientsNetTest, ATestDeviceSendsItsAppInfoAfterTheLogin) {
    TovraTester::SendAppInfo(AppInfo{});
    StepSeconds(0.2);
    EXPECT_TRUE(Received("/api/tester").empty());

    // The device is listed as a tester and the SDK infos are set before LogIn, because the two
    // reports awaited below follow from that login without a further call.
    Admin("PUT", "/__admin/sdk/apps/app-1", {{"testers", {"device-1"}}});
    // The padding shows which fields are trimmed: the token, the key and the versions are, the
    // environment is not.
    sdk->SetAdjustInfo(AdjustInfo(" tok ", " sandbox ", " 4.38 "));
    sdk->SetMAXInfo(MAXInfo(" key ", " 12.1 ", {}));
    LogIn(sdk);
    EXPECT_TRUE(sdk->IsTestDevice());
    ASSERT_TRUE(StepUntil([&] { return Received("/api/tester/check/appinfo").size() == 1; }));
    auto sent = Received("/api/tester/check/appinfo")[0];
    EXPECT_EQ(sent.Header("Authorization").value_or(""), RecordedBearer(sdk->GetAccessToken()));
    // The request record hides members named like keys; the report as stored keeps them.
    EXPECT_EQ(nlohmann::json::parse(sent.body)["adjustInfo"]["appTokenKey"], "***");
    // The request is on record as it arrives; its report is stored while it is answered.
    nlohmann::json body;
    // Other kinds of report can be in the list, so the kind is matched; body stays null until an
    // app_info report has been stored.
    ASSERT_TRUE(StepUntil([&] {
        for (const auto& report : AdminGet("/__admin/sdk/reports"))
            if (report["kind"] == "app_info") body = report["body"];
        return !body.is_null();
    }));
    EXPECT_EQ(body["packageName"], "com.example.lane");
    EXPECT_EQ(body["adjustInfo"]["appTokenKey"], "tok");
    EXPECT_EQ(body["adjustInfo"]["environment"], " sandbox ");
    EXPECT_EQ(body["maxInfo"]["sdkKey"], "key");
    // Holds for a null member and for an absent one alike, as operator[] on a non-const json adds
    // a null for a missing name.
    EXPECT_TRUE(body["ironSourceInfo"].is_null());
    // The versions report of the same login names the trimmed versions.
    ASSERT_TRUE(StepUntil([&] { return Received("/api/app/setSDKVersion").size() == 1; }));
    auto versions = nlohmann::json::parse(Received("/api/app/setSDKVersion")[0].body);
    EXPECT_EQ(versions["adjustSdk"], "4.38");
    EXPECT_EQ(versions["maxSdk"], "12.1");
    EXPECT_EQ(versions["tovraSdk"], "1.2.4.0");
}

TEST_F(ClientsNetTest, TextsThatAreNotUtf8AreRefusedWithoutThrowing) {
    LogIn(sdk);
    // In the name, \xc3 opens a two-byte character but \x28 cannot continue it, and \xff never
    // occurs in UTF-8. One bad value and one bad key give the two logged errors, while the good
    // entry is still sent.
    EXPECT_NO_THROW(TovraUser::SetUserProperties(
        PropertyMap{{"lang", "vi"}, {"name", "\xc3\x28"}, {std::string("k\xff"), "x"}}));
    ASSERT_TRUE(StepUntil([&] { return Received("/api/user/set").size() == 1; }));
    EXPECT_EQ(Received("/api/user/set")[0].body, R"({"lang":"vi"})");
    EXPECT_EQ(CountLogged(LogLevel::Error, "Property is not UTF-8 text"), 2u);

    bool failed = false;
    std::string message;
    // One bad id refuses the whole list, n1 included, unlike the properties above, where only the
    // bad entries are dropped. The error callback runs inside the call, so failed is checked
    // without a step.
    EXPECT_NO_THROW(TovraNotificationData::ClaimNotificationDatas(
        {"n1", "\xff\xfe"}, nullptr, [&](int64_t, const std::string& m) {
            failed = true;
            message = m;
        }));
    EXPECT_TRUE(failed);
    EXPECT_NE(message.find("UTF-8"), std::string::npos) << message;
    StepSeconds(0.2);
    EXPECT_TRUE(Received("/api/user/notification/claims").empty());
}

}  // namespace
