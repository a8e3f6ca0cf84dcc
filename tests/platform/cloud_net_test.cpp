// The cloud client against the services on loopback: remote configuration fetched, cached,
// throttled and kept across runs; sign-in kept across runs in a private file; storage with
// generations; database queries and child-added notifications; one analytics post a frame.
#include <sys/stat.h>

#include <fstream>
#include <thread>

#include "platform/cloud/CloudAnalytics.h"
#include "platform/cloud/CloudAuth.h"
#include "platform/cloud/CloudDatabase.h"
#include "platform/cloud/CloudRemoteConfig.h"
#include "platform/cloud/CloudStorage.h"
#include "support/CloudTestBackend.h"
#include "support/EngineTest.h"

namespace {

using nlohmann::json;

// Every test here gets its own backend, started after the engine is up and destroyed before the
// engine is torn down. A test starts a call, steps frames until its task has ended, and then looks
// at the outcome.
class CloudClientNetTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        backend = std::make_unique<CloudTestBackend>();
        backend->Start();
    }
    void TearDown() override {
        backend.reset();
        EngineTest::TearDown();
    }
    // True means that the task has ended, well or badly, so callers still check
    // IsCompletedSuccessfully or ErrorCode afterwards.
    template <class T>
    bool Wait(const CloudTask<T>& task) {
        return CloudTestBackend::StepUntil([&] { return task.IsCompleted(); });
    }
    // Uses EXPECT because gtest's ASSERT macros return without a value, which a function returning
    // CloudUser cannot do. A failed sign-in yields an empty user, so a test that depends on the id
    // has to check it.
    CloudUser SignIn(const std::string& identity) {
        auto task = CloudAuth::DefaultInstance().SignInWithCredentialAsync(
            GoogleAuthProvider::GetCredential(backend->ProviderToken("google", identity)));
        EXPECT_TRUE(Wait(task));
        EXPECT_TRUE(task.IsCompletedSuccessfully()) << task.ExceptionText();
        // Result() throws on a faulted task, hence the test before it.
        return task.IsCompletedSuccessfully() ? task.Result() : CloudUser{};
    }
    std::unique_ptr<CloudTestBackend> backend;
};

TEST_F(CloudClientNetTest, FetchedValuesBecomeActiveOnActivationAndOutliveTheRun) {
    ASSERT_EQ(backend->PutJson("/__admin/cloud/remote-config", {{"values", {{"k", "one"}}}}), 200);
    auto& config = CloudRemoteConfig::DefaultInstance();
    // No frame is stepped between this call and the next check, so the status has to turn Pending
    // inside FetchAsync itself.
    auto fetch = config.FetchAsync(std::chrono::seconds(0));
    EXPECT_EQ(config.Info().LastFetchStatus, FetchStatus::Pending);
    ASSERT_TRUE(Wait(fetch));
    ASSERT_TRUE(fetch.IsCompletedSuccessfully()) << fetch.ExceptionText();
    EXPECT_EQ(config.Info().LastFetchStatus, FetchStatus::Success);
    EXPECT_EQ(config.GetValue("k").StringValue, "") << "fetched, not active yet";
    // The result is read without stepping a frame: activation has to be complete when the call
    // returns.
    EXPECT_TRUE(config.ActivateAsync().Result());
    EXPECT_EQ(config.GetValue("k").StringValue, "one");

    // The next run reads the active values before it fetches.
    ASSERT_EQ(backend->PutJson("/__admin/cloud/remote-config", {{"values", {{"k", "two"}}}}), 200);
    // Dropping the instance stands in for a restart. The backend already answers "two" by now, so
    // a "one" read from the new instance can come from nowhere but what the last run stored.
    CloudRemoteConfig::ResetDefaultInstance();
    auto& next = CloudRemoteConfig::DefaultInstance();
    EXPECT_EQ(next.GetValue("k").StringValue, "one");
    EXPECT_EQ(next.GetValue("k").Source, ValueSource::RemoteValue);

    // A younger good fetch than the cache's age asks nothing; zero always asks.
    size_t asked = backend->RecordedCount("/cloud/v1/remote-config");
    // The good fetch was made moments ago by the previous instance. For the new one to find it
    // younger than 3600 seconds, the time of the fetch must survive the restart along with the
    // values.
    auto cached = next.FetchAsync(std::chrono::seconds(3600));
    EXPECT_TRUE(cached.IsCompletedSuccessfully());
    EXPECT_EQ(backend->RecordedCount("/cloud/v1/remote-config"), asked);
    // The task has already ended when the continuation is added, yet the callback has to wait for
    // the next step. Code after the registration can thus rely on running first.
    bool continued = false;
    cached.ContinueWithOnMainThread([&](const CloudVoidTask&) { continued = true; });
    EXPECT_FALSE(continued);
    Engine::Step(kFrame);
    EXPECT_TRUE(continued) << "a cached fetch continues a frame later";
    auto fresh = next.FetchAsync(std::chrono::seconds(0));
    ASSERT_TRUE(Wait(fresh));
    next.ActivateAsync();
    EXPECT_EQ(next.GetValue("k").StringValue, "two");
}

TEST_F(CloudClientNetTest, AFailedFetchSaysWhyAndKeepsTheActiveValues) {
    // With a minimum interval of 600 seconds the first fetch passes, and a second one made at once
    // ends in 429 although it asks with an age of zero.
    ASSERT_EQ(backend->PutJson("/__admin/cloud/remote-config",
                               {{"values", {{"k", "v"}}}, {"minimumFetchIntervalSeconds", 600}}),
              200);
    auto& config = CloudRemoteConfig::DefaultInstance();
    auto first = config.FetchAsync(std::chrono::seconds(0));
    ASSERT_TRUE(Wait(first));
    config.ActivateAsync();

    auto throttled = config.FetchAsync(std::chrono::seconds(0));
    ASSERT_TRUE(Wait(throttled));
    EXPECT_TRUE(throttled.IsFaulted());
    EXPECT_EQ(throttled.ErrorCode(), 429);
    EXPECT_EQ(config.Info().LastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_GT(config.Info().ThrottledEndTime, std::chrono::system_clock::now());

    // The fault is added after the throttled fetch so that the two failures stay apart. The next
    // fetch still falls inside the throttled time, and it can report Error instead of Throttled
    // only if the client sends it and meets the 500.
    ASSERT_EQ(backend->Raw()
                  ->Post("/__admin/faults", R"({"path":"/cloud/v1/remote-config","status":500})",
                         "application/json")
                  ->status,
              200);
    auto failed = config.FetchAsync(std::chrono::seconds(0));
    ASSERT_TRUE(Wait(failed));
    EXPECT_EQ(config.Info().LastFetchFailureReason, FetchFailureReason::Error);
    // This is the value activated after the first fetch; neither of the two failures may clear or
    // replace it.
    EXPECT_EQ(config.GetValue("k").StringValue, "v");
}

TEST_F(CloudClientNetTest, ASignInOutlivesTheRunInAPrivateFileWithoutTheIdToken) {
    CloudUser user = SignIn("ann");
    // An empty id has to stop the test here: session.value("uid", "") below also gives "" for a
    // missing key, and the two would compare equal.
    ASSERT_FALSE(user.UserId.empty());
    EXPECT_EQ(CloudAuth::DefaultInstance().CurrentUser()->UserId, user.UserId);

    std::string path = CloudAuth::SessionPath();
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits: a regular file's 0100600 becomes 0600, read and write for
    // the owner and nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::ifstream file(path);
    // Text that is not JSON gives a discarded value instead of an exception here. The value() call
    // below then throws, because it needs an object, so a broken file cannot slip through to the
    // idToken check, which would pass on it.
    json session = json::parse(file, nullptr, false);
    EXPECT_EQ(session.value("uid", ""), user.UserId);
    EXPECT_FALSE(session.contains("idToken"));

    // The next run: the user carries over and a new ID token comes from the refresh token.
    CloudAuth::ResetDefaultInstance();
    ASSERT_TRUE(CloudAuth::DefaultInstance().CurrentUser());
    auto token = CloudAuth::DefaultInstance().GetIdTokenAsync();
    ASSERT_TRUE(Wait(token));
    EXPECT_TRUE(token.IsCompletedSuccessfully()) << token.ExceptionText();

    // Both checks follow without a frame in between, so SignOut has to forget the user and delete
    // the session file before it returns.
    CloudAuth::DefaultInstance().SignOut();
    EXPECT_FALSE(CloudAuth::DefaultInstance().CurrentUser());
    EXPECT_FALSE(std::filesystem::exists(path));

    auto reused = CloudAuth::DefaultInstance().SignInWithCredentialAsync(
        GoogleAuthProvider::GetCredential("not-a-token"));
    ASSERT_TRUE(Wait(reused));
    EXPECT_EQ(reused.ErrorCode(), 401);
}

TEST_F(CloudClientNetTest, StorageComparesGenerationsAndKeepsUsersApart) {
    auto root = CloudStorage::DefaultInstance().GetReferenceFromUrl("gs://lane-battle.appspot.com");
    // This runs before SignIn. Nothing was written to the path either, but the missing user has to
    // be reported ahead of the missing object.
    auto signedOut = root.Child("user_data/x.json").GetMetadataAsync();
    ASSERT_TRUE(Wait(signedOut));
    EXPECT_EQ(signedOut.ErrorCode(), StorageErrorCode::Unauthenticated);

    CloudUser user = SignIn("ann");
    auto save = root.Child("user_data").Child(user.UserId + ".json");
    auto missing = save.GetMetadataAsync();
    ASSERT_TRUE(Wait(missing));
    EXPECT_EQ(missing.ErrorCode(), StorageErrorCode::ObjectNotFound);

    // The second argument is the generation the writer expects to replace, and 0 stands for no
    // object yet. The first write meets that and makes generation 1; the same call again expects
    // 0, finds 1 and is refused.
    auto first = save.PutBytesAsync("{\"a\":1}", 0);
    ASSERT_TRUE(Wait(first));
    ASSERT_TRUE(first.IsCompletedSuccessfully()) << first.ExceptionText();
    EXPECT_EQ(first.Result().Generation, 1);
    auto lost = save.PutBytesAsync("{}", 0);
    ASSERT_TRUE(Wait(lost));
    EXPECT_EQ(lost.ErrorCode(), StorageErrorCode::GenerationMismatch);
    // Reading back shows that the refused write left the first content in place.
    auto bytes = save.GetBytesAsync();
    ASSERT_TRUE(Wait(bytes));
    EXPECT_EQ(bytes.Result(), "{\"a\":1}");
    // The object is 7 bytes long, so a limit of 3 ends in an error and not in a cut-off result.
    auto small = save.GetBytesAsync(3);
    ASSERT_TRUE(Wait(small));
    EXPECT_EQ(small.ErrorCode(), StorageErrorCode::DownloadSizeExceeded);

    // No generation is passed, so the refusal is about whose file it is. Unauthorized means signed
    // in but not allowed, unlike Unauthenticated above.
    auto other = root.Child("user_data/someone-else.json").PutBytesAsync("x");
    ASSERT_TRUE(Wait(other));
    EXPECT_EQ(other.ErrorCode(), StorageErrorCode::Unauthorized);
    auto removed = save.DeleteAsync();
    ASSERT_TRUE(Wait(removed));
    EXPECT_TRUE(removed.IsCompletedSuccessfully());
}

TEST_F(CloudClientNetTest, TheLastTwentyOfTwentyFiveChildrenInOrder) {
    SignIn("ann");
    auto messages = CloudDatabase::DefaultInstance().GetReference("notes");
    std::vector<CloudVoidTask> writes;
    // The writes are all started before any is waited for. Their time stamps run from 100 to 124,
    // so the last twenty are 105 to 124.
    for (int i = 0; i < 25; ++i)
        writes.push_back(messages.Push().UpdateChildrenAsync({{"timeStamp", 100 + i}}));
    ASSERT_TRUE(CloudTestBackend::StepUntil([&] {
        return std::all_of(writes.begin(), writes.end(), [](auto& w) { return w.IsCompleted(); });
    }));
    // LimitToLast picks from the high end, but the children still come in ascending order.
    auto read = messages.OrderByChild("timeStamp").LimitToLast(20).GetValueAsync();
    ASSERT_TRUE(Wait(read));
    ASSERT_EQ(read.Result().Children.size(), 20u);
    EXPECT_EQ(read.Result().Children.front().Value["timeStamp"], 105);
    EXPECT_EQ(read.Result().Children.back().Value["timeStamp"], 124);
    // Push keys sort in the order they were made.
    EXPECT_LT(read.Result().Children.front().Key, read.Result().Children.back().Key);

    auto signedOut = messages.Push();
    CloudAuth::DefaultInstance().SignOut();
    // The reference was made while signed in; what counts is the user at the time of the write.
    // The code is read without a wait, so the task must already have ended when the call returns.
    auto refused = signedOut.UpdateChildrenAsync({{"timeStamp", 1}});
    EXPECT_EQ(refused.ErrorCode(), 401);
}

TEST_F(CloudClientNetTest, ChildrenWrittenByAnotherPlayerReachTheListenerOnceEachInOrder) {
    // Another player's session, through the raw client.
    json other = backend->PostJson(
        "/cloud/v1/auth/idp",
        {{"provider", "google"}, {"token", backend->ProviderToken("google", "bob")}});
    httplib::Headers auth{{"Authorization", "Bearer " + other.value("idToken", "")}};
    auto raw = backend->Raw();
    // The two children lie on either side of the query's edge: 5 is below StartAt(10), and 10 is
    // exactly on it. Both exist before the listener is added.
    raw->Patch("/cloud/v1/db/notes/old", auth, R"({"timeStamp": 5})", "application/json");
    raw->Patch("/cloud/v1/db/notes/start", auth, R"({"timeStamp": 10})", "application/json");

    std::vector<std::string> added;
    auto query = CloudDatabase::DefaultInstance()
                     .GetReference("notes")
                     .OrderByChild("timeStamp")
                     .StartAt(10);
    uint64_t listener =
        query.AddChildAdded([&](const DataSnapshot& child) { added.push_back(child.Key); });
    ASSERT_TRUE(CloudTestBackend::StepUntil([&] { return added.size() == 1; }));
    EXPECT_EQ(added[0], "start") << "from the start value, inclusive";

    // The writes go out from a second thread, with a client of its own, so that this one can keep
    // stepping frames while they arrive.
    std::thread writer([&] {
        auto client = backend->Raw();
        for (int i = 0; i < 100; ++i) {
            char key[8];
            std::snprintf(key, sizeof(key), "m%03d", i);
            // Stamps 20 to 119 lie above the start value and below the 999 of "last", so the order
            // by time is also the order of writing.
            client->Patch(("/cloud/v1/db/notes/" + std::string(key)).c_str(), auth,
                          json{{"timeStamp", 20 + i}}.dump(), "application/json");
        }
        // Before the start value, and an edit of a known child: neither is an added child.
        client->Patch("/cloud/v1/db/notes/early", auth, R"({"timeStamp": 1})", "application/json");
        client->Patch("/cloud/v1/db/notes/m000", auth, R"({"text": "edit"})", "application/json");
        // Written after the two that must stay silent, so a wrong report of either would normally
        // be in the list by the time this one shows up.
        client->Patch("/cloud/v1/db/notes/last", auth, R"({"timeStamp": 999})", "application/json");
    });
    // 102 is "start", the hundred numbered keys and "last". The comparison is >= so that a surplus
    // child ends the wait and then fails the exact count below.
    bool all = CloudTestBackend::StepUntil([&] { return added.size() >= 102; }, 20);
    // The join comes before the assertion: a failed ASSERT returns from the test, and destroying a
    // thread that is still joinable terminates the program.
    writer.join();
    ASSERT_TRUE(all) << added.size();
    for (int i = 0; i < 100; ++i) {
        char key[8];
        std::snprintf(key, sizeof(key), "m%03d", i);
        // Index 0 holds "start", so m000 is at 1 and m099 at 100.
        EXPECT_EQ(added[1 + i], key);
    }
    EXPECT_EQ(added.back(), "last");
    EXPECT_EQ(added.size(), 102u);

    // The callback holds a reference to the local `added`, so it has to be removed before the test
    // returns.
    DatabaseQuery::RemoveChildAdded(listener);
    raw->Patch("/cloud/v1/db/notes/after", auth, R"({"timeStamp": 50})", "application/json");
    // The condition is never met, so this steps frames for the full 0.3 seconds. The child written
    // above has stamp 50, inside the query's range, and a live listener would have time to report
    // it.
    CloudTestBackend::StepUntil([] { return false; }, 0.3);
    EXPECT_EQ(added.size(), 102u) << "a removed listener hears nothing";
}

TEST_F(CloudClientNetTest, TheEventsOfOneFrameGoInOnePost) {
    auto& analytics = CloudAnalytics::DefaultInstance();
    // No frame is stepped between the three calls, which is what lets them share a post. They
    // cover text, whole number and fraction parameters.
    analytics.LogEvent("level_start", {{"level_name", std::string("0_0")}});
    analytics.LogEvent("first_win", {{"level_name", std::string("0_0")}, {"numValue", int64_t{3}}});
    analytics.LogEvent("ratio", {{"share", 0.25}});
    ASSERT_TRUE(CloudTestBackend::StepUntil(
        [&] { return backend->GetJson("/__admin/cloud/analytics").size() == 3; }));
    EXPECT_EQ(backend->RecordedCount("/cloud/v1/analytics"), 1u);
    json events = backend->GetJson("/__admin/cloud/analytics");
    EXPECT_EQ(events[1]["params"], (json{{"level_name", "0_0"}, {"numValue", 3}}));
    EXPECT_EQ(events[2]["params"]["share"], 0.25);
}

TEST_F(CloudClientNetTest, BatchesReachTheBackendInTheOrderTheirEventsWereLogged) {
    // The first batch is answered late; the second, logged frames later, must not overtake it.
    json fault = {{"path", "/cloud/v1/analytics"}, {"delayMs", 300}, {"count", 1}};
    // The reply repeats the fault's path; a refused fault would give "" here and fail before the
    // timing matters.
    ASSERT_EQ(backend->PostJson("/__admin/faults", fault).value("path", ""), fault["path"]);
    auto& analytics = CloudAnalytics::DefaultInstance();
    analytics.LogEvent("ad_shown");
    // These frames let the first event leave in a post of its own. With the 300 ms delay on that
    // post, the next two are logged while it is still unanswered.
    Engine::Step(1.0 / 60.0);
    Engine::Step(1.0 / 60.0);
    analytics.LogEvent("ad_viewed");
    analytics.LogEvent("ad_paid");
    ASSERT_TRUE(CloudTestBackend::StepUntil(
        [&] { return backend->GetJson("/__admin/cloud/analytics").size() == 3; }));
    json events = backend->GetJson("/__admin/cloud/analytics");
    EXPECT_EQ(events[0]["name"], "ad_shown");
    EXPECT_EQ(events[1]["name"], "ad_viewed");
    EXPECT_EQ(events[2]["name"], "ad_paid");
    // A client that did not wait for the first answer could deliver the later events first; one
    // that posted them singly would make three posts.
    EXPECT_EQ(backend->RecordedCount("/cloud/v1/analytics"), 2u) << "the waiting two go together";
}

}  // namespace
