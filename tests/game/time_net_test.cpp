// The game clock against a world-time service on loopback: the answer sets the clock, every
// kind of failure keeps the device clock with one log line, and the run asks only once.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/time/TimeController.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "support/EngineTest.h"

namespace {

using namespace std::chrono_literals;

// Answers GET /api/ip with whatever the test set, after an optional delay.
class WorldTimeServer {
public:
    WorldTimeServer() {
        // A client that gives up early, as in the timeout test, can close its socket before the
        // delayed reply is written; the default action of SIGPIPE would then end the whole test
        // process.
        std::signal(SIGPIPE, SIG_IGN);
        server_.set_tcp_nodelay(true);
        // One request per connection, so that stopping does not wait out an idle keep-alive.
        server_.set_keep_alive_max_count(1);
        server_.Get("/api/ip", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            ++requests_;
            // Waiting gives the mutex back, so Answer and Requests do not block behind a slow
            // reply, and the destructor can cut the delay short. Status and body are read after
            // the wait, while the request is already counted before it.
            if (delay_ > 0s) release_.wait_for(lock, delay_, [this] { return stopping_; });
            res.status = status_;
            res.set_content(body_, "application/json");
        });
        // Binding happens on the test's thread, so the port the system picked is known before Host
        // can be called.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Gives the listening loop up to 500 x 2 ms = 1 s to begin, so that a short test does not
        // reach stop() before there is a running server to stop.
        for (int i = 0; i < 500 && !server_.is_running(); ++i) std::this_thread::sleep_for(2ms);
    }
    ~WorldTimeServer() {
        {
            // Set under the mutex: a handler that has just found the flag false but does not sleep
            // yet would otherwise miss the notification and wait out its full delay.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        release_.notify_all();
        server_.stop();
        // Has to follow stop(), which makes listen_after_bind return; a thread still joinable at
        // its destruction would terminate the process.
        thread_.join();
    }
    void Answer(int status, std::string body, std::chrono::milliseconds delay = 0ms) {
        std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
        delay_ = delay;
    }
    int Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    std::string Host() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    // Guards the answer, its delay, the stop flag and the request count, which the test's thread
    // shares with the server's handler threads.
    std::mutex mutex_;
    std::condition_variable release_;
    bool stopping_ = false;
    int status_ = 200;
    std::string body_;
    std::chrono::milliseconds delay_{0};
    int requests_ = 0;
};

class TimeNetTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The sink captures the fixture and writes to its members under logMutex, whichever thread
        // logs. Lines are copied into strings, as a view need not outlive the call.
        Log::SetSink([this](LogLevel level, std::string_view line) {
            std::lock_guard lock(logMutex);
            if (level >= LogLevel::Warning) warnings.emplace_back(line);
            if (line == "Success.") ++successes;
        });
    }
    void TearDown() override {
        EngineTest::TearDown();
        // Comes after the engine's teardown, so lines logged there still find the fixture alive,
        // and before the members are destroyed, which the sink would otherwise point to.
        Log::SetSink({});
        Time::SetTimeScale(1);
    }

    // A controller asking `url`, created and run until its request has been answered.
    TimeController* StartClock(const std::string& url, double timeout = 5.0) {
        // The variable is needed only while the component is added, which is when the controller
        // takes its address; unsetting it right after keeps it from later controllers.
        setenv(TimeController::kUrlEnvironment, url.c_str(), 1);
        auto* clock = GameObject::Create("TimeController")->AddComponent<TimeController>();
        unsetenv(TimeController::kUrlEnvironment);
        // Still in time for the request, since nothing is sent before the first step.
        clock->requestTimeoutSeconds = timeout;
        Engine::Step(kFrame);  // the first frame sends the request
        // Stepping frames moves only the engine's clock. The exchange over the socket takes real
        // time and has to be waited for here.
        EXPECT_TRUE(HttpClient::WaitIdleForTests(10));
        Engine::Step(kFrame);  // and the next hands the answer over
        EXPECT_EQ(HttpClient::InFlight(), 0u);
        return clock;
    }
    std::vector<std::string> Warnings() {
        std::lock_guard lock(logMutex);
        return warnings;
    }

    WorldTimeServer server;
    std::mutex logMutex;
    std::vector<std::string> warnings;
    int successes = 0;
};

TEST_F(TimeNetTest, AnswerSetsTheClockAdvancedByRealTime) {
    server.Answer(200, R"({"abbreviation":"+07","datetime":"2024-03-09T21:04:17.123456+07:00",
                          "unixtime":1709993057})");
    TimeController* clock = StartClock(server.Host() + "/");
    // The host was given with a trailing slash, and the request's address still has a single one
    // before "api".
    EXPECT_EQ(clock->API_URL, server.Host() + "/api/ip");
    ASSERT_TRUE(clock->IsTimeLodaed());
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(Warnings().empty());

    // Counted from the app's start, not from the answer.
    const DateTime answer(2024, 3, 9, 21, 4, 17);
    // The expected value is the service's own wall time: the +07:00 offset is not applied and the
    // fraction of a second is dropped. Exact equality works because no frame passes between the
    // two readings.
    EXPECT_EQ(clock->GetDateTimeNow(), answer.AddSeconds(Time::RealtimeSinceStartup()));
    RunSeconds(30);
    const double elapsed = Time::RealtimeSinceStartup();
    // The two extra frames are the ones StartClock stepped.
    EXPECT_NEAR(elapsed, 30 + 2 * kFrame, 1e-6);
    EXPECT_EQ(clock->GetDateTimeNow(), answer.AddSeconds(elapsed));
    // The kind tells the two sources apart: Unspecified for the service's time, Local for the
    // device clock.
    EXPECT_EQ(clock->GetDateTimeNow().Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(clock->GetDateTimeToday(), DateTime(2024, 3, 9));

    // Time scale and pauses do not slow the clock.
    Time::SetTimeScale(0);
    RunSeconds(10);
    EXPECT_EQ(clock->GetDateTimeNow(), answer.AddSeconds(Time::RealtimeSinceStartup()));
    EXPECT_EQ(server.Requests(), 1);
}

TEST_F(TimeNetTest, TodayMovesAtTheNetworkClocksMidnight) {
    server.Answer(200, R"({"datetime":"2024-12-31T23:59:50+00:00"})");
    TimeController* clock = StartClock(server.Host());
    ASSERT_TRUE(clock->IsTimeLodaed());
    EXPECT_EQ(clock->GetDateTimeToday(), DateTime(2024, 12, 31));
    // 23:59:50 plus 10 s plus StartClock's two frames lies just past midnight, so the date, the
    // month and the year all change.
    RunSeconds(10);
    EXPECT_EQ(clock->GetDateTimeToday(), DateTime(2025, 1, 1));
}

TEST_F(TimeNetTest, FailuresKeepTheDeviceClockWithOneLine) {
    struct Case {
        const char* name;
        int status;
        const char* body;
        const char* logStart;
    };
    // The first case has a datetime that would parse, which shows that the status is judged before
    // the body.
    const std::vector<Case> cases = {
        {"error status", 500, R"({"datetime":"2024-03-09T21:04:17"})", "Error: HTTP 500"},
        {"not found", 404, "", "Error: HTTP 404"},
        {"datetime that does not parse", 200, R"({"datetime":"soon"})",
         "TimeController parse warning: "},
        {"date out of the calendar", 200, R"({"datetime":"2024-02-30T10:00:00"})",
         "TimeController parse warning: "},
        {"no datetime", 200, R"({"unixtime":1709993057})", "TimeController parse warning: "},
        {"empty datetime", 200, R"({"datetime":""})", "TimeController parse warning: "},
        {"datetime of the wrong type", 200, R"({"datetime":12})", "TimeController parse warning: "},
        {"not JSON", 200, "<html>busy</html>", "TimeController parse warning: "},
        {"empty body", 200, "", "TimeController parse warning: "},
    };
    for (const Case& c : cases) {
        // Each case needs a controller of its own, and a new one would give way to one that still
        // exists. The warnings are cleared after the reset, so only this case's lines are counted.
        Engine::Reset();
        {
            std::lock_guard lock(logMutex);
            warnings.clear();
        }
        server.Answer(c.status, c.body);
        TimeController* clock = StartClock(server.Host());
        EXPECT_FALSE(clock->IsTimeLodaed()) << c.name;
        const auto lines = Warnings();
        ASSERT_EQ(lines.size(), 1u) << c.name;
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(lines[0].rfind(c.logStart, 0), 0u) << c.name << ": " << lines[0];
        const DateTime device = DateTime::Now();
        EXPECT_LE(device - clock->GetDateTimeNow(), TimeSpan::FromSeconds(2)) << c.name;
        EXPECT_EQ(clock->GetDateTimeNow().Kind(), DateTimeKind::Local) << c.name;
    }
    EXPECT_EQ(successes, 0);
}

TEST_F(TimeNetTest, TimeOutAndRefusedConnectionKeepTheDeviceClock) {
    EXPECT_DOUBLE_EQ(TimeController::kRequestTimeoutSeconds, 5.0);
    // The reply is held for 2 s against a timeout of 0.3 s, so the client gives up first.
    server.Answer(200, R"({"datetime":"2024-03-09T21:04:17"})", 2000ms);
    TimeController* clock = StartClock(server.Host(), 0.3);
    EXPECT_FALSE(clock->IsTimeLodaed());
    auto lines = Warnings();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Error: ", 0), 0u) << lines[0];

    Engine::Reset();
    {
        std::lock_guard lock(logMutex);
        warnings.clear();
    }
    // A port nothing listens on: bound and released again.
    int freePort = 0;
    {
        // The zeroed sin_port asks the system for a free port and getsockname reads back which one
        // it gave. The socket never listens.
        int probe = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        socklen_t length = sizeof address;
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        freePort = ntohs(address.sin_port);
        close(probe);
    }
    clock = StartClock("http://127.0.0.1:" + std::to_string(freePort));
    EXPECT_FALSE(clock->IsTimeLodaed());
    lines = Warnings();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Error: ", 0), 0u) << lines[0];
}

TEST_F(TimeNetTest, OneRequestPerRun) {
    server.Answer(200, R"({"datetime":"2024-03-09T21:04:17"})");
    TimeController* clock = StartClock(server.Host());
    ASSERT_TRUE(clock->IsTimeLodaed());
    // A second controller (the loading scene built again, inside a frame) gives way to the
    // first.
    uint64_t hook = Engine::AddFrameHook(FramePhase::AfterTick, [] {
        GameObject::Create("TimeController")->AddComponent<TimeController>();
    });
    Engine::Step(kFrame);
    Engine::RemoveFrameHook(hook);
    // Asking the first controller directly must not send a second request either.
    clock->GetRealDateTimeFromAPI();
    RunSeconds(1);
    // A stray request would need real time to reach the server, so the count is read only after
    // the client is idle.
    HttpClient::WaitIdleForTests(5);
    Engine::Step(kFrame);
    EXPECT_EQ(TimeController::Instance(), clock);
    EXPECT_EQ(server.Requests(), 1);
}

TEST_F(TimeNetTest, AnswerAfterTheControllerIsGoneIsDropped) {
    // The delay keeps the request under way while the controller is destroyed.
    server.Answer(200, R"({"datetime":"2024-03-09T21:04:17"})", 300ms);
    setenv(TimeController::kUrlEnvironment, server.Host().c_str(), 1);
    auto* clock = GameObject::Create("TimeController")->AddComponent<TimeController>();
    unsetenv(TimeController::kUrlEnvironment);
    Engine::Step(kFrame);
    EXPECT_EQ(HttpClient::InFlight(), 1u);
    DestroyImmediate(clock->GetGameObject());
    // Destroying the controller takes its request out of the count at once, without another frame.
    EXPECT_EQ(HttpClient::InFlight(), 0u);
    HttpClient::WaitIdleForTests(5);
    // Answers are handed over in a frame, so without this step a late one could not show itself as
    // a "Success." line.
    Engine::Step(kFrame);
    EXPECT_EQ(successes, 0);
}

}  // namespace
