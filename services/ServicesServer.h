// The local services process's HTTP server: routes, modules, the request log, injected faults
// and the admin endpoints under "/__admin/".
#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "services/FaultInjector.h"
#include "services/RequestRecorder.h"
#include "services/ServicesClock.h"
#include "services/ServicesHttp.h"
#include "services/ServicesModule.h"
#include "services/ServicesStore.h"

namespace httplib {
class Server;
}

struct ServicesSettings {
    // Loopback unless asked otherwise: the services stand in for outside ones on this machine.
    std::string host = "127.0.0.1";
    // 0 picks a free port; Port() tells which.
    int port = 0;
    // ":memory:" or a database file.
    std::string dbPath = ":memory:";
    // Pins the clock the modules read (ISO 8601), for tests.
    std::optional<std::string> fixedTime;
    // Requests kept by the recorder; older ones are dropped.
    size_t maxRecordedRequests = 5000;
    // A JSON file of the modules' first data, one section per module ("cloud": ...).
    std::optional<std::string> seedPath;
    // Bytes of each body the recorder keeps (the size received is kept too).
    size_t maxRecordedBodyBytes = 8 * 1024;
    // Each open connection takes a worker thread: `threads` are kept ready, more are made on
    // demand up to `maxThreads`.
    int threads = 8;
    int maxThreads = 256;
    // An idle kept-alive connection is closed after this long, or after this many requests,
    // so that idle clients give their workers back.
    int keepAliveSeconds = 2;
    int keepAliveMaxRequests = 100;
    // Guards "/__admin/" ("Authorization: Bearer <token>") when the host is not loopback; such a
    // host is refused without one. Never logged or shown.
    std::string adminToken;
};

// 127.0.0.0/8, ::1 and "localhost": addresses other machines cannot reach.
bool IsLoopbackHost(const std::string& host);

// The largest body a route takes, and what a larger one is told (413).
struct ServicesBodyLimit {
    size_t bytes = 0;  // 0: none
    std::string message;
};

class ServicesServer {
public:
    explicit ServicesServer(ServicesSettings settings = {});
    ServicesServer(const ServicesServer&) = delete;
    ServicesServer& operator=(const ServicesServer&) = delete;
    ~ServicesServer();

    // Before Start.
    void AddModule(std::unique_ptr<ServicesModule> module);

    // Routes: an exact path whose segments may be "{name}" placeholders, e.g.
    // "/api/user/notification/claim/{id}". A later route for the same method and pattern
    // replaces the earlier one. May be called before or after Start.
    // A route with a body limit answers a larger body 413 with the limit's message before
    // anything else looks at the body.
    void Route(const std::string& method, const std::string& pattern, ServicesHandler handler,
               ServicesBodyLimit limit = {});
    void Get(const std::string& pattern, ServicesHandler handler);
    void Post(const std::string& pattern, ServicesHandler handler);
    void Put(const std::string& pattern, ServicesHandler handler, ServicesBodyLimit limit = {});
    void Patch(const std::string& pattern, ServicesHandler handler, ServicesBodyLimit limit = {});
    void Delete(const std::string& pattern, ServicesHandler handler);

    // Opens the store, registers the modules, binds and starts serving on a thread of its own.
    // False with `error` set when any of that fails (nothing is left running).
    bool Start(std::string* error = nullptr);
    // Stops serving, cuts open connections, and interrupts injected delays. Idempotent.
    void Stop();
    bool IsRunning() const;

    const ServicesSettings& Settings() const { return settings_; }
    const std::string& Host() const { return settings_.host; }
    int Port() const { return port_; }
    // "http://127.0.0.1:8765" (no trailing slash).
    std::string BaseUrl() const;
    std::vector<std::string> ModuleNames() const;

    ServicesStore& Store() { return store_; }
    RequestRecorder& Recorder() { return recorder_; }
    FaultInjector& Faults() { return faults_; }
    ServicesClock& Clock() { return clock_; }

private:
    struct RouteEntry {
        std::string method;
        std::vector<std::string> segments;
        ServicesHandler handler;
        ServicesBodyLimit limit;
    };

    void Dispatch(const httplib::Request& req, httplib::Response& res);
    // False (with the reply set) when an admin request lacks the admin token it needs.
    bool AdminAllowed(const httplib::Request& req, httplib::Response& res) const;
    void RunRoute(const httplib::Request& req, httplib::Response& res);
    void RegisterAdmin();
    // Waits, unless the server stops first.
    void Sleep(int milliseconds);
    int64_t RecordRequest(const httplib::Request& req, int status, const std::string& fault);

    ServicesSettings settings_;
    ServicesStore store_;
    RequestRecorder recorder_;
    FaultInjector faults_;
    ServicesClock clock_;
    std::vector<std::unique_ptr<ServicesModule>> modules_;

    mutable std::mutex routesMutex_;
    std::vector<RouteEntry> routes_;

    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> running_{false};
    std::chrono::steady_clock::time_point startedAt_;

    std::mutex stopMutex_;
    std::condition_variable stopCv_;
    bool stopping_ = false;
};
