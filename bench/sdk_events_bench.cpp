// The SDK's event path beside bare baselines doing the same work: batch encoding beside bare
// msgpack-cxx packing of the same arrays; one page through SendRequestAsync (and the engine's
// HTTP client) to an in-process server beside a reused bare libcurl handle posting the same
// bytes; LogEvent with its journal beside a bare append of the same line.
#include <curl/curl.h>
#include <httplib.h>
#include <stdlib.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/files/DataFolder.h"
#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/NetworkReachability.h"
#include "engine/store/KeyValueStore.h"
#include "sdk/DomainHelper.h"
#include "sdk/TovraAnalytics.h"
#include "sdk/TovraCore.h"
#include "sdk/TovraInitialization.h"

namespace fs = std::filesystem;

namespace {

using RawEvent = std::pair<std::string, std::vector<std::pair<std::string, std::string>>>;

// The plain strings both encoders start from. Only the level and the duration depend on `n`: 23
// gives "0_3" and "23", so the events of a batch differ slightly.
RawEvent MakeRaw(int n) {
    return {"level_log",
            {{"sdkVersion", "1.2.4.0"},
             {"currentLevel", "0_" + std::to_string(n % 10)},
             {"levelStatus", "win"},
             {"duration", std::to_string(n)},
             {"group", ""},
             {"subGroup", ""},
             {"userType", "f"},
             {"utcTime", "639000000000000000"},
             {"eventId", "0123456789abcdef0123456789abcdef"},
             {"installChannel", "store"}}};
}

// Wraps the MakeRaw data in the SDK's own type, so that EncodeBatch and BarePack are given the
// same names and values in the same order.
std::vector<EventItem> Events(int count) {
    std::vector<EventItem> out;
    for (int i = 0; i < count; ++i) {
        RawEvent raw = MakeRaw(i);
        EventItem item(raw.first);
        for (auto& [n, v] : raw.second) item.parameters->push_back(Parameter(n, v));
        out.push_back(std::move(item));
    }
    return out;
}

// Writes an array of [name, [[key, value], ...]]. MessagePack puts an array's length before its
// elements, so each pack_array must be followed by exactly that many items, or a reader would nest
// the rest wrongly.
std::string BarePack(const std::vector<RawEvent>& events) {
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> pk(&buffer);
    pk.pack_array(static_cast<uint32_t>(events.size()));
    for (const auto& [name, parameters] : events) {
        pk.pack_array(2);
        pk.pack(name);
        pk.pack_array(static_cast<uint32_t>(parameters.size()));
        for (const auto& [n, v] : parameters) {
            pk.pack_array(2);
            pk.pack(n);
            pk.pack(v);
        }
    }
    return std::string(buffer.data(), buffer.size());
}

void SdkEncode(benchmark::State& state) {
    // The batch is built before the loop, so only the encoding is timed.
    auto events = Events(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(EventItem::EncodeBatch(events));
}
void BareEncode(benchmark::State& state) {
    std::vector<RawEvent> events;
    for (int i = 0; i < state.range(0); ++i) events.push_back(MakeRaw(i));
    for (auto _ : state) benchmark::DoNotOptimize(BarePack(events));
}
BENCHMARK(SdkEncode)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BareEncode)->Arg(10)->Arg(100)->Arg(1000);

// ---- One page of 10 to an in-process server ----

httplib::Server* server = nullptr;
int port = 0;
// Set by main before the benchmarks run; SdkUpload uses it without a check, and main exits early
// if it is null.
TovraCore* sdk = nullptr;

void SdkUpload(benchmark::State& state) {
    auto page = Events(10);
    RequestInfo prototype(DomainHelper::GetLogEventUrl(), "POST");
    // Encoded once, so the loop times the request and not the packing.
    prototype.SetBodyRaw(EventItem::EncodeBatch(page));
    prototype.SetMessagePackContentType();
    for (auto _ : state) {
        auto sent = sdk->SendRequestAsync(prototype, nullptr, true);
        // No Engine::Step runs here, so the loop dispatches finished requests itself until this
        // one is done. The second look at `done` saves a yield when the dispatch has just
        // completed it.
        while (!sent->done) {
            HttpClient::DispatchCompleted();
            if (!sent->done) std::this_thread::yield();
        }
        if (!sent->ok) state.SkipWithError("the upload failed");
    }
}
void BareCurlUpload(benchmark::State& state) {
    const std::string body = EventItem::EncodeBatch(Events(10));
    const std::string url = DomainHelper::GetLogEventUrl();
    // One handle serves every iteration, which lets libcurl keep its connection open between
    // posts.
    CURL* curl = curl_easy_init();
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Content-Type: application/x-msgpack");
    headers = curl_slist_append(headers, "Authorization: Bearer bench");
    // An empty value stops libcurl from adding its own Expect header, which can hold back a larger
    // body while it waits for the server's go-ahead.
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // libcurl keeps this pointer without copying, so `body` must outlive the transfers. The size
    // is given because packed data may hold zero bytes, where a string length would stop short.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(curl, CURLOPT_TCP_NODELAY, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Throws the reply away; by default libcurl would write it to stdout. Returning fewer bytes
    // than were given would fail the transfer. The `+` turns the lambda into the plain function
    // pointer that a variadic call needs.
    curl_easy_setopt(
        curl, CURLOPT_WRITEFUNCTION,
        +[](char*, size_t size, size_t count, void*) { return size * count; });
    for (auto _ : state) {
        if (curl_easy_perform(curl) != CURLE_OK) state.SkipWithError("the post failed");
    }
    // The handle refers to this list during transfers, so it is freed only after the loop.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
}
// Wall time, because much of an upload is spent waiting on other threads. It also adds
// "/real_time" to the names that RatioReporter looks up.
BENCHMARK(SdkUpload)->UseRealTime();
BENCHMARK(BareCurlUpload)->UseRealTime();

// ---- LogEvent and its journal ----

fs::path dir;

void SdkLogEvent(benchmark::State& state) {
    int n = 0;
    for (auto _ : state) {
        TovraAnalytics::LogEvent("level_log", {{"currentLevel", "0_0"},
                                               {"levelStatus", "win"},
                                               {"duration", ++n},
                                               {"group", ""},
                                               {"subGroup", ""},
                                               {"userType", "f"}});
        // Every 1000 queued events the queue is emptied with the clock stopped, so its growth
        // stays bounded and the clearing is not counted.
        if (TovraBehaviour::requestQueue.Count() >= 1000) {
            state.PauseTiming();
            TovraBehaviour::requestQueue.Clear();
            TovraBehaviour::eventJournal.Seal();
            state.ResumeTiming();
        }
    }
}
void BareAppend(benchmark::State& state) {
    EventItem item = Events(1)[0];
    AppendFile file;
    file.Open(dir / "bare.jsonl");
    // The line is made once, so this times the append alone, without building or serializing an
    // event.
    const std::string line = item.ToJsonLine() + "\n";
    for (auto _ : state) file.Append(line);
}
BENCHMARK(SdkLogEvent);
BENCHMARK(BareAppend);

// Prints the usual console table, keeps each run's time by name, and adds the SDK-to-bare ratios
// once everything has run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // The time is in the run's own unit, so both halves of a pair must use the same one for
        // the ratio to hold.
        for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // These must match the registered names exactly, with the argument or "/real_time" suffix;
        // a name that isn't found drops its line silently.
        const std::pair<std::string, std::string> pairs[] = {
            {"SdkEncode/10", "BareEncode/10"},
            {"SdkEncode/100", "BareEncode/100"},
            {"SdkEncode/1000", "BareEncode/1000"},
            {"SdkUpload/real_time", "BareCurlUpload/real_time"},
            {"SdkLogEvent", "BareAppend"},
        };
        for (const auto& [sdkName, bareName] : pairs) {
            auto a = times_.find(sdkName);
            auto b = times_.find(bareName);
            // Either half may be absent, for instance when a filter on the command line left it
            // out.
            if (a == times_.end() || b == times_.end() || b->second <= 0) continue;
            std::printf("ratio %-22s / %-26s %.2f\n", sdkName.c_str(), bareName.c_str(),
                        a->second / b->second);
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows, so anything left over is a mistake.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Log::SetLevel(LogLevel::Error);
    std::string templ = (fs::temp_directory_path() / "sdk-events-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, hence the writable string; `templ` then holds the real
    // path.
    if (mkdtemp(templ.data()) == nullptr) return 1;
    dir = templ;

    httplib::Server http;
    http.set_tcp_nodelay(true);
    http.Post(".*", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("", "text/plain");
    });
    // Binding comes before the thread starts, so the port the system chose is known here for the
    // settings below.
    port = http.bind_to_any_port("127.0.0.1");
    // listen_after_bind blocks until the server is stopped, so it needs its own thread.
    std::thread serving([&] { http.listen_after_bind(); });
    server = &http;
    while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    KeyValueStore::OpenInMemory();
    NetworkReachability::SetOverrideForTests(true);
    DataFolder::SetCurrent(dir);
    // Already wrapped in quotes, ready to paste into the JSON. All four addresses get it, so each
    // of them leads to the local server.
    const std::string a = "\"http://127.0.0.1:" + std::to_string(port) + "\"";
    TovraInitialization::SetSettings(TovraSettings::FromText(
        "{\"appId\": \"bench\", \"autoInit\": false, \"addresses\": {\"tovraAnalytic\": " + a +
        ", \"sso\": " + a + ", \"tovraProd\": " + a + ", \"tovraDev\": " + a + "}}"));
    TovraInitialization::LoadSettings();
    sdk = TovraCore::InstanceOrNull();
    if (!sdk) return 1;
    LoginResponse login;
    // The same token that BareCurlUpload puts in its Authorization header.
    login.accessToken = "bench";
    sdk->ProcessLoginInfo(login);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // The client is shut down while the server still runs. Then stop() lets the serving thread
    // return, and the join must come before `http`, which that thread uses by reference, goes out
    // of scope.
    HttpClient::Shutdown();
    Engine::Reset();
    KeyValueStore::Close();
    http.stop();
    serving.join();
    std::error_code ec;
    // With an error code passed in, a failed removal is ignored instead of throwing.
    fs::remove_all(dir, ec);
    return 0;
}
