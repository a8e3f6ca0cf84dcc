// The HTTP client against servers on loopback: a cpp-httplib one for well-formed exchanges and
// a raw socket one for connections that break in the middle.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/net/HttpClient.h"
#include "engine/net/NetworkReachability.h"

namespace {

using namespace std::chrono_literals;

// A copy of the request's parts, since the httplib request is only there for the length of the
// handler call.
struct SeenRequest {
    std::string method;
    std::string path;
    httplib::Headers headers;
    std::string body;
};

// A cpp-httplib server on an ephemeral loopback port that records what it was sent.
class TestServer {
public:
    TestServer() {
        // This applies to the whole process. Without it, a write to a connection that the client
        // has already dropped could end the test run with SIGPIPE.
        std::signal(SIGPIPE, SIG_IGN);
        server_.set_tcp_nodelay(true);
        auto record = [this](const httplib::Request& req) {
            // Handlers run on the server's threads while the test thread reads the list through
            // Seen.
            std::lock_guard lock(mutex_);
            seen_.push_back({req.method, req.path, req.headers, req.body});
        };
        // The recorder is captured by value because it is a local of this constructor, while the
        // handlers stay registered after it returns.
        auto echo = [record](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.set_header("X-Echo-Method", req.method);
            res.set_content(req.body, "application/octet-stream");
        };
        server_.Get("/echo", echo);
        server_.Post("/echo", echo);
        server_.Put("/echo", echo);
        // The digits in the path become the status, so "/status/404" answers 404 with
        // {"Message":"status 404"}. These requests are not recorded; only the echo handler does
        // that.
        server_.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content(R"({"Message":"status )" + std::string(req.matches[1]) + "\"}",
                            "application/json");
        });
        // 10000 bytes in chunks of 1000, with no length announced.
        server_.Get("/stream", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream",
                                             [](size_t sent, httplib::DataSink& sink) {
                                                 // The first argument is the number of bytes sent so
                                                 // far. Ten calls write 1000 bytes each, at 0 up to
                                                 // 9000, and the call at 10000 ends the stream.
                                                 if (sent >= 10000) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 std::string part(1000, 'x');
                                                 sink.write(part.data(), part.size());
                                                 return true;
                                             });
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            // Waiting releases the mutex, so other handlers can still record. The reply goes out
            // after 3 seconds, or sooner when the destructor sets the flag.
            slowCv_.wait_for(lock, 3s, [this] { return stopping_; });
            res.set_content("late", "text/plain");
        });
        // Binding happens before the thread starts, so the port is known by the time Url is
        // called.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits for the listening thread to be running, for about a second at most (500 rounds of
        // 2 ms).
        for (int i = 0; i < 500 && !server_.is_running(); ++i) std::this_thread::sleep_for(2ms);
    }
    ~TestServer() {
        {
            // Changing the flag under the mutex keeps the slow handler from checking it just
            // before the change and then missing the notification.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        slowCv_.notify_all();
        // The slow handlers are woken first, as stopping would otherwise have to wait for them;
        // the join then ends the thread before the members it uses are destroyed.
        server_.stop();
        thread_.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::vector<SeenRequest> Seen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    // Guards both the recorded requests and the stopping flag that the condition variable waits
    // on.
    std::mutex mutex_;
    std::condition_variable slowCv_;
    bool stopping_ = false;
    std::vector<SeenRequest> seen_;
};

// Accepts connections and reads the request head, then acts as the request's path names:
// "/close" (no reply at all), "/reset" (RST), "/partial" (a reply cut short inside its body),
// anything else an empty 200 reply. Keeps the last head it read, byte for byte.
class RawServer {
public:
    RawServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed address leaves the port at 0, which makes the kernel pick a free one;
        // getsockname reads it back below.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        // Listening starts before the thread does, so a client that connects right after
        // construction is queued instead of refused.
        listen(listener_, 16);
        socklen_t length = sizeof(address);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~RawServer() {
        stopping_ = true;
        // The loop notices the flag within about 20 ms when idle, later if it is still reading a
        // head. The listener is closed only after the join, so the thread never polls a closed
        // descriptor.
        thread_.join();
        close(listener_);
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::string LastHead() {
        std::lock_guard lock(mutex_);
        return lastHead_;
    }

private:
    void Serve() {
        while (!stopping_) {
            pollfd waiting{listener_, POLLIN, 0};
            // The short timeout is what lets the loop look at the stopping flag when nobody
            // connects.
            if (poll(&waiting, 1, 20) <= 0) continue;
            int connection = accept(listener_, nullptr, nullptr);
            if (connection < 0) continue;
            std::string head;
            char buffer[1024];
            // The head can arrive in several pieces, so the search runs over everything gathered
            // so far. Bytes of the body that come along with the end of the head are kept as well.
            while (head.find("\r\n\r\n") == std::string::npos) {
                pollfd readable{connection, POLLIN, 0};
                // A client that goes silent for a second is given up on, and the incomplete head
                // is used as it is.
                if (poll(&readable, 1, 1000) <= 0) break;
                ssize_t n = recv(connection, buffer, sizeof(buffer), 0);
                if (n <= 0) break;
                head.append(buffer, static_cast<size_t>(n));
            }
            {
                // Stored before any reply is sent, so a test that has its reply finds its own
                // request in LastHead.
                std::lock_guard lock(mutex_);
                lastHead_ = head;
            }
            // The spaces around the path match it as a whole word of the request line, as in "GET
            // /reset HTTP/1.1".
            if (head.find(" /reset ") != std::string::npos) {
                // Lingering switched on with a time of zero makes close send an RST instead of the
                // normal end of the connection.
                linger hard{1, 0};
                setsockopt(connection, SOL_SOCKET, SO_LINGER, &hard, sizeof(hard));
            } else if (head.find(" /partial ") != std::string::npos) {
                // The head promises 100 bytes but only 3 follow before the close, so the client
                // can tell that the body is incomplete.
                std::string part = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nabc";
                send(connection, part.data(), part.size(), MSG_NOSIGNAL);
            } else if (head.find(" /close ") == std::string::npos) {
                std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n";
                send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
            }
            close(connection);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    // Atomic because the destructor sets it on the test's thread while Serve reads it on its own.
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::string lastHead_;
};

// Each test starts from a client with nothing in flight and leaves it that way.
class HttpClientTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The client goes first: its kept-alive connections would hold the server's threads.
        HttpClient::Shutdown();
        server_.reset();
        // The override is static and would otherwise carry over into the next test.
        NetworkReachability::SetOverrideForTests(std::nullopt);
    }

    // Created on first use, so tests that need only a RawServer or no server at all do not start
    // one.
    TestServer& Server() {
        if (!server_) server_ = std::make_unique<TestServer>();
        return *server_;
    }

    // Sends one request and hands back its reply once dispatched.
    static HttpResponse Exchange(HttpRequest request) {
        // The callback fills these locals by reference; it runs inside the DispatchCompleted call
        // below, not when the reply arrives.
        HttpResponse result;
        bool done = false;
        HttpClient::Send(std::move(request), [&](const HttpResponse& response) {
            result = response;
            done = true;
        });
        // Dispatching hands out only replies that have already arrived, so the wait has to come
        // first.
        EXPECT_TRUE(HttpClient::WaitIdleForTests(10));
        HttpClient::DispatchCompleted();
        EXPECT_TRUE(done);
        return result;
    }

private:
    std::unique_ptr<TestServer> server_;
};

// Since 31 is odd, 256 bytes in a row take every value once: 7, 38, 69 and so on. The first byte
// is then made zero, so code that treats the body as a C string would see it as empty.
std::string BinaryBody(size_t size) {
    std::string body;
    for (size_t i = 0; i < size; ++i) body.push_back(static_cast<char>((i * 31 + 7) % 256));
    body[0] = '\0';
    return body;
}

TEST_F(HttpClientTest, RoundTripsMethodHeadersAndRawBody) {
    TestServer& server = Server();
    struct Case {
        std::string method;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
    };
    // The rows cover a GET without a body, a POST with every byte value, a POST with an empty
    // body, and a PUT with a body but no Content-Type.
    const std::vector<Case> cases = {
        {"GET", "", {{"Content-Type", "application/json"}, {"PackageName", "com.lane.battle"}}},
        {"POST",
         BinaryBody(4096),
         {{"Content-Type", "application/x-msgpack"}, {"Authorization", "Bearer t0k"}}},
        {"POST", "", {{"Content-Type", "application/json"}}},
        {"PUT", "plain words", {{"X-Custom", "v1"}}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.method + " #" + std::to_string(i));
        HttpRequest request;
        request.method = c.method;
        request.url = server.Url("/echo");
        request.headers = c.headers;
        request.body = c.body;
        HttpResponse response = Exchange(request);

        EXPECT_EQ(response.status, 200);
        EXPECT_TRUE(response.error.empty()) << response.error;
        EXPECT_FALSE(response.NetworkError());
        EXPECT_EQ(response.body, c.body);
        // The server sends X-Echo-Method, so finding it in lower case shows that the lookup
        // ignores case.
        EXPECT_EQ(response.Header("x-echo-method"), c.method);
        EXPECT_EQ(response.Header("CONTENT-TYPE"), "application/octet-stream");
        // A missing header gives no value at all, which differs from a header that is present but
        // empty.
        EXPECT_FALSE(response.Header("X-Not-Sent").has_value());

        auto seen = server.Seen();
        // The server lives through the whole loop, so exactly one more request per round shows
        // that none was lost or sent twice.
        ASSERT_EQ(seen.size(), i + 1);
        const SeenRequest& got = seen.back();
        EXPECT_EQ(got.method, c.method);
        EXPECT_EQ(got.body, c.body);
        for (const auto& [name, value] : c.headers) {
            ASSERT_TRUE(got.headers.count(name)) << name;
            EXPECT_EQ(got.headers.find(name)->second, value) << name;
        }
        // Only what the caller asked for goes out.
        EXPECT_FALSE(got.headers.count("Expect"));
        // This row sent a body without naming its type, so a default added by the client would
        // show here.
        if (c.method == "PUT") {
            EXPECT_FALSE(got.headers.count("Content-Type"));
        }
    }
}

TEST_F(HttpClientTest, AReplyLongerThanItsLimitIsRefusedWhole) {
    TestServer& server = Server();
    struct Case {
        const char* path;
        std::string body;
        size_t limit;
        // The limit itself is still allowed: 4096 bytes pass a limit of 4096 and 4097 do not.
        // "/stream" announces no length, so its 10000 bytes can only be counted as they arrive,
        // and 9999 refuses them. A limit of 0 means no limit.
        bool refused;
    } cases[] = {
        {"/echo", std::string(4096, 'a'), 4096, false},
        {"/echo", std::string(4097, 'a'), 4096, true},
        {"/stream", "", 10000, false},
        {"/stream", "", 9999, true},
        {"/stream", "", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " limit " + std::to_string(c.limit));
        HttpRequest request;
        // "/stream" is routed for GET only, and its rows are the ones with an empty body.
        request.method = c.body.empty() ? "GET" : "POST";
        request.url = server.Url(c.path);
        request.body = c.body;
        request.maxBodyBytes = c.limit;
        HttpResponse response = Exchange(request);
        EXPECT_EQ(response.tooLarge, c.refused);
        if (c.refused) {
            EXPECT_TRUE(response.NetworkError());
            // Nothing of the part that did fit is handed over, so a caller cannot mistake a cut
            // reply for a full one.
            EXPECT_TRUE(response.body.empty());
            EXPECT_NE(response.error.find("larger than"), std::string::npos) << response.error;
        } else {
            EXPECT_EQ(response.status, 200);
            // 4096 is the smallest body that the table accepts; the streamed ones are 10000 bytes.
            EXPECT_GE(response.body.size(), 4096u);
        }
    }
}

TEST_F(HttpClientTest, SendsHeadersExactlyAsGivenEvenWhenEmpty) {
    // The raw server is used because the check is on the exact bytes sent, which parsed headers
    // would no longer show.
    RawServer raw;
    HttpRequest request;
    request.method = "POST";
    request.url = raw.Url("/capture");
    request.headers = {{"X-Empty", ""}, {"PackageName", "com.lane.battle"}};
    request.body = "abc";
    EXPECT_EQ(Exchange(request).status, 200);
    std::string head = raw.LastHead();
    EXPECT_NE(head.find("POST /capture HTTP/1.1\r\n"), std::string::npos) << head;
    // The header with an empty value must still go out, with nothing between the colon and the
    // line end.
    EXPECT_NE(head.find("\r\nX-Empty:\r\n"), std::string::npos) << head;
    EXPECT_NE(head.find("\r\nPackageName: com.lane.battle\r\n"), std::string::npos) << head;
    // A POST with a body but no type given must not gain one on the way.
    EXPECT_EQ(head.find("Content-Type"), std::string::npos) << head;
}

TEST_F(HttpClientTest, PassesStatusCodesThroughWithTheirBodies) {
    TestServer& server = Server();
    // An HTTP error status is still a complete reply, so the error text stays empty. 600 lies
    // outside the standard classes and must come through unchanged too.
    for (int status : {200, 401, 404, 500, 600}) {
        SCOPED_TRACE(status);
        HttpRequest request;
        // No method is set here, and the route answers GET, so this also relies on GET being the
        // default.
        request.url = server.Url("/status/" + std::to_string(status));
        HttpResponse response = Exchange(request);
        EXPECT_EQ(response.status, status);
        EXPECT_TRUE(response.error.empty()) << response.error;
        EXPECT_FALSE(response.timedOut);
        EXPECT_EQ(response.body, R"({"Message":"status )" + std::to_string(status) + "\"}");
    }
    HttpRequest unrouted;
    unrouted.url = server.Url("/nowhere");
    EXPECT_EQ(Exchange(unrouted).status, 404);
}

TEST_F(HttpClientTest, TimeOutGivesStatusZeroAndAnError) {
    TestServer& server = Server();
    HttpRequest request;
    request.url = server.Url("/slow");
    // Far shorter than the 3 seconds for which the server may hold "/slow", so the client's own
    // limit ends the exchange. The handler still waiting is released when the server is destroyed.
    request.timeoutSeconds = 0.2;
    HttpResponse response = Exchange(request);
    EXPECT_EQ(response.status, 0);
    EXPECT_TRUE(response.timedOut);
    EXPECT_TRUE(response.NetworkError());
    EXPECT_FALSE(response.error.empty());
    EXPECT_TRUE(response.body.empty());
}

TEST_F(HttpClientTest, UnreachableOrBrokenServersGiveStatusZeroAndAnError) {
    // A port that was just free and is closed again: nothing listens there.
    int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    // The port comes back in network byte order and has to be converted before it is printed.
    std::string closedUrl = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    close(probe);

    RawServer breaking;
    // In order: a refused connection, a close without a reply, a reset, a truncated body, a text
    // that is no URL, and a scheme that is not HTTP although curl-like clients may know it.
    const std::vector<std::string> urls = {
        closedUrl,
        breaking.Url("/close"),
        breaking.Url("/reset"),
        breaking.Url("/partial"),
        "not a url at all",
        "file:///etc/hostname",
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        HttpRequest request;
        request.url = url;
        // Long enough that each of these fails for its own reason first, which the check on
        // timedOut depends on.
        request.timeoutSeconds = 5;
        HttpResponse response = Exchange(request);
        // For "/partial" the client had already received a 200 head and 3 bytes of body; the
        // status, headers and body must all be dropped again.
        EXPECT_EQ(response.status, 0);
        EXPECT_TRUE(response.NetworkError());
        EXPECT_FALSE(response.error.empty());
        EXPECT_FALSE(response.timedOut);
        EXPECT_TRUE(response.body.empty());
        EXPECT_TRUE(response.headers.empty());
    }
}

TEST_F(HttpClientTest, CallbacksRunOnlyInsideDispatchOnTheCallingThread) {
    TestServer& server = Server();
    // No lock is needed as long as callbacks run on the thread that dispatches, which is the very
    // thing the ids recorded here prove.
    std::vector<std::thread::id> threads;
    int chained = 0;
    for (int i = 0; i < 5; ++i) {
        HttpRequest request;
        request.url = server.Url("/echo");
        HttpClient::Send(request, [&](const HttpResponse& response) {
            threads.push_back(std::this_thread::get_id());
            // Only the first callback to run sends a follow-up, so exactly one extra request is
            // expected.
            if (threads.size() == 1) {
                // A request sent from a callback is dispatched later, never in the same call.
                HttpRequest next;
                next.url = server.Url("/echo");
                HttpClient::Send(next, [&](const HttpResponse&) { ++chained; });
            }
        });
    }
    // A request counts as in flight until its callback has been dispatched, not just until its
    // reply arrives.
    EXPECT_EQ(HttpClient::InFlight(), 5u);
    ASSERT_TRUE(HttpClient::WaitIdleForTests(10));
    // Every reply has arrived on the worker, yet none of them has been handed out.
    EXPECT_TRUE(threads.empty());
    EXPECT_EQ(HttpClient::InFlight(), 5u);

    HttpClient::DispatchCompleted();
    ASSERT_EQ(threads.size(), 5u);
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_EQ(chained, 0);
    // The five replies have been handed out, and the one left is the request sent from the first
    // callback.
    EXPECT_EQ(HttpClient::InFlight(), 1u);

    ASSERT_TRUE(HttpClient::WaitIdleForTests(10));
    HttpClient::DispatchCompleted();
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(HttpClient::InFlight(), 0u);
}

TEST_F(HttpClientTest, ConcurrentRequestsKeepTheirOwnReplies) {
    TestServer& server = Server();
    std::set<uint64_t> ids;
    int matched = 0;
    const int count = 24;
    for (int i = 0; i < count; ++i) {
        HttpRequest request;
        request.method = "POST";
        request.url = server.Url("/echo");
        request.body = "body-" + std::to_string(i);
        // Copied before sending and captured by value, because the callback runs after this round
        // of the loop has ended.
        std::string expected = request.body;
        ids.insert(HttpClient::Send(request, [&matched, expected](const HttpResponse& response) {
            if (response.body == expected) ++matched;
        }));
    }
    // A set drops duplicates, so 24 entries mean 24 different ids. Zero is never given out, which
    // lets other code use it for no request.
    EXPECT_EQ(ids.size(), static_cast<size_t>(count));
    EXPECT_FALSE(ids.count(0));
    ASSERT_TRUE(HttpClient::WaitIdleForTests(10));
    HttpClient::DispatchCompleted();
    EXPECT_EQ(matched, count);
}

TEST_F(HttpClientTest, CancelledRequestsNeverCallBack) {
    TestServer& server = Server();
    int calls = 0;
    auto count = [&](const HttpResponse&) { ++calls; };

    // Running: the transfer is aborted, so the worker is idle long before the server answers.
    HttpRequest slow;
    slow.url = server.Url("/slow");
    uint64_t running = HttpClient::Send(slow, count);
    // Gives the transfer time to start, so that Cancel meets a running request and not one still
    // waiting in the queue.
    std::this_thread::sleep_for(100ms);
    HttpClient::Cancel(running);
    EXPECT_TRUE(HttpClient::WaitIdleForTests(2));

    // Finished but not yet dispatched.
    HttpRequest quick;
    quick.url = server.Url("/echo");
    uint64_t finished = HttpClient::Send(quick, count);
    // Now the reply has arrived but its callback is still waiting for a dispatch, and Cancel has
    // to remove it from there.
    ASSERT_TRUE(HttpClient::WaitIdleForTests(10));
    HttpClient::Cancel(finished);

    // Queued and cancelled at once, and ids that mean nothing.
    HttpClient::Cancel(HttpClient::Send(quick, count));
    // Ids that match no request must be ignored without disturbing the others.
    HttpClient::Cancel(0);
    HttpClient::Cancel(987654321);

    EXPECT_EQ(HttpClient::InFlight(), 0u);
    ASSERT_TRUE(HttpClient::WaitIdleForTests(10));
    HttpClient::DispatchCompleted();
    EXPECT_EQ(calls, 0);

    // A callback can cancel a request whose reply sits later in the same batch.
    uint64_t second = 0;
    HttpClient::Send(quick, [&](const HttpResponse&) {
        ++calls;
        HttpClient::Cancel(second);
    });
    // The first reply must be in before the second request is sent; this fixes their order in the
    // batch, so the cancelling callback runs first.
    ASSERT_TRUE(HttpClient::WaitIdleForTests(10));
    second = HttpClient::Send(quick, count);
    ASSERT_TRUE(HttpClient::WaitIdleForTests(10));
    HttpClient::DispatchCompleted();
    // The count was still 0 before this part, so 1 means that only the cancelling callback ran.
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, ShutdownDropsPendingCallbacksAndALaterSendStartsAgain) {
    TestServer& server = Server();
    int calls = 0;
    HttpRequest slow;
    slow.url = server.Url("/slow");
    HttpClient::Send(slow, [&](const HttpResponse&) { ++calls; });
    HttpRequest quick;
    quick.url = server.Url("/echo");
    HttpClient::Send(quick, [&](const HttpResponse&) { ++calls; });
    // Leaves the slow request running while the quick one has had time to finish, so Shutdown
    // meets both kinds of pending callback.
    std::this_thread::sleep_for(100ms);
    HttpClient::Shutdown();
    HttpClient::DispatchCompleted();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(HttpClient::InFlight(), 0u);

    // Nothing restarts the client explicitly; the next Send has to do that itself.
    HttpResponse again = Exchange(quick);
    EXPECT_EQ(again.status, 200);
}

TEST_F(HttpClientTest, ReachabilityFollowsTheOverride) {
    NetworkReachability::SetOverrideForTests(false);
    EXPECT_FALSE(NetworkReachability::IsReachable());
    // The override wins even for a loopback address, which would otherwise count as reachable.
    EXPECT_FALSE(NetworkReachability::IsReachable("http://127.0.0.1:8765/api"));
    NetworkReachability::SetOverrideForTests(true);
    EXPECT_TRUE(NetworkReachability::IsReachable());
    NetworkReachability::SetOverrideForTests(std::nullopt);
}

TEST_F(HttpClientTest, LoopbackAddressesAreReachableWithoutAnyOtherInterface) {
    // Pretends that the machine has no network interface besides loopback, so the answers do not
    // depend on where the test runs.
    NetworkReachability::SetInterfacesForTests(false);
    const std::pair<const char*, bool> cases[] = {
        {"http://127.0.0.1:8765/api/config?appId=a", true},
        {"http://127.9.0.1/", true},
        {"http://localhost:80", true},
        {"http://LOCALHOST/x", true},
        {"http://[::1]:8765/api", true},
        {"http://user@127.0.0.1:1/", true},
        {"http://127.0.0.1.example.com/", false},
        {"http://192.0.2.7:8765/api", false},
        {"https://example.com/json", false},
        {"not an address", false},
    };
    for (const auto& [url, reachable] : cases)
        EXPECT_EQ(NetworkReachability::IsReachable(url), reachable) << url;
    // Without a URL there is no loopback host to make an exception for.
    EXPECT_FALSE(NetworkReachability::IsReachable());
    NetworkReachability::SetInterfacesForTests(true);
    // The same address was unreachable in the table above; only the interface setting has changed.
    EXPECT_TRUE(NetworkReachability::IsReachable("http://192.0.2.7:8765/api"));
    // TearDown resets the override but not this setting, so the test has to put it back itself.
    NetworkReachability::SetInterfacesForTests(std::nullopt);
}

}  // namespace
