// The background upload against the services: pages, offline files and their replay, the
// back-off, the token refused, saved logins, time-outs and a failing cycle.
#include <filesystem>
#include <fstream>

#include "SdkTestSupport.h"
#include "engine/files/DataFolder.h"
#include "engine/files/Files.h"
#include "engine/net/NetworkReachability.h"
#include "sdk/EventUploadSettings.h"
#include "sdk/SaveLoginService.h"
#include "sdk/TovraAnalytics.h"

namespace fs = std::filesystem;

namespace {

// Follows logged events from the SDK's background loop to the services and checks both ends: rows
// and recorded requests on the server, files in the data folder. The fixture starts the SDK in an
// empty folder, logs in, shortens the loop's intervals and clears the recorder. The tests then
// inject faults, log events and wait for the state they expect. An event normally travels in a
// page; when the page fails it goes to a file under EventData, and a later cycle replays that
// file.
constexpr const char* kBatch = "/api/analytic/log/event/batch";

class UploadTest : public SdkNetTest {
protected:
    void SetUp() override {
        SdkNetTest::SetUp();
        // The process id and the test's name keep runs side by side out of each other's files.
        // What an earlier run with the same id left behind is removed first.
        folder = fs::temp_directory_path() /
                 ("lane-upload-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Comes before StartSdk, so what the SDK reads or writes while starting already falls in
        // this test's folder.
        DataFolder::SetCurrent(folder);
        sdk = StartSdk(Settings(R"(, "backgroundInterval": 1000, "backgroundIntervalMax": 1000,
                                  "eventUpload": {"requestTimeOut": 1})"));
        ASSERT_NE(sdk, nullptr);
        LogIn(sdk);
        // The configuration's intervals replaced the settings'; the tests want short ones.
        sdk->SetBackgroundInterval(1000);
        sdk->SetBackgroundIntervalMax(1000);
        // The runner holds the current delay itself, and the back-off tests read it from there, so
        // setting the two bounds is not enough.
        sdk->GetBackgroundRunner()->SetDelayMiliseconds(1000);
        // Drops the log-in's own requests; the token test counts log-ins and expects just the one
        // it provoked.
        server->Recorder().Clear();
    }
    void TearDown() override {
        // The folder stays current and on disk until the base teardown is through.
        SdkNetTest::TearDown();
        DataFolder::SetCurrent({});
        fs::remove_all(folder);
    }
    // A failed query gives -1, which satisfies none of the counts waited for, so it can't pass for
    // a real total.
    int64_t Stored() {
        auto rows = server->Store().Query("SELECT COUNT(*) AS n FROM sdk_events");
        return rows && !rows->empty() ? (*rows)[0].Int("n") : -1;
    }
    // Requests answered with a fault are recorded too, so their pages would show here as well.
    std::vector<size_t> PageSizes() {
        std::vector<size_t> sizes;
        for (const RecordedRequest& r : Received(kBatch))
            sizes.push_back(EventItem::DecodeBatch(r.body).size());
        return sizes;
    }
    size_t EventFiles() { return Files::List(folder / "EventData").size(); }
    void LogEvents(int count) {
        for (int i = 0; i < count; ++i) TovraAnalytics::LogEvent("e", {{"n", i}});
    }

    fs::path folder;
    TovraCore* sdk = nullptr;
};

TEST_F(UploadTest, TwentyFiveEventsGoUpInPagesOfTen) {
    LogEvents(25);
    // The journal's segment goes once the last page's reply is handled.
    ASSERT_TRUE(StepUntil([&] {
        return Stored() == 25 && Files::List(folder / "EventQueue").empty();
    })) << AllLogs();
    EXPECT_EQ(PageSizes(), (std::vector<size_t>{10, 10, 5}));
    for (const RecordedRequest& r : Received(kBatch)) {
        auto events = EventItem::DecodeBatch(r.body);
        // The last parameter comes after the test's own "n", which shows that the SDK appended it.
        EXPECT_EQ(events[0]->parameters->back().name, "installChannel");
    }
    EXPECT_EQ(EventFiles(), 0u);
}

TEST_F(UploadTest, AFailedFirstPageSendsTheFlushToFilesBacksOffAndIsReplayedOnce) {
    // With a count of 1 the fault spends itself on the first page, and the replay gets through.
    AddFault(R"({"path": "/api/analytic", "status": 503, "count": 1})");
    LogEvents(25);
    ASSERT_TRUE(StepUntil([&] { return EventFiles() > 0; })) << AllLogs();
    EXPECT_EQ(Received(kBatch).size(), 1u);  // no upload after the failed page
    const int32_t delay = sdk->GetBackgroundRunner()->GetDelayMilliseconds();
    // The band is 20 % either side of the 1000 ms that SetUp gave both the interval and its
    // maximum.
    EXPECT_GE(delay, 800);
    EXPECT_LE(delay, 1200);
    // The next cycle uploads nothing new, so it replays the files, which then go.
    ASSERT_TRUE(StepUntil([&] { return Stored() == 25 && EventFiles() == 0; })) << AllLogs();
    // Longer than the longest delay accepted above, so a further cycle has its chance to send
    // something twice.
    StepSeconds(1.5);
    EXPECT_EQ(Stored(), 25);
    auto stats = server->Store().Query("SELECT COUNT(*) AS n FROM sdk_event_copies");
    EXPECT_EQ((*stats)[0].Int("n"), 0);
}

TEST_F(UploadTest, AGoodFirstPageMakesTheCycleGoodAndTheRestGoesToFiles) {
    int pages = 0;
    // The fault is set as the second page is due, so page one stores its 10 events and page two
    // meets the 503. Setting it up front would fail page one instead.
    TovraBehaviour::flushPageHookForTests = [&] {
        if (++pages == 2) AddFault(R"({"path": "/api/analytic", "status": 503, "count": 1})");
    };
    LogEvents(25);
    ASSERT_TRUE(StepUntil([&] { return Stored() >= 10 && EventFiles() > 0; })) << AllLogs();
    EXPECT_EQ(sdk->GetBackgroundRunner()->GetDelayMilliseconds(), 1000);
    ASSERT_TRUE(StepUntil([&] { return Stored() == 25 && EventFiles() == 0; })) << AllLogs();
}

TEST_F(UploadTest, RefusedTokensRaiseOneReloginInFiveSeconds) {
    // No count here: the refusal stands until the faults are cleared.
    AddFault(R"({"path": "/api/analytic", "status": 401})");
    LogEvents(1);
    // Two refused uploads must fit in 4 s, inside the five-second window, and still cause a single
    // log-in.
    ASSERT_TRUE(StepUntil([&] { return Received(kBatch).size() >= 2; }, 4.0)) << AllLogs();
    EXPECT_EQ(Received("/api/auth/sdk/login").size(), 1u);
    server->Faults().Clear();
    ASSERT_TRUE(StepUntil([&] { return Stored() == 1; }, 8.0)) << AllLogs();
}

TEST_F(UploadTest, ASavedLoginGoesOnlyWhenTheServiceAnswered) {
    struct Case {
        const char* fault;
        bool deleted;
    };
    // A 500 uses the saved log-in up just as a success does; a 401 or a dropped connection leaves
    // the file for another try.
    const Case cases[] = {
        {R"({"path": "/api/auth", "status": 500})", true},
        {R"({"path": "/api/auth", "status": 401})", false},
        {R"({"path": "/api/auth", "drop": true})", false},
        {nullptr, true},
    };
    fs::path file =
        folder / "LoginData" / SaveLoginService::FileNameFor(DateTime::UtcNow().AddDays(-1));
    for (const Case& c : cases) {
        server->Faults().Clear();
        // Without this the wait below would end at once on the log-in of the case before.
        server->Recorder().Clear();
        if (c.fault) AddFault(c.fault);
        fs::create_directories(file.parent_path());
        // Written anew for each case, since the one before may have deleted it. The temporary
        // stream closes at the end of the statement, so the file is complete before the SDK steps
        // again.
        std::ofstream(file) << static_cast<TovraBehaviour*>(sdk)->GetLoginInfo().ToJson().dump();
        ASSERT_TRUE(StepUntil([&] { return !Received("/api/auth/sdk/login").empty(); }, 4.0))
            << (c.fault ? c.fault : "none");
        // The recorder can show the request before the SDK has handled its reply, which decides
        // the file's fate.
        StepSeconds(0.2);
        EXPECT_EQ(!Files::Exists(file), c.deleted) << (c.fault ? c.fault : "none") << AllLogs();
    }
}

TEST_F(UploadTest, AnUploadPastTheTimeOutEndsThereAndThePageIsKept) {
    // The reply takes 4 s while SetUp's time-out is 1 s. A file within 3.5 s therefore means the
    // upload was given up, not answered.
    AddFault(R"({"path": "/api/analytic", "delayMs": 4000, "count": 1})");
    LogEvents(3);
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(StepUntil([&] { return EventFiles() > 0; }, 3.5)) << AllLogs();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(3500));
}

TEST_F(UploadTest, AThrowingCycleIsLoggedAndTheLoopLivesOn) {
    int cycles = 0;
    TovraBehaviour::cycleHookForTests = [&] {
        if (++cycles == 1) throw std::runtime_error("cycle broke");
    };
    int pages = 0;
    TovraBehaviour::flushPageHookForTests = [&] {
        if (++pages == 1) throw std::runtime_error("page broke");
    };
    LogEvents(12);
    // The 12 events make pages of 10 and 2. The page that threw must still arrive, or the count
    // would stop short of 12.
    ASSERT_TRUE(StepUntil([&] { return Stored() == 12; }, 8.0)) << AllLogs();
    EXPECT_TRUE(Logged(LogLevel::Error, "the background cycle failed: cycle broke"));
    EXPECT_TRUE(Logged(LogLevel::Error, "the event upload failed: page broke"));
}

TEST_F(UploadTest, TheFirstSessionMarkIsKeptOnlyOnceTheServiceTookTheReport) {
    auto sessions = [&] { return Received("/api/analytic/log/sessiontime"); };
    AddFault(R"({"path": "/api/analytic/log/sessiontime", "status": 503, "count": 1})");
    StepSeconds(1.2);
    Engine::SendAppPause(true);
    ASSERT_TRUE(StepUntil([&] { return sessions().size() == 1; })) << AllLogs();
    // Gives the SDK time to handle the 503; checked sooner, the mark would be unchanged in either
    // case.
    StepSeconds(0.1);
    EXPECT_TRUE(TovraSessionTime::PeekFirstSessionTime());
    Engine::SendAppPause(false);
    StepSeconds(1.2);
    Engine::SendAppPause(true);
    ASSERT_TRUE(StepUntil([&] { return sessions().size() == 2; })) << AllLogs();
    // The second report still calls itself the first, because the refused one didn't use up the
    // mark.
    EXPECT_NE(sessions()[1].query.find("isFirstSessionTime=True"), std::string::npos);
    ASSERT_TRUE(StepUntil([] { return !TovraSessionTime::PeekFirstSessionTime(); }));
}

}  // namespace

namespace {
TEST_F(UploadTest, EventsGoUpOnAMachineWhoseOnlyInterfaceIsLoopback) {
    // The machine's own answer, with no interface but loopback (the fixture's teardown puts
    // both switches back).
    NetworkReachability::SetOverrideForTests(std::nullopt);
    NetworkReachability::SetInterfacesForTests(false);
    LogEvents(3);
    EXPECT_TRUE(StepUntil([&] { return Stored() == 3; })) << AllLogs();
}
}  // namespace
