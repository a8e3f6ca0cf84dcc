// The ranking-event and leaderboard clients against the services: each call's address, body
// and reply, the pacing of progress scores, and replies that cannot be read.
#include <httplib.h>

#include <atomic>
#include <thread>

#include "SdkTestSupport.h"
#include "sdk/TovraEventProgress.h"
#include "sdk/TovraEventTimeline.h"
#include "sdk/TovraLeaderboard.h"

namespace {

using nlohmann::json;

class RankingNetTest : public SdkNetTest {
protected:
    void SetUp() override {
        SdkNetTest::SetUp();
        sdk = StartSdk(Settings());
        ASSERT_NE(sdk, nullptr);
        admin = std::make_unique<httplib::Client>("127.0.0.1", server->Port());
    }
    void PutEvent(const std::string& id, const json& doc) {
        auto result =
            admin->Put("/__admin/sdk/ranking/events/" + id, doc.dump(), "application/json");
        ASSERT_TRUE(result);
        ASSERT_EQ(result->status, 200) << result->body;
    }
    // An error callback that records what it was told.
    TovraErrorCallback Errors() {
        return [this](int64_t status, const std::string& message) {
            errors.push_back({status, message});
        };
    }

    TovraCore* sdk = nullptr;
    std::unique_ptr<httplib::Client> admin;
    std::vector<std::pair<int64_t, std::string>> errors;
};

const json kOpen = "2099-01-01T00:00:00Z";
const json kPast = "2001-01-01T00:00:00Z";

TEST_F(RankingNetTest, EveryCallGoesToItsPathWithItsBodyAndTheRepliesAreRead) {
    PutEvent("p%201", {{"rankingType", 2},
                       {"triggerPoint", "level 7"},
                       {"endTime", kOpen},
                       {"endClaimTime", kOpen},
                       {"eventName", "Climb"},
                       {"rewards",
                        {{{"topRange", "1|1"}, {"reward", "gem:10"}},
                         {{"topRange", "2|10"}, {"reward", "gem:1"}}}}});
    PutEvent(
        "t1",
        {{"rankingType", 1}, {"ratingPoint", 20}, {"endTime", kOpen}, {"endClaimTime", kOpen}});
    PutEvent(
        "t-high",
        {{"rankingType", 1}, {"ratingPoint", 20.5}, {"endTime", kOpen}, {"endClaimTime", kOpen}});
    LogIn(sdk);

    std::optional<TovraEventProgress::EventData> progress;
    TovraEventProgress::GetEventData(
        "level 7", [&](const auto& e) { progress = e; }, Errors());
    // One after the other, so that the record lists them in this order.
    ASSERT_TRUE(StepUntil([&] { return progress.has_value(); })) << AllLogs();
    std::optional<std::vector<TovraEventTimeline::EventData>> active;
    TovraEventTimeline::GetActiveEventsData(
        20, [&](const auto& e) { active = e; }, Errors());
    ASSERT_TRUE(StepUntil([&] { return progress && active; })) << AllLogs();
    EXPECT_EQ(progress->id, "p 1");
    EXPECT_EQ(progress->eventName, "Climb");
    ASSERT_EQ(progress->rewards.size(), 2u);
    EXPECT_EQ(progress->rewards[1].fromTop, 2);
    EXPECT_EQ(progress->rewards[1].toTop, 10);
    ASSERT_EQ(active->size(), 1u);
    EXPECT_EQ((*active)[0].id, "t1");

    std::optional<std::vector<RankingUserData>> board;
    TovraEventTimeline::UpdateScoreAndGetLeaderBoard(
        "t1", 250, [&](const auto& b) { board = b; }, Errors());
    ASSERT_TRUE(StepUntil([&] { return board.has_value(); }));
    ASSERT_EQ(board->size(), 1u);
    EXPECT_EQ((*board)[0].score, 250);
    EXPECT_TRUE((*board)[0].isSelf);

    bool updated = false;
    TovraLeaderboard::UpdateScore(
        12, [&] { updated = true; }, Errors());
    ASSERT_TRUE(StepUntil([&] { return updated; }));
    std::optional<LeaderboardInfo> global;
    TovraLeaderboard::GetLeaderBoardGlobal([&](const LeaderboardInfo& i) { global = i; }, Errors());
    ASSERT_TRUE(StepUntil([&] { return global.has_value(); }));
    ASSERT_EQ(global->leaderboard.size(), 1u);
    EXPECT_EQ(global->leaderboard[0].score, 12);
    EXPECT_TRUE(global->leaderboard[0].isSelf);
    EXPECT_EQ(global->rank, 1);
    EXPECT_TRUE(errors.empty());

    struct Expected {
        const char* path;
        const char* method;
        const char* query;
        const char* body;
    } expected[] = {
        {"/api/sdk/ranking/events", "GET", "rankingType=2&triggerPoint=level%207", ""},
        {"/api/sdk/ranking/events", "GET", "rankingType=1&ratingPoint=20", ""},
        {"/api/sdk/ranking/leaderboard/t1", "POST", "score=250&rankingType=1", ""},
        {"/api/leaderboard/update", "POST", "", R"({"score":12})"},
        {"/api/leaderboard/global", "GET", "", ""},
    };
    auto seen = Received("/api/");
    std::vector<RecordedRequest> ranking;
    for (const auto& r : seen)
        if (r.path.find("ranking") != std::string::npos ||
            r.path.find("leaderboard") != std::string::npos)
            ranking.push_back(r);
    ASSERT_EQ(ranking.size(), std::size(expected));
    for (size_t i = 0; i < ranking.size(); ++i) {
        SCOPED_TRACE(expected[i].path);
        EXPECT_EQ(ranking[i].path, expected[i].path);
        EXPECT_EQ(ranking[i].method, expected[i].method);
        EXPECT_EQ(ranking[i].query, expected[i].query);
        EXPECT_EQ(ranking[i].body, expected[i].body);
        EXPECT_EQ(ranking[i].Header("Authorization").value_or(""),
                  RecordedBearer(sdk->GetAccessToken()));
    }
}

TEST_F(RankingNetTest, FinishedEventsAreClaimedOnceThroughTheirOwnKind) {
    PutEvent("done-p", {{"rankingType", 2},
                        {"endTime", kPast},
                        {"endClaimTime", kOpen},
                        {"rewards", {{{"topRange", "1|1"}, {"reward", "1|1"}}}}});
    PutEvent("done-t", {{"rankingType", 1}, {"endTime", kPast}, {"endClaimTime", kOpen}});
    PutEvent("open-t", {{"rankingType", 1}, {"endTime", kOpen}, {"endClaimTime", kOpen}});
    LogIn(sdk);
    std::optional<std::vector<RankingEventFinishedData>> progressDone, timelineDone;
    TovraEventProgress::GetFinishEvents([&](const auto& e) { progressDone = e; }, Errors());
    TovraEventTimeline::GetFinishEvents([&](const auto& e) { timelineDone = e; }, Errors());
    ASSERT_TRUE(StepUntil([&] { return progressDone && timelineDone; }));
    ASSERT_EQ(progressDone->size(), 1u);
    EXPECT_EQ((*progressDone)[0].id, "done-p");
    ASSERT_EQ(timelineDone->size(), 1u);
    EXPECT_EQ((*timelineDone)[0].id, "done-t");

    // "1" once; "0" again, for the wrong kind, or for an open event: (200, "").
    int claimed = 0;
    TovraEventProgress::ClaimReward(
        "done-p", [&] { ++claimed; }, Errors());
    ASSERT_TRUE(StepUntil([&] { return claimed == 1; }));
    TovraEventProgress::ClaimReward(
        "done-p", [&] { ++claimed; }, Errors());
    TovraEventTimeline::ClaimReward(
        "done-p", [&] { ++claimed; }, Errors());
    TovraEventTimeline::ClaimReward(
        "open-t", [&] { ++claimed; }, Errors());
    ASSERT_TRUE(StepUntil([&] { return errors.size() == 3; }));
    EXPECT_EQ(claimed, 1);
    for (const auto& e : errors) EXPECT_EQ(e, (std::pair<int64_t, std::string>{200, ""}));
    auto claims = Received("/api/sdk/ranking/claim/");
    ASSERT_EQ(claims.size(), 4u);
    // Sent side by side, so they may arrive in any order: two of each kind.
    size_t progressClaims = 0;
    for (const auto& c : claims) progressClaims += c.query == "rankingType=2";
    EXPECT_EQ(progressClaims, 2u);
    // A claimed event is no longer listed.
    progressDone.reset();
    TovraEventProgress::GetFinishEvents([&](const auto& e) { progressDone = e; }, Errors());
    ASSERT_TRUE(StepUntil([&] { return progressDone.has_value(); }));
    EXPECT_TRUE(progressDone->empty());
}

TEST_F(RankingNetTest, ProgressScoresLeaveAtMostOnceEveryDelay) {
    PutEvent("p1", {{"rankingType", 2}, {"endTime", kOpen}, {"endClaimTime", kOpen}});
    LogIn(sdk);
    auto posts = [&] { return Received("/api/sdk/ranking/updatescore").size(); };
    // 10 s after the SDK object began: dropped.
    StepSeconds(10);
    TovraEventProgress::UpdateScore("p1", 1);
    StepSeconds(0.5);
    EXPECT_EQ(posts(), 0u);
    // 30 s: sent; 5 s later dropped; 20 s after the first sent again.
    StepSeconds(19.5);
    TovraEventProgress::UpdateScore("p1", 700);
    ASSERT_TRUE(StepUntil([&] { return posts() == 1; }));
    StepSeconds(5);
    TovraEventProgress::UpdateScore("p1", 701);
    StepSeconds(0.5);
    EXPECT_EQ(posts(), 1u);
    StepSeconds(15);
    TovraEventProgress::UpdateScore("p1", 702);
    ASSERT_TRUE(StepUntil([&] { return posts() == 2; }));
    auto sent = Received("/api/sdk/ranking/updatescore");
    EXPECT_EQ(sent[0].body, R"({"eventId":"p1","score":700})");
    EXPECT_EQ(sent[0].query, "rankingType=2");
    EXPECT_EQ(sent[1].body, R"({"eventId":"p1","score":702})");
    EXPECT_EQ(sent[0].Header("Content-Type").value_or(""), "application/json");
}

TEST_F(RankingNetTest, WithoutATokenEveryCallFailsWith403AndWithoutAnSdkNothingHappens) {
    TovraLeaderboard::GetLeaderBoardGlobal([](const LeaderboardInfo&) { FAIL(); }, Errors());
    TovraEventTimeline::GetActiveEventsData(
        1, [](const auto&) { FAIL(); }, Errors());
    ASSERT_TRUE(StepUntil([&] { return errors.size() == 2; }));
    EXPECT_EQ(errors[0], (std::pair<int64_t, std::string>{403, "Tovra is not Init"}));

    Destroy(sdk->GetGameObject());
    Engine::Step(kFrame);
    errors.clear();
    TovraLeaderboard::UpdateScore(
        5, [] { FAIL(); }, Errors());
    TovraEventProgress::ClaimReward(
        "x", [] { FAIL(); }, Errors());
    StepSeconds(0.3);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(Received("/api/leaderboard").empty());
}

// Replies a real service would not send, from a stand-in game service on loopback.
class RankingBadRepliesTest : public RankingNetTest {
protected:
    void SetUp() override {
        RankingNetTest::SetUp();
        stub.Get(".*", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(reply, "application/json");
        });
        stub.Post(".*", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(reply, "application/json");
        });
        port = stub.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { stub.listen_after_bind(); });
        while (!stub.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        stub.stop();
        thread.join();
        RankingNetTest::TearDown();
    }
    httplib::Server stub;
    std::thread thread;
    int port = 0;
    std::string reply;
};

TEST_F(RankingBadRepliesTest, AReplyThatCannotBeReadIs500AndNoSuccess) {
    LogIn(sdk);
    DomainHelper::domainGame = "http://127.0.0.1:" + std::to_string(port);
    struct Case {
        const char* name;
        std::string reply;
        std::function<void(TovraErrorCallback, std::function<void()>)> call;
        bool fails;
    };
    auto leaderboard = [](TovraErrorCallback e, std::function<void()> ok) {
        TovraLeaderboard::GetLeaderBoardGlobal([ok](const LeaderboardInfo&) { ok(); }, e);
    };
    auto finished = [](TovraErrorCallback e, std::function<void()> ok) {
        TovraEventProgress::GetFinishEvents([ok](const auto&) { ok(); }, e);
    };
    auto timeline = [](TovraErrorCallback e, std::function<void()> ok) {
        TovraEventTimeline::UpdateScoreAndGetLeaderBoard(
            "e", 1, [ok](const auto&) { ok(); }, e);
    };
    auto progress = [](TovraErrorCallback e, std::function<void()> ok) {
        TovraEventProgress::GetEventData(
            "t", [ok](const auto&) { ok(); }, e);
    };
    std::vector<Case> cases = {
        {"board of six parts", R"({"leaderboard":["a|b|c|d|e|1"]})", leaderboard, false},
        {"board row of five parts", R"({"leaderboard":["a|b|c|d|e"]})", leaderboard, true},
        {"empty board", "", leaderboard, true},
        {"board not JSON", "<html>", leaderboard, true},
        {"finished row of three parts", R"([{"id":"x","topPlayerRawDatas":["a|b|c"]}])", finished,
         true},
        {"finished not an array", R"({"id":"x"})", finished, true},
        {"timeline rows", R"(["u|n|a|3","u|n|a|4|me"])", timeline, false},
        {"timeline row too short", R"(["u|n"])", timeline, true},
        {"range without bar", R"({"id":"x","rewards":[{"topRange":"10","reward":"r"}]})", progress,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reply = c.reply;
        errors.clear();
        bool succeeded = false;
        c.call(Errors(), [&] { succeeded = true; });
        ASSERT_TRUE(StepUntil([&] { return succeeded || !errors.empty(); }));
        EXPECT_EQ(succeeded, !c.fails);
        if (c.fails) {
            EXPECT_EQ(errors[0].first, 500);
        }
    }
    // An empty reply to the event question calls neither callback.
    reply = "";
    errors.clear();
    bool called = false;
    TovraEventProgress::GetEventData(
        "t", [&](const auto&) { called = true; }, Errors());
    StepSeconds(0.5);
    EXPECT_FALSE(called);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
