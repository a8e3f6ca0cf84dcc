// Injected faults: error statuses, slow replies and dropped connections, for a number of
// requests or until cleared; seen both by a plain client and by the engine's HTTP client.
#include <chrono>
#include <thread>

#include "ServicesTestServer.h"
#include "engine/net/HttpClient.h"

namespace {

using namespace std::chrono;

// Each case arms a fault for two requests and sends three, so the third shows that the normal
// answer returns. The bodies cover three shapes: none, which gives a default JSON message naming
// the status, a string sent as plain text, and an object sent as JSON.
TEST_F(ServicesTest, StatusFaultsAnswerTheirBodyAndExpireAfterTheirCount) {
    Start();
    struct Case {
        int status;
        nlohmann::json body;
        std::string expectedBody;
        std::string expectedType;
    };
    const std::vector<Case> cases = {
        {401, nullptr, R"({"Message":"Injected fault 401"})", "application/json"},
        {500, "plain failure", "plain failure", "text/plain"},
        {600,
         {{"Message", "Under maintenance"}},
         R"({"Message":"Under maintenance"})",
         "application/json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        nlohmann::json fault = {{"path", "/api/ip"}, {"status", c.status}, {"count", 2}};
        // The key is left out when the case has no body, so the server has to supply its own
        // message.
        if (!c.body.is_null()) fault["body"] = c.body;
        AddFault(fault);
        for (int i = 0; i < 2; ++i) {
            auto result = client->Get("/api/ip");
            ASSERT_TRUE(result);
            EXPECT_EQ(result->status, c.status);
            EXPECT_EQ(result->body, c.expectedBody);
            EXPECT_EQ(result->get_header_value("Content-Type"), c.expectedType);
        }
        auto after = client->Get("/api/ip");
        ASSERT_TRUE(after);
        EXPECT_EQ(after->status, 200);
        // A used-up fault leaves the list as well as losing its effect, so the next case starts
        // with none armed.
        EXPECT_TRUE(Json(client->Get("/__admin/faults")).empty());
    }
    auto records = server->Recorder().List("/api/ip");
    // Three cases with three requests each make 9 records. The assertion stops the test before the
    // indexes below could run past the end.
    ASSERT_EQ(records.size(), 9u);
    EXPECT_EQ(records[0].status, 401);
    EXPECT_EQ(records[0].fault, "status");
    // Index 2 is the first case's third request, sent after its two faulted ones; an empty fault
    // name marks a normal answer.
    EXPECT_EQ(records[2].status, 200);
    EXPECT_EQ(records[2].fault, "");
}

// Both prefixes match /api/ip, but only the shorter one matches /api/config, so the two statuses
// show which fault was chosen. The shorter fault is added first and still loses to the longer.
TEST_F(ServicesTest, AFaultWithoutCountLastsUntilClearedAndTheLongestPrefixWins) {
    Start();
    AddFault({{"path", "/api"}, {"status", 500}});
    AddFault({{"path", "/api/ip"}, {"status", 401}});
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(client->Get("/api/ip")->status, 401);
        EXPECT_EQ(client->Get("/api/config")->status, 500);
    }
    // The admin endpoints are never faulted.
    EXPECT_EQ(client->Get("/__admin/health")->status, 200);

    // The path given here removes the fault set on that path and leaves the one on /api, which
    // then takes over /api/ip with its 500.
    auto cleared = client->Delete("/__admin/faults?path=/api/ip");
    EXPECT_EQ(Json(cleared)["deleted"], 1);
    EXPECT_EQ(client->Get("/api/ip")->status, 500);
    // Without a path all faults go; one was left, so the count is 1.
    EXPECT_EQ(Json(client->Delete("/__admin/faults"))["deleted"], 1);
    EXPECT_EQ(client->Get("/api/ip")->status, 200);
}

TEST_F(ServicesTest, DelayFaultsSlowTheNormalAnswer) {
    Start();
    AddFault({{"path", "/api/ip"}, {"delayMs", 300}, {"count", 1}});
    // A steady clock keeps a change of the system time from altering the measured delay.
    auto started = steady_clock::now();
    auto slow = client->Get("/api/ip");
    auto took = steady_clock::now() - started;
    ASSERT_TRUE(slow);
    EXPECT_EQ(slow->status, 200);
    EXPECT_TRUE(Json(slow).contains("datetime"));
    // There is no upper limit here, since a busy machine may take longer than the 300 ms asked
    // for.
    EXPECT_GE(took, milliseconds(300));
    // The single count is spent by now, so this request is recorded without a fault.
    ASSERT_TRUE(client->Get("/api/ip"));
    auto records = server->Recorder().List("/api/ip");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].fault, "delay");
    EXPECT_EQ(records[1].fault, "");
}

TEST_F(ServicesTest, DropFaultsCloseTheConnectionWithoutAReply) {
    Start();
    AddFault({{"path", "/api/ip"}, {"drop", true}, {"count", 1}});
    auto dropped = client->Get("/api/ip");
    // The result is empty when no response arrived, so the reason has to be read from error() and
    // not from a status.
    EXPECT_FALSE(dropped);
    EXPECT_NE(dropped.error(), httplib::Error::Success);
    auto next = client->Get("/api/ip");
    ASSERT_TRUE(next);
    EXPECT_EQ(next->status, 200);

    auto records = server->Recorder().List("/api/ip");
    ASSERT_EQ(records.size(), 2u);
    // The dropped request is still recorded, with status 0 because no reply was sent.
    EXPECT_EQ(records[0].status, 0);
    EXPECT_EQ(records[0].fault, "drop");
}

// The four faults have separate paths, so each reply can be matched to its cause. None has a
// count, so they stay armed however the requests are ordered.
TEST_F(ServicesTest, TheEngineClientSeesEachFaultForWhatItIs) {
    Start();
    AddFault({{"path", "/a"}, {"status", 600}, {"body", {{"Message", "maintenance"}}}});
    AddFault({{"path", "/b"}, {"drop", true}});
    AddFault({{"path", "/c"}, {"delayMs", 5000}});
    AddFault({{"path", "/d"}, {"status", 401}});

    std::map<std::string, HttpResponse> replies;
    for (std::string path : {"/a", "/b", "/c", "/d"}) {
        HttpRequest request;
        request.url = server->BaseUrl() + path;
        // The limit of 0.3 s runs out long before the 5 s delay on /c, while the other paths get
        // ample time.
        request.timeoutSeconds = path == "/c" ? 0.3 : 5;
        // The path is copied because the loop variable is gone by the time the callback is run;
        // the map is taken by reference and must outlive the dispatch below.
        HttpClient::Send(request, [&replies, path](const HttpResponse& r) { replies[path] = r; });
    }
    // First the transfers have to finish, then their callbacks are dispatched, and after that the
    // map may be read.
    ASSERT_TRUE(HttpClient::WaitIdleForTests(10));
    HttpClient::DispatchCompleted();
    ASSERT_EQ(replies.size(), 4u);
    EXPECT_EQ(replies["/a"].status, 600);
    EXPECT_EQ(replies["/a"].body, R"({"Message":"maintenance"})");
    // Status 600 lies outside the usual HTTP range, yet it is a received reply and must not be
    // reported as an error.
    EXPECT_TRUE(replies["/a"].error.empty());
    EXPECT_EQ(replies["/b"].status, 0);
    EXPECT_TRUE(replies["/b"].NetworkError());
    // A drop and a timeout both give status 0, and this flag tells them apart.
    EXPECT_FALSE(replies["/b"].timedOut);
    EXPECT_EQ(replies["/c"].status, 0);
    EXPECT_TRUE(replies["/c"].timedOut);
    EXPECT_EQ(replies["/d"].status, 401);
}

TEST_F(ServicesTest, StoppingInterruptsASlowReply) {
    Start();
    AddFault({{"path", "/api/ip"}, {"delayMs", 60000}});
    // The waiting thread gets a client of its own, leaving the fixture's client out of it.
    auto slowClient = NewClient();
    std::thread waiting([&] { slowClient->Get("/api/ip"); });
    // The pause gives the request time to reach the server and enter its 60 s delay before the
    // stop.
    std::this_thread::sleep_for(milliseconds(200));
    auto started = steady_clock::now();
    server->Stop();
    waiting.join();
    // The time includes the join, so both the stop and the waiting client must finish. With about
    // 59.8 s of the delay left, staying under 20 s means that it was cut short.
    EXPECT_LT(steady_clock::now() - started, seconds(20));
    EXPECT_FALSE(server->IsRunning());
}

TEST_F(ServicesTest, BadFaultDescriptionsAreRefusedWithAReason) {
    Start();
    // The entries are, in order: not an object, no path, no leading slash, an admin path, no
    // effect named, a status out of range, a status as text, a zero count, a negative delay, a
    // drop combined with a status, and a drop that is not a boolean.
    const std::vector<nlohmann::json> bad = {
        nlohmann::json::array(),
        {{"status", 500}},
        {{"path", "api"}, {"status", 500}},
        {{"path", "/__admin/health"}, {"status", 500}},
        {{"path", "/api"}},
        {{"path", "/api"}, {"status", 42}},
        {{"path", "/api"}, {"status", "500"}},
        {{"path", "/api"}, {"status", 500}, {"count", 0}},
        {{"path", "/api"}, {"delayMs", -1}},
        {{"path", "/api"}, {"drop", true}, {"status", 500}},
        {{"path", "/api"}, {"drop", "yes"}},
    };
    for (const auto& fault : bad) {
        SCOPED_TRACE(fault.dump());
        auto result = PostJson("/__admin/faults", fault);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 400);
        EXPECT_FALSE(Json(result).value("Message", "").empty());
    }
    auto notJson = client->Post("/__admin/faults", "{oops", "application/json");
    EXPECT_EQ(notJson->status, 400);
    // None of the refused descriptions may have been stored, not even in part.
    EXPECT_TRUE(Json(client->Get("/__admin/faults")).empty());
}

}  // namespace
