// The HTTP client's worker: one thread drives every transfer through a libcurl multi handle, so
// any number of requests run at once without a thread each. The main thread only queues
// requests and collects finished replies under a lock; it never waits on the network.
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/log/Log.h"

namespace {

// One request on its way through the worker, with the buffers libcurl writes into.
struct Transfer {
    uint64_t id = 0;
    HttpRequest request;
    HttpResponse response;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // How much of the request body libcurl has read.
    size_t bodySent = 0;
    bool tooLarge = false;

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headerList) curl_slist_free_all(headerList);
    }
};

std::string Trim(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r' ||
                           text[end - 1] == '\n'))
        --end;
    return std::string(text.substr(begin, end - begin));
}

bool IsHeaderNamed(std::string_view header, std::string_view name) {
    if (header.size() != name.size()) return false;
    for (size_t i = 0; i < header.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(header[i])) !=
            std::tolower(static_cast<unsigned char>(name[i])))
            return false;
    }
    return true;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t limit = transfer->request.maxBodyBytes;
    if (limit > 0 && transfer->response.body.size() + size * count > limit) {
        // Returning less than was given aborts the transfer.
        transfer->tooLarge = true;
        return 0;
    }
    transfer->response.body.append(data, size * count);
    return size * count;
}

size_t OnReadBody(char* buffer, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::string& body = transfer->request.body;
    size_t n = std::min(size * count, body.size() - transfer->bodySent);
    std::memcpy(buffer, body.data() + transfer->bodySent, n);
    transfer->bodySent += n;
    return n;
}

// libcurl quietly sends a request again when a reused connection dies before any reply, which
// for a POST the server has already acted on means doing it twice. It can only do that after
// rewinding the body, so the body is never rewound: the transfer fails instead, and the caller
// hears of a connection error, once.
int RefuseRewind(void*, curl_off_t, int) {
    return CURL_SEEKFUNC_CANTSEEK;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::string_view line(data, size * count);
    // A new status line starts a new reply (after "100 Continue" or a redirect): keep only the
    // headers of the last one.
    if (line.substr(0, 5) == "HTTP/") {
        transfer->response.headers.clear();
        return line.size();
    }
    size_t colon = line.find(':');
    if (colon == std::string_view::npos) return line.size();
    transfer->response.headers.emplace_back(Trim(line.substr(0, colon)),
                                            Trim(line.substr(colon + 1)));
    return line.size();
}

// Loopback never goes through a proxy, whatever the environment says about other hosts: the
// local services must stay reachable on a machine that routes the web through one.
const std::string& NoProxyList() {
    static const std::string list = [] {
        std::string result;
        for (const char* name : {"no_proxy", "NO_PROXY"}) {
            const char* value = std::getenv(name);
            if (value && *value) {
                result = value;
                break;
            }
        }
        if (result == "*") return result;
        if (!result.empty()) result += ",";
        result += "localhost,127.0.0.1,::1";
        return result;
    }();
    return list;
}

class HttpWorker {
public:
    HttpWorker() = default;
    ~HttpWorker() { Shutdown(); }

    uint64_t Send(HttpRequest request, HttpClient::Callback onDone) {
        auto transfer = std::make_unique<Transfer>();
        transfer->request = std::move(request);
        std::lock_guard lock(mutex_);
        uint64_t id = nextId_++;
        transfer->id = id;
        callbacks_.emplace(id, std::move(onDone));
        pending_.push_back(std::move(transfer));
        ++busy_;
        if (EnsureStartedLocked()) {
            curl_multi_wakeup(multi_);
        } else {
            FailPendingLocked("the HTTP worker could not start");
        }
        return id;
    }

    void Cancel(uint64_t id) {
        std::lock_guard lock(mutex_);
        // The callback's presence decides whether it runs, so erasing it first makes the
        // promise hold whatever state the transfer is in.
        if (callbacks_.erase(id) == 0) return;
        auto pendingIt = std::find_if(pending_.begin(), pending_.end(),
                                      [id](const auto& t) { return t->id == id; });
        if (pendingIt != pending_.end()) {
            pending_.erase(pendingIt);
            DoneLocked();
            return;
        }
        auto doneIt = std::find_if(completed_.begin(), completed_.end(),
                                   [id](const auto& entry) { return entry.first == id; });
        if (doneIt != completed_.end()) {
            completed_.erase(doneIt);
            return;
        }
        cancelled_.push_back(id);
        if (multi_) curl_multi_wakeup(multi_);
    }

    void Dispatch() {
        std::deque<std::pair<uint64_t, HttpResponse>> batch;
        {
            std::lock_guard lock(mutex_);
            if (completed_.empty()) return;
            batch.swap(completed_);
        }
        for (auto& [id, response] : batch) {
            HttpClient::Callback callback;
            {
                // Looked up one by one: an earlier callback of this batch may have cancelled
                // a later request or shut the client down.
                std::lock_guard lock(mutex_);
                auto it = callbacks_.find(id);
                if (it == callbacks_.end()) continue;
                callback = std::move(it->second);
                callbacks_.erase(it);
            }
            if (!callback) continue;
            try {
                callback(response);
            } catch (const std::exception& e) {
                Log::Error("HTTP callback threw: {}", e.what());
            } catch (...) {
                Log::Error("HTTP callback threw a non-standard exception");
            }
        }
    }

    size_t InFlight() {
        std::lock_guard lock(mutex_);
        return callbacks_.size();
    }

    void Shutdown() {
        std::lock_guard shutdownLock(shutdownMutex_);
        std::thread worker;
        {
            std::lock_guard lock(mutex_);
            // Requests sent by other threads while this runs are dropped with the rest.
            stopping_ = true;
            if (thread_.joinable()) {
                curl_multi_wakeup(multi_);
                worker = std::move(thread_);
            }
        }
        if (worker.joinable()) worker.join();
        std::lock_guard lock(mutex_);
        if (multi_) {
            curl_multi_cleanup(multi_);
            multi_ = nullptr;
        }
        pending_.clear();
        cancelled_.clear();
        completed_.clear();
        callbacks_.clear();
        busy_ = 0;
        stopping_ = false;
        idle_.notify_all();
    }

    bool WaitIdle(double seconds) {
        std::unique_lock lock(mutex_);
        auto limit = std::chrono::duration<double>(std::max(0.0, seconds));
        return idle_.wait_for(lock, limit, [this] { return busy_ == 0; });
    }

private:
    bool EnsureStartedLocked() {
        if (thread_.joinable() || stopping_) return true;
        static std::once_flag globalInit;
        static bool globalOk = false;
        std::call_once(globalInit,
                       [] { globalOk = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
        if (!globalOk) return false;
        if (!multi_) {
            multi_ = curl_multi_init();
            if (!multi_) return false;
            // Like a browser: a handful of connections per host, reused by queued requests.
            // A burst of parallel requests would otherwise open a connection each and starve
            // a server that gives each connection a thread of its own.
            curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, 6L);
        }
        try {
            thread_ = std::thread([this] { Run(); });
        } catch (const std::exception& e) {
            Log::Error("HTTP worker thread could not start: {}", e.what());
            return false;
        }
        return true;
    }

    // Without a worker nothing would ever finish the queued requests: fail them at once so
    // their callbacks still run with an error.
    void FailPendingLocked(const std::string& why) {
        Log::Error("HTTP: {}", why);
        while (!pending_.empty()) {
            auto& transfer = pending_.front();
            transfer->response.error = why;
            completed_.emplace_back(transfer->id, std::move(transfer->response));
            pending_.pop_front();
            DoneLocked();
        }
    }

    void DoneLocked() {
        if (busy_ > 0) --busy_;
        if (busy_ == 0) idle_.notify_all();
    }

    void Run() {
        std::deque<std::unique_ptr<Transfer>> fresh;
        std::vector<uint64_t> cancels;
        while (true) {
            {
                std::lock_guard lock(mutex_);
                if (stopping_) break;
                fresh.swap(pending_);
                cancels.swap(cancelled_);
            }
            for (uint64_t id : cancels) {
                auto it = running_.find(id);
                if (it == running_.end()) continue;
                curl_multi_remove_handle(multi_, it->second->easy);
                running_.erase(it);
                std::lock_guard lock(mutex_);
                DoneLocked();
            }
            cancels.clear();
            for (auto& transfer : fresh) {
                if (!Prepare(*transfer) ||
                    curl_multi_add_handle(multi_, transfer->easy) != CURLM_OK) {
                    if (transfer->response.error.empty())
                        transfer->response.error = "the request could not be started";
                    Complete(std::move(transfer));
                    continue;
                }
                uint64_t id = transfer->id;
                running_.emplace(id, std::move(transfer));
            }
            fresh.clear();

            int stillRunning = 0;
            curl_multi_perform(multi_, &stillRunning);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                CURL* easy = message->easy_handle;
                CURLcode code = message->data.result;
                Transfer* raw = nullptr;
                curl_easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&raw));
                curl_multi_remove_handle(multi_, easy);
                if (!raw) continue;
                auto node = running_.extract(raw->id);
                if (node.empty()) continue;
                Conclude(*node.mapped(), code);
                Complete(std::move(node.mapped()));
            }
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        for (auto& [id, transfer] : running_) curl_multi_remove_handle(multi_, transfer->easy);
        running_.clear();
    }

    // Sets up the libcurl handle of a request; false (with the error set) when it cannot be.
    bool Prepare(Transfer& t) {
        t.easy = curl_easy_init();
        if (!t.easy) {
            t.response.error = "could not create a transfer";
            return false;
        }
        CURL* e = t.easy;
        const HttpRequest& r = t.request;
        curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
        // Time-outs must not use signals: they would hit whatever thread the game runs.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        // Without it keep-alive requests to a server that also delays ACKs stall ~40 ms.
        curl_easy_setopt(e, CURLOPT_TCP_NODELAY, 1L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_NOPROXY, NoProxyList().c_str());
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
        if (r.timeoutSeconds > 0) {
            double ms = std::ceil(r.timeoutSeconds * 1000.0);
            long limit = ms >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<long>(ms);
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, limit));
        }
        // A declared length over the limit fails before any of the body arrives.
        if (r.maxBodyBytes > 0)
            curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBodyBytes));

        bool sendsBody = false;
        if (r.method == "GET" && r.body.empty()) {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        } else if (r.method == "HEAD") {
            curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
        } else {
            if (r.method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
            if (r.method == "POST" || !r.body.empty()) {
                sendsBody = true;
                curl_easy_setopt(e, CURLOPT_POST, 1L);
                curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                                 static_cast<curl_off_t>(r.body.size()));
                curl_easy_setopt(e, CURLOPT_READFUNCTION, OnReadBody);
                curl_easy_setopt(e, CURLOPT_READDATA, &t);
                curl_easy_setopt(e, CURLOPT_SEEKFUNCTION, RefuseRewind);
                curl_easy_setopt(e, CURLOPT_SEEKDATA, &t);
            }
        }

        bool hasContentType = false;
        for (const auto& [name, value] : r.headers) {
            if (IsHeaderNamed(name, "Content-Type")) hasContentType = true;
            // "Name;" is libcurl's way to send a header with an empty value.
            std::string line = value.empty() ? name + ";" : name + ": " + value;
            curl_slist* next = curl_slist_append(t.headerList, line.c_str());
            if (!next) {
                t.response.error = "out of memory building the headers";
                return false;
            }
            t.headerList = next;
        }
        // Send only what the caller asked for: no form content type libcurl would make up for a
        // body, and no "Expect: 100-continue" round trip before large bodies.
        std::vector<const char*> suppress = {"Expect:"};
        if (sendsBody && !hasContentType) suppress.push_back("Content-Type:");
        for (const char* line : suppress) {
            curl_slist* next = curl_slist_append(t.headerList, line);
            if (!next) {
                t.response.error = "out of memory building the headers";
                return false;
            }
            t.headerList = next;
        }
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
        return true;
    }

    static void Conclude(Transfer& t, CURLcode code) {
        HttpResponse& response = t.response;
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
            response.status = status;
            if (status == 0) response.error = "no HTTP reply";
            return;
        }
        // A reply cut short is no reply: the caller must not act on half a body.
        response.status = 0;
        response.body.clear();
        response.headers.clear();
        response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        response.tooLarge = t.tooLarge || code == CURLE_FILESIZE_EXCEEDED;
        if (response.tooLarge)
            response.error =
                "the reply is larger than " + std::to_string(t.request.maxBodyBytes) + " bytes";
        else
            response.error =
                t.errorBuffer[0] ? std::string(t.errorBuffer) : curl_easy_strerror(code);
    }

    void Complete(std::unique_ptr<Transfer> transfer) {
        std::lock_guard lock(mutex_);
        if (callbacks_.count(transfer->id))
            completed_.emplace_back(transfer->id, std::move(transfer->response));
        DoneLocked();
    }

    std::mutex shutdownMutex_;
    std::mutex mutex_;
    std::condition_variable idle_;
    std::deque<std::unique_ptr<Transfer>> pending_;
    std::vector<uint64_t> cancelled_;
    std::deque<std::pair<uint64_t, HttpResponse>> completed_;
    std::unordered_map<uint64_t, HttpClient::Callback> callbacks_;
    // Requests queued for or running on the worker.
    size_t busy_ = 0;
    uint64_t nextId_ = 1;
    bool stopping_ = false;
    CURLM* multi_ = nullptr;
    std::thread thread_;
    // Touched by the worker thread only.
    std::unordered_map<uint64_t, std::unique_ptr<Transfer>> running_;
};

HttpWorker& Worker() {
    static HttpWorker worker;
    return worker;
}

}  // namespace

uint64_t HttpClient::Send(HttpRequest request, Callback onDone) {
    return Worker().Send(std::move(request), std::move(onDone));
}

void HttpClient::Cancel(uint64_t id) {
    Worker().Cancel(id);
}

void HttpClient::DispatchCompleted() {
    Worker().Dispatch();
}

size_t HttpClient::InFlight() {
    return Worker().InFlight();
}

void HttpClient::Shutdown(double graceSeconds) {
    if (graceSeconds > 0) Worker().WaitIdle(graceSeconds);
    Worker().Shutdown();
}

bool HttpClient::WaitIdleForTests(double seconds) {
    return Worker().WaitIdle(seconds);
}
