// The offline event and login files, the journal, and what pause and quit do with the queue.
#include <filesystem>
#include <fstream>

#include "SdkTestSupport.h"
#include "engine/files/DataFolder.h"
#include "engine/files/Files.h"
#include "sdk/EventBackgroundService.h"
#include "sdk/EventUploadSettings.h"
#include "sdk/ReadFileService.h"
#include "sdk/ReadLoginService.h"
#include "sdk/SaveLoginService.h"
#include "sdk/TovraAnalytics.h"
#include "sdk/WriteFileService.h"

namespace fs = std::filesystem;

namespace {

// Checks how events and logins survive on disk, in a data folder of the test's own: EventData
// holds the offline event files, EventQueue the journal segments and LoginData the saved logins. A
// logged event enters the queue in memory and the journal; a pause or quit moves the queue into
// offline files, and the next start does the same with a journal left behind. A reading pass then
// sends the files and deletes those that were accepted. Some tests call the file services directly
// on handmade files, others take a started SDK through pause, quit or start.
class EventFilesTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        // The process id and test name keep parallel runs apart; the removal below clears what an
        // earlier run under the same id may have left.
        folder = fs::temp_directory_path() /
                 ("lane-events-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        DataFolder::SetCurrent(folder);
    }
    void TearDown() override {
        // The base tear-down goes first, while the folder still exists and is current, so anything
        // written during it lands there and is removed with the rest.
        SdkTest::TearDown();
        DataFolder::SetCurrent({});
        fs::remove_all(folder);
    }
    fs::path Events() const { return folder / "EventData"; }
    std::vector<fs::path> EventFiles() const { return Files::List(Events()); }
    // Counts the events that can be read back, over all files, so neither a cut line nor the split
    // into files affects the number.
    size_t EventLines() const {
        size_t n = 0;
        for (const fs::path& f : EventFiles()) n += ReadFileService::ReadEvents(f.string()).size();
        return n;
    }
    void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    static EventItem Event(int n) { return EventItem("e", std::vector<Parameter>{{"n", n}}); }
    // A pass over the event folder with a sender that records what it got.
    std::vector<std::vector<EventItem>> RunPass(bool accept, int limitDay = 15) {
        std::vector<std::vector<EventItem>> sent;
        GameObject* holder = GameObject::Create("holder");
        auto* owner = holder->AddComponent<Behaviour>();
        RoutineHandle pass = owner->StartRoutine(ReadFileService::ReadFiles(
            folder.string(),
            [&](std::vector<EventItem> batch) {
                sent.push_back(batch);
                return BackgroundRequest::Finished(accept, accept ? 200 : 503);
            },
            limitDay));
        for (int i = 0; i < 100 && pass; ++i) Engine::Step(kFrame);
        return sent;
    }

    fs::path folder;
};

TEST_F(EventFilesTest, ThePassSendsDeletesAndKeepsFilesAsTheirFateSays) {
    const std::string good = Event(1).ToJsonLine() + "\n";
    Write(Events() / "20200101_000000_000.jsonl", good);  // too old: deleted unread
    Write(Events() / "notes.txt", good + "\n   \n");      // any name is read
    Write(Events() / WriteFileService::FileNameFor(DateTime::UtcNow().AddDays(-1)),
          good + good + good + "{\"eventName\":\"cut");  // a cut last line costs only itself
    Write(Events() / WriteFileService::FileNameFor(DateTime::UtcNow().AddSeconds(-1)),
          "not json\n[1]\n");  // nothing readable: kept

    auto refused = RunPass(false);
    // Two batches for four files: the old one is deleted and the unreadable one has nothing to
    // send. A 503 deletes nothing, so three files remain for the second pass.
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_FALSE(Files::Exists(Events() / "20200101_000000_000.jsonl"));
    EXPECT_EQ(EventFiles().size(), 3u);
    EXPECT_TRUE(Logged(LogLevel::Warning, "Deserialize line failed in file"));

    auto accepted = RunPass(true);
    ASSERT_EQ(accepted.size(), 2u);
    // One event from notes.txt and three from yesterday's file; the sum is checked so that the
    // order of the batches does not matter.
    size_t total = accepted[0].size() + accepted[1].size();
    EXPECT_EQ(total, 4u);
    ASSERT_EQ(EventFiles().size(), 1u);  // only the unreadable one stays
}

TEST_F(EventFilesTest, TheEventFolderStaysWithinItsCapsOldestFirst) {
    EventUploadSettings::Current().eventFileMaxCount = 3;
    for (int i = 0; i < 5; ++i) {
        Write(Events() / ("old" + std::to_string(i) + ".jsonl"), Event(i).ToJsonLine() + "\n");
        // Write times run from 10 hours ago for old0 to 6 hours ago for old4, so the order by name
        // and the order by age agree.
        fs::last_write_time(Events() / ("old" + std::to_string(i) + ".jsonl"),
                            fs::file_time_type::clock::now() - std::chrono::hours(10 - i));
    }
    // The new page makes six files against a cap of three, so the three oldest go and old3, old4
    // and the new page stay.
    ASSERT_TRUE(WriteFileService::WriteFileSync(folder.string(), {Event(9)}));
    auto files = EventFiles();
    ASSERT_EQ(files.size(), 3u);
    EXPECT_FALSE(Files::Exists(Events() / "old0.jsonl"));
    EXPECT_FALSE(Files::Exists(Events() / "old1.jsonl"));
    EXPECT_FALSE(Files::Exists(Events() / "old2.jsonl"));
    // Events lost to the cap are not dropped silently: the warning names the file and how many it
    // held.
    EXPECT_TRUE(Logged(LogLevel::Warning, "old0.jsonl with 1 events"));

    // Raised so that only the byte cap acts. At one byte every file is over it, which leaves just
    // the newest page.
    EventUploadSettings::Current().eventFileMaxCount = 1000;
    EventUploadSettings::Current().eventFileMaxBytes = 1;
    ASSERT_TRUE(WriteFileService::WriteFileSync(folder.string(), {Event(10)}));
    EXPECT_EQ(EventFiles().size(), 1u);  // the page just written always stays
}

TEST_F(EventFilesTest, SavedLoginsOneADayWithinCapsAndTheirPass) {
    LoginInfo login = LoginInfo::ForApp("app-1", 1);
    LoginInfo second = login;
    second.deviceId = "other";
    ASSERT_TRUE(SaveLoginService::WriteFileSync(folder.string(), login));
    // Reports success but writes nothing: the day already has its login, and the first one, from
    // device-1, is kept.
    ASSERT_TRUE(SaveLoginService::WriteFileSync(folder.string(), second));
    LoginInfo invalid;
    EXPECT_FALSE(SaveLoginService::WriteFileSync(folder.string(), invalid));
    fs::path logins = folder / "LoginData";
    ASSERT_EQ(Files::List(logins).size(), 1u);
    EXPECT_NE(Files::ReadAll(Files::List(logins)[0])->find("\"device-1\""), std::string::npos);

    // Older days: 20 days ago is beyond the age cap; the others are sent, and kept when the
    // send fails.
    for (int days : {20, 3, 2}) {
        fs::path file = logins / SaveLoginService::FileNameFor(DateTime::UtcNow().AddDays(-days));
        Write(file, login.ToJson().dump());
    }
    // With today's file in place the next write would be skipped as a second login of the day, and
    // the caps would not run.
    Files::Remove(logins / SaveLoginService::FileNameFor(DateTime::UtcNow()));
    ASSERT_TRUE(SaveLoginService::WriteFileSync(folder.string(), login));  // caps run here
    EXPECT_EQ(Files::List(logins).size(), 3u);

    GameObject* holder = GameObject::Create("holder");
    auto* owner = holder->AddComponent<Behaviour>();
    int sends = 0;
    RoutineHandle pass =
        owner->StartRoutine(ReadLoginService::ReadFile(folder.string(), [&](const LoginInfo& l) {
            ++sends;
            EXPECT_EQ(l.deviceId, "device-1");
            // The first send succeeds and its file is deleted; the second gets 401 and its file is
            // kept. With today's file deleted unsent, one of the three remains.
            return BackgroundRequest::Finished(sends == 1, sends == 1 ? 200 : 401);
        }));
    for (int i = 0; i < 50 && pass; ++i) Engine::Step(kFrame);
    EXPECT_EQ(sends, 2);  // today's file is deleted unsent
    EXPECT_EQ(Files::List(logins).size(), 1u);
}

TEST_F(EventFilesTest, PauseWritesTheQueueInPagesAndAFailingFolderKeepsIt) {
    TovraCore* sdk = StartSdk(R"({"appId": "app-1"})");
    ASSERT_NE(sdk, nullptr);
    Engine::Step(kFrame);
    // Drops whatever the start itself queued, so the counts below cover only the events logged
    // here.
    TovraBehaviour::requestQueue.Clear();
    for (int i = 0; i < 12; ++i) TovraAnalytics::LogEvent("e", {{"n", i}});
    Engine::SendAppPause(true);
    EXPECT_EQ(TovraBehaviour::requestQueue.Count(), 0u);
    EXPECT_EQ(EventLines(), 12u);
    // LogEvent was given only "n", so the install channel is added by the SDK on the way to the
    // file.
    for (const fs::path& f : EventFiles())
        for (const EventItem& e : ReadFileService::ReadEvents(f.string()))
            EXPECT_TRUE(e.Get("installChannel").has_value());
    // Their journal segment went with them.
    EXPECT_TRUE(Files::List(folder / "EventQueue").empty());
    Engine::SendAppPause(false);

    // An event folder that cannot be made: the events stay queued, in order.
    fs::remove_all(Events());
    // A plain file at this path makes creating the folder fail whatever rights the test runs with,
    // which changed permissions would not ensure for root.
    Write(Events(), "a file where the folder should be");
    for (int i = 0; i < 12; ++i) TovraAnalytics::LogEvent("e", {{"n", i}});
    Engine::SendAppPause(true);
    ASSERT_EQ(TovraBehaviour::requestQueue.Count(), 12u);
    QueuedEvent first;
    ASSERT_TRUE(TovraBehaviour::requestQueue.TryDequeue(first));
    EXPECT_EQ(first.item.Get("n"), "0");
    // The journal must keep its segment as long as the events are not in an offline file;
    // otherwise a kill at this point would lose them.
    EXPECT_FALSE(Files::List(folder / "EventQueue").empty());
}

TEST_F(EventFilesTest, QuitWritesTheQueueAndStopsTheLoop) {
    TovraCore* sdk = StartSdk(R"({"appId": "app-1"})");
    ASSERT_NE(sdk, nullptr);
    Engine::Step(kFrame);
    TovraBehaviour::requestQueue.Clear();
    ASSERT_NE(sdk->GetBackgroundRunner(), nullptr);
    TovraAnalytics::LogEvent("e", {{"n", 1}});
    Engine::Quit();
    EXPECT_EQ(EventLines(), 1u);
    EXPECT_TRUE(sdk->GetBackgroundRunner()->IsStopRequested());
    // The loop was waiting between cycles: it ends there, without another cycle.
    const int64_t cycles = sdk->GetBackgroundRunner()->Cycles();
    // Frames go on after the quit to give the loop every chance to run another cycle; the
    // unchanged count shows that it did not.
    RunSeconds(12.0);
    EXPECT_EQ(sdk->GetBackgroundRunner()->Cycles(), cycles);
}

TEST_F(EventFilesTest, AKilledRunsJournalBecomesOfflineFilesAtTheNextStart) {
    // What a run killed before any flush leaves: its open segment, maybe with a cut last line.
    fs::path journal = folder / "EventQueue";
    std::string lines;
    for (int i = 0; i < 3; ++i) lines += Event(i).ToJsonLine() + "\n";
    // Three whole lines and a cut one: only the cut line is lost, so three events come back.
    Write(journal / "7.jsonl", lines + "{\"eventName\":\"e\",\"param");
    // Stored before the start because the journal lines carry no channel; the stored one is added
    // while they are turned into an offline file.
    KeyValueStore::SetString("tovra_install_channel", "store");

    ASSERT_NE(StartSdk(R"({"appId": "app-1"})"), nullptr);
    Engine::Step(kFrame);
    EXPECT_FALSE(Files::Exists(journal / "7.jsonl"));
    ASSERT_EQ(EventLines(), 3u);
    EXPECT_EQ(ReadFileService::ReadEvents(EventFiles()[0].string())[0].Get("installChannel"),
              "store");
    // New events go to a new segment.
    TovraAnalytics::LogEvent("e", {});
    // Numbering continues from the segment found at the start, although 7.jsonl itself is gone by
    // now.
    EXPECT_TRUE(Files::Exists(journal / "8.jsonl"));
}

}  // namespace
