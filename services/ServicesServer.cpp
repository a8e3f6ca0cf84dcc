// The services' server: cpp-httplib underneath, our own routing on top, so that every request,
// whatever its method or path, passes the fault table and the recorder before it is answered.
#include "services/ServicesServer.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netdb.h>
#include <netinet/in.h>
#include <openssl/crypto.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>

#include "services/JsonBounds.h"
#include "services/ServicesLog.h"
#include "services/ServicesThreadPool.h"

namespace {

using namespace std::chrono_literals;

std::vector<std::string> SplitPath(std::string_view path) {
    std::vector<std::string> segments;
    if (path.empty() || path == "/") return segments;
    size_t start = path[0] == '/' ? 1 : 0;
    while (true) {
        size_t slash = path.find('/', start);
        segments.emplace_back(path.substr(start, slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return segments;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Path segments are split before they are unescaped, so an escaped "/" stays inside its value.
std::string DecodePercent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            int high = HexValue(text[i + 1]);
            int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

bool IsPlaceholder(const std::string& segment) {
    return segment.size() > 2 && segment.front() == '{' && segment.back() == '}';
}

bool IsAdmin(const std::string& path) {
    return path.rfind("/__admin/", 0) == 0;
}

std::string NumericHost(const sockaddr_storage& address, int& port) {
    char host[NI_MAXHOST] = {};
    char service[NI_MAXSERV] = {};
    socklen_t length = address.ss_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    if (getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host, sizeof(host),
                    service, sizeof(service), NI_NUMERICHOST | NI_NUMERICSERV) != 0) {
        port = -1;
        return {};
    }
    port = std::atoi(service);
    return host;
}

struct SocketEnds {
    std::string localHost;
    int localPort = -1;
    std::string peerHost;
    int peerPort = -1;
};

// cpp-httplib gives a handler no hold on its connection, so the connection is found among the
// process's sockets by its two ends, and shut down under the library's feet: the library's
// later write fails and it closes the socket, leaving the client without any reply.
size_t ShutdownSockets(const std::function<bool(const SocketEnds&)>& match) {
    size_t count = 0;
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return 0;
    while (dirent* entry = readdir(dir)) {
        char* end = nullptr;
        long fd = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || fd == dirfd(dir)) continue;
        int type = 0;
        socklen_t typeLength = sizeof(type);
        if (getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_TYPE, &type, &typeLength) != 0 ||
            type != SOCK_STREAM)
            continue;
        sockaddr_storage local{};
        sockaddr_storage peer{};
        socklen_t localLength = sizeof(local);
        socklen_t peerLength = sizeof(peer);
        if (getsockname(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&local), &localLength) !=
                0 ||
            getpeername(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0)
            continue;
        if (local.ss_family != AF_INET && local.ss_family != AF_INET6) continue;
        SocketEnds ends;
        ends.localHost = NumericHost(local, ends.localPort);
        ends.peerHost = NumericHost(peer, ends.peerPort);
        if (match(ends)) {
            shutdown(static_cast<int>(fd), SHUT_RDWR);
            ++count;
        }
    }
    closedir(dir);
    return count;
}

// The library listens with a backlog of 5: a burst of clients connecting at once would see
// their handshakes dropped and retried a second later. Listening again only sets the backlog.
void RaiseListenBacklog(int port) {
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return;
    while (dirent* entry = readdir(dir)) {
        char* end = nullptr;
        long fd = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || fd == dirfd(dir)) continue;
        int listening = 0;
        socklen_t length = sizeof(listening);
        if (getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_ACCEPTCONN, &listening, &length) != 0 ||
            !listening)
            continue;
        sockaddr_storage local{};
        socklen_t localLength = sizeof(local);
        if (getsockname(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&local), &localLength) !=
            0)
            continue;
        int localPort = -1;
        NumericHost(local, localPort);
        if (localPort == port) listen(static_cast<int>(fd), SOMAXCONN);
    }
    closedir(dir);
}

bool DropConnection(const httplib::Request& req) {
    return ShutdownSockets([&](const SocketEnds& ends) {
               return ends.peerPort == req.remote_port && ends.peerHost == req.remote_addr &&
                      ends.localPort == req.local_port;
           }) > 0;
}

bool IsJsonContent(const httplib::Request& req) {
    std::string type = req.get_header_value("Content-Type");
    return type.find("json") != std::string::npos;
}

}  // namespace

bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    std::string bare = host.size() > 2 && host.front() == '[' && host.back() == ']'
                           ? host.substr(1, host.size() - 2)
                           : host;
    return inet_pton(AF_INET6, bare.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

ServicesServer::ServicesServer(ServicesSettings settings)
    : settings_(std::move(settings)),
      recorder_(store_, settings_.maxRecordedRequests, settings_.maxRecordedBodyBytes) {}

ServicesServer::~ServicesServer() {
    Stop();
    store_.Close();
}

void ServicesServer::AddModule(std::unique_ptr<ServicesModule> module) {
    if (module) modules_.push_back(std::move(module));
}

void ServicesServer::Route(const std::string& method, const std::string& pattern,
                           ServicesHandler handler, ServicesBodyLimit limit) {
    RouteEntry entry{method, SplitPath(pattern), std::move(handler), std::move(limit)};
    std::lock_guard lock(routesMutex_);
    for (RouteEntry& existing : routes_) {
        if (existing.method == entry.method && existing.segments == entry.segments) {
            existing.handler = std::move(entry.handler);
            existing.limit = std::move(entry.limit);
            return;
        }
    }
    routes_.push_back(std::move(entry));
}

void ServicesServer::Get(const std::string& pattern, ServicesHandler handler) {
    Route("GET", pattern, std::move(handler));
}
void ServicesServer::Post(const std::string& pattern, ServicesHandler handler) {
    Route("POST", pattern, std::move(handler));
}
void ServicesServer::Put(const std::string& pattern, ServicesHandler handler,
                         ServicesBodyLimit limit) {
    Route("PUT", pattern, std::move(handler), std::move(limit));
}
void ServicesServer::Patch(const std::string& pattern, ServicesHandler handler,
                           ServicesBodyLimit limit) {
    Route("PATCH", pattern, std::move(handler), std::move(limit));
}
void ServicesServer::Delete(const std::string& pattern, ServicesHandler handler) {
    Route("DELETE", pattern, std::move(handler));
}

bool ServicesServer::Start(std::string* error) {
    // The caller that asks for the reason reports it itself: one line, not two.
    auto fail = [&](std::string why) {
        if (error)
            *error = why;
        else
            ServicesLog::Error(why);
        if (http_) http_.reset();
        return false;
    };
    if (running_) return fail("the services are already running");
    if (!IsLoopbackHost(settings_.host) && settings_.adminToken.empty())
        return fail("listening on " + settings_.host +
                    ", which other machines may reach, needs an admin token "
                    "(LANE_BATTLE_ADMIN_TOKEN) to guard /__admin");
    if (!store_.IsOpen()) {
        std::string why;
        if (!store_.Open(settings_.dbPath, &why)) return fail(why);
    }
    std::string why;
    if (!recorder_.Prepare(&why)) return fail("cannot prepare the request log: " + why);
    if (settings_.fixedTime) {
        auto instant = ServicesClock::ParseIso(*settings_.fixedTime);
        if (!instant) return fail("not an ISO 8601 date and time: " + *settings_.fixedTime);
        clock_.SetFixed(instant);
    }
    for (auto& module : modules_) {
        if (!module->Register(*this, &why))
            return fail("module " + module->Name() + " could not start: " + why);
    }
    RegisterAdmin();

    http_ = std::make_unique<httplib::Server>();
    size_t warm = static_cast<size_t>(std::max(2, settings_.threads));
    size_t most = std::max(warm, static_cast<size_t>(std::max(2, settings_.maxThreads)));
    http_->new_task_queue = [warm, most] { return new ServicesThreadPool(warm, most); };
    http_->set_keep_alive_timeout(std::max(1, settings_.keepAliveSeconds));
    http_->set_keep_alive_max_count(
        static_cast<size_t>(std::max(1, settings_.keepAliveMaxRequests)));
    // The library's own default leaves Nagle on, which stalls keep-alive exchanges.
    http_->set_tcp_nodelay(true);
    http_->set_payload_max_length(64u << 20);
    // The library's default also sets SO_REUSEPORT, which would let a second services process
    // share the port and take half the requests; a taken port must be an error instead.
    http_->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    auto dispatch = [this](const httplib::Request& req, httplib::Response& res) {
        Dispatch(req, res);
    };
    http_->Get(".*", dispatch);
    http_->Post(".*", dispatch);
    http_->Put(".*", dispatch);
    http_->Patch(".*", dispatch);
    http_->Delete(".*", dispatch);
    http_->Options(".*", dispatch);

    // A client that hangs up mid-reply must not take the process down.
    std::signal(SIGPIPE, SIG_IGN);
    errno = 0;
    if (settings_.port == 0) {
        port_ = http_->bind_to_any_port(settings_.host);
    } else {
        port_ = http_->bind_to_port(settings_.host, settings_.port) ? settings_.port : -1;
    }
    if (port_ <= 0) {
        int code = errno;
        port_ = 0;
        if (code == EADDRINUSE)
            return fail("port " + std::to_string(settings_.port) + " on " + settings_.host +
                        " is already in use (another services process?); choose another with "
                        "--port, or --port 0 for any free one");
        return fail("cannot listen on " + settings_.host + ":" + std::to_string(settings_.port) +
                    (code ? std::string(": ") + std::strerror(code) : std::string()));
    }
    {
        std::lock_guard lock(stopMutex_);
        stopping_ = false;
    }
    startedAt_ = std::chrono::steady_clock::now();
    RaiseListenBacklog(port_);
    thread_ = std::thread([server = http_.get()] { server->listen_after_bind(); });
    for (int i = 0; i < 5000 && !http_->is_running(); ++i) std::this_thread::sleep_for(1ms);
    if (!http_->is_running()) {
        Stop();
        return fail("the server did not start listening");
    }
    running_ = true;
    return true;
}

void ServicesServer::Stop() {
    {
        std::lock_guard lock(stopMutex_);
        stopping_ = true;
    }
    stopCv_.notify_all();
    for (auto& module : modules_) module->Stopping();
    if (http_) {
        http_->stop();
        // Kept-alive connections would hold their threads until the client hangs up.
        int port = port_;
        ShutdownSockets([port](const SocketEnds& ends) { return ends.localPort == port; });
    }
    if (thread_.joinable()) thread_.join();
    http_.reset();
    running_ = false;
}

bool ServicesServer::IsRunning() const {
    return running_;
}

std::string ServicesServer::BaseUrl() const {
    bool v6 = settings_.host.find(':') != std::string::npos;
    return "http://" + (v6 ? "[" + settings_.host + "]" : settings_.host) + ":" +
           std::to_string(port_);
}

std::vector<std::string> ServicesServer::ModuleNames() const {
    std::vector<std::string> names;
    for (const auto& module : modules_) names.push_back(module->Name());
    return names;
}

void ServicesServer::Sleep(int milliseconds) {
    std::unique_lock lock(stopMutex_);
    stopCv_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return stopping_; });
}

bool ServicesServer::AdminAllowed(const httplib::Request& req, httplib::Response& res) const {
    if (IsLoopbackHost(settings_.host)) return true;
    const std::string expected = "Bearer " + settings_.adminToken;
    std::string given = req.get_header_value("Authorization");
    if (!settings_.adminToken.empty() && given.size() == expected.size() &&
        CRYPTO_memcmp(given.data(), expected.data(), expected.size()) == 0)
        return true;
    ServicesReply::Error(res, 401, "the admin endpoints need the admin token");
    return false;
}

void ServicesServer::Dispatch(const httplib::Request& req, httplib::Response& res) {
    if (IsAdmin(req.path)) {
        if (AdminAllowed(req, res)) RunRoute(req, res);
        return;
    }
    std::optional<Fault> fault = faults_.Take(req.path);
    if (!fault) {
        // Recorded before the handler runs, so that whoever sees what the request did also
        // finds it in the record; the status follows once it is known.
        int64_t id = RecordRequest(req, 0, "");
        RunRoute(req, res);
        recorder_.SetStatus(id, res.status);
        return;
    }
    std::string kind = fault->drop ? "drop" : fault->status != 0 ? "status" : "delay";
    if (fault->afterHandling) {
        // The request takes effect; only its answer is lost or replaced.
        RunRoute(req, res);
        if (fault->drop || fault->status != 0) res = httplib::Response();
        kind += "-after";
    }
    if (fault->delayMs > 0) Sleep(fault->delayMs);
    if (fault->drop) {
        RecordRequest(req, 0, kind);
        if (!DropConnection(req))
            ServicesLog::Warning("could not find the connection of " + req.path + " to drop");
        res.status = 500;
        return;
    }
    if (fault->status != 0) {
        res.status = fault->status;
        res.set_content(fault->body, fault->contentType);
        RecordRequest(req, res.status, kind);
        return;
    }
    if (fault->afterHandling) {
        RecordRequest(req, res.status, kind);
        return;
    }
    int64_t id = RecordRequest(req, 0, kind);
    RunRoute(req, res);
    recorder_.SetStatus(id, res.status);
}

void ServicesServer::RunRoute(const httplib::Request& req, httplib::Response& res) {
    std::string rawPath = req.target.substr(0, req.target.find('?'));
    std::vector<std::string> segments = SplitPath(rawPath);
    // HEAD is not run as a GET: several GET endpoints change data (a claim is used up, a
    // session time stored), and a HEAD must never change anything. It gets a 405.
    const std::string& method = req.method;

    ServicesHandler handler;
    ServicesBodyLimit limit;
    std::map<std::string, std::string> params;
    bool pathKnown = false;
    {
        std::lock_guard lock(routesMutex_);
        size_t fewestPlaceholders = SIZE_MAX;
        for (const RouteEntry& route : routes_) {
            if (route.segments.size() != segments.size()) continue;
            size_t placeholders = 0;
            bool matches = true;
            for (size_t i = 0; i < segments.size() && matches; ++i) {
                if (IsPlaceholder(route.segments[i]))
                    ++placeholders;
                else
                    matches = route.segments[i] == DecodePercent(segments[i]);
            }
            if (!matches) continue;
            pathKnown = true;
            if (route.method != method || placeholders >= fewestPlaceholders) continue;
            fewestPlaceholders = placeholders;
            handler = route.handler;
            limit = route.limit;
            params.clear();
            for (size_t i = 0; i < segments.size(); ++i) {
                if (IsPlaceholder(route.segments[i]))
                    params[route.segments[i].substr(1, route.segments[i].size() - 2)] =
                        DecodePercent(segments[i]);
            }
        }
    }
    if (!handler) {
        if (pathKnown)
            ServicesReply::Error(res, 405, "Method " + req.method + " not allowed on " + req.path);
        else
            ServicesReply::Error(res, 404, "No such endpoint: " + req.path);
        return;
    }
    // A body over the route's limit is refused for its size, whatever it holds.
    if (limit.bytes > 0 && req.body.size() > limit.bytes) {
        ServicesReply::Error(res, 413, limit.message);
        return;
    }
    // Checked for every endpoint, whether or not it reads the body through JsonBody().
    if (IsJsonContent(req) && !JsonNestingWithin(req.body)) {
        ServicesReply::Error(
            res, 400, "the JSON nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        return;
    }
    res.status = 200;
    try {
        handler(ServicesRequest(req, std::move(params)), res);
    } catch (const nlohmann::json::exception& e) {
        // A value of the wrong kind in what the client sent: its mistake, and the library's
        // wording would only confuse it.
        ServicesLog::Warning(req.method + " " + req.path + " refused: " + e.what());
        res = httplib::Response();
        ServicesReply::Error(res, 400, "a value of the request has the wrong type");
    } catch (const std::exception& e) {
        ServicesLog::Error(req.method + " " + req.path + " failed: " + e.what());
        res = httplib::Response();
        ServicesReply::Error(res, 500, e.what());
    } catch (...) {
        ServicesLog::Error(req.method + " " + req.path + " failed");
        res = httplib::Response();
        ServicesReply::Error(res, 500, "internal error");
    }
}

int64_t ServicesServer::RecordRequest(const httplib::Request& req, int status,
                                      const std::string& fault) {
    RecordedRequest record;
    record.time = ServicesClock::FormatIso(std::chrono::system_clock::now());
    record.method = req.method;
    record.path = req.path;
    size_t mark = req.target.find('?');
    if (mark != std::string::npos) record.query = req.target.substr(mark + 1);
    for (const auto& [name, value] : req.headers) {
        // The library adds the connection's ends as headers; the client never sent them.
        if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" ||
            name == "LOCAL_PORT")
            continue;
        record.headers.emplace_back(name, value);
    }
    record.status = status;
    record.fault = fault;
    return recorder_.Record(std::move(record), req.body);
}

void ServicesServer::RegisterAdmin() {
    Get("/__admin/health", [this](const ServicesRequest&, httplib::Response& res) {
        auto uptime = std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_);
        ServicesReply::Json(res, {{"status", "ok"},
                                  {"modules", ModuleNames()},
                                  {"port", port_},
                                  {"uptimeSeconds", uptime.count()},
                                  {"time", ServicesClock::FormatIso(clock_.Now())},
                                  {"clockFixed", clock_.Fixed().has_value()}});
    });
    // Paged: `limit` records (default and most 1000) after the id `after`; when more remain,
    // the header "X-Next-After" gives the `after` of the next page.
    Get("/__admin/requests", [this](const ServicesRequest& req, httplib::Response& res) {
        constexpr size_t kPage = 1000;
        auto number = [&](const char* name, int64_t fallback) -> std::optional<int64_t> {
            auto text = req.Query(name);
            if (!text) return fallback;
            char* end = nullptr;
            long long value = std::strtoll(text->c_str(), &end, 10);
            if (text->empty() || *end != '\0' || value < 0) return std::nullopt;
            return value;
        };
        auto after = number("after", 0);
        auto limit = number("limit", kPage);
        if (!after || !limit || *limit == 0)
            return ServicesReply::Error(res, 400,
                                        "after and limit must be whole numbers, limit > 0");
        size_t count = std::min(static_cast<size_t>(*limit), kPage);
        auto records = recorder_.List(req.Query("path").value_or(""), *after, count + 1);
        bool more = records.size() > count;
        if (more) records.resize(count);
        nlohmann::json list = nlohmann::json::array();
        for (const RecordedRequest& r : records) list.push_back(RequestRecorder::ToJson(r));
        ServicesReply::Json(res, list);
        if (more) res.set_header("X-Next-After", std::to_string(records.back().id));
    });
    Delete("/__admin/requests", [this](const ServicesRequest&, httplib::Response& res) {
        ServicesReply::Json(res, {{"deleted", recorder_.Clear()}});
    });
    Get("/__admin/faults", [this](const ServicesRequest&, httplib::Response& res) {
        nlohmann::json list = nlohmann::json::array();
        for (const Fault& fault : faults_.List()) list.push_back(fault.ToJson());
        ServicesReply::Json(res, list);
    });
    Post("/__admin/faults", [this](const ServicesRequest& req, httplib::Response& res) {
        auto body = req.JsonBody();
        if (!body) return ServicesReply::Error(res, 400, "the body must be a JSON object");
        std::string why;
        auto fault = Fault::FromJson(*body, &why);
        if (!fault) return ServicesReply::Error(res, 400, why);
        fault->id = faults_.Add(*fault);
        ServicesReply::Json(res, fault->ToJson());
    });
    Delete("/__admin/faults", [this](const ServicesRequest& req, httplib::Response& res) {
        ServicesReply::Json(res, {{"deleted", faults_.Clear(req.Query("path"))}});
    });
    Get("/__admin/clock", [this](const ServicesRequest&, httplib::Response& res) {
        auto fixed = clock_.Fixed();
        ServicesReply::Json(res,
                            {{"now", ServicesClock::FormatIso(clock_.Now())},
                             {"fixedTime", fixed ? nlohmann::json(ServicesClock::FormatIso(*fixed))
                                                 : nlohmann::json(nullptr)}});
    });
    Post("/__admin/clock", [this](const ServicesRequest& req, httplib::Response& res) {
        auto body = req.JsonBody();
        if (!body || !body->is_object() || !body->contains("fixedTime"))
            return ServicesReply::Error(res, 400,
                                        R"(the body must be {"fixedTime": text or null})");
        const auto& value = (*body)["fixedTime"];
        if (value.is_null()) {
            clock_.SetFixed(std::nullopt);
        } else {
            auto instant = value.is_string() ? ServicesClock::ParseIso(value.get<std::string>())
                                             : std::nullopt;
            if (!instant) return ServicesReply::Error(res, 400, "fixedTime is not ISO 8601");
            clock_.SetFixed(instant);
        }
        ServicesReply::Json(res, {{"now", ServicesClock::FormatIso(clock_.Now())}});
    });
}
