// The event journal under fire: a child process logs numbered events nonstop and prints each
// number once LogEvent has returned; the parent kills it at random points (SIGKILL, some
// rounds SIGTERM) while the services process fails the uploads in turn (no reply, 503, 401, a
// long delay, an answer lost after the events were stored, nothing). A last round online
// drains what is left. Every printed number must be stored exactly once, nothing that never
// began may be stored, and the copies the kills and lost answers caused must be refused.
// Drained means nothing is left to send: an offline file without a readable event (a kill
// between its creation and its write leaves one empty) is kept by the file pass until it is
// old enough, so it is not waited for; the drain always finds one such file.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "SdkTestSupport.h"
#include "engine/files/DataFolder.h"
#include "engine/files/Files.h"
#include "sdk/ReadFileService.h"
#include "sdk/TovraAnalytics.h"
#include "sdk/WriteFileService.h"

namespace fs = std::filesystem;

namespace {

volatile std::sig_atomic_t childStop = 0;
void OnChildStop(int) {
    childStop = 1;
}

const char* Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// ---- The child: started by the parent as this test program with LANE_SOAK_CHILD set ----

class EventSoakChild : public SdkTest {};

TEST_F(EventSoakChild, Run) {
    if (std::string(Env("LANE_SOAK_CHILD")).empty()) GTEST_SKIP() << "started by the soak only";
    std::signal(SIGTERM, OnChildStop);
    const std::string url = Env("LANE_SOAK_URL");
    const bool drain = std::string(Env("LANE_SOAK_DRAIN")) == "1";
    long next = std::atol(Env("LANE_SOAK_START"));
    DataFolder::SetCurrent(Env("LANE_SOAK_DIR"));
    Log::SetSink([](LogLevel, std::string_view) {});
    const std::string a = "\"" + url + "\"";
    TovraCore* sdk = StartSdk(
        "{\"appId\": \"soak\", \"autoInit\": false, \"backgroundInterval\": 1000, "
        "\"backgroundIntervalMax\": 1000, \"eventUpload\": {\"requestTimeOut\": 1, "
        "\"backoffCapMs\": 2000}, \"addresses\": {\"sso\": " +
        a + ", \"tovraProd\": " + a + ", \"tovraDev\": " + a + ", \"tovraAnalytic\": " + a +
        ", \"tovraSessionTime\": " + a + ", \"tovraConfig\": " + a + ", \"geoLocation\": " + a +
        "}}");
    ASSERT_NE(sdk, nullptr);
    KeyValueStore::SetString("CountryCode", "VN");
    sdk->GetConfig([sdk](const ConfigResponse&) {
        sdk->SetBackgroundInterval(1000);
        sdk->SetBackgroundIntervalMax(1000);
        sdk->Init();
    });
    const fs::path folder = Env("LANE_SOAK_DIR");
    auto holdsEvents = [](const fs::path& file) {
        return !ReadFileService::ReadEvents(file.string()).empty();
    };
    auto drained = [&] {
        if (TovraBehaviour::requestQueue.Count() != 0 ||
            !Files::List(folder / "EventQueue").empty())
            return false;
        const std::vector<fs::path> files = Files::List(folder / "EventData");
        return std::none_of(files.begin(), files.end(), holdsEvents);
    };
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!childStop && std::chrono::steady_clock::now() < limit) {
        if (drain) {
            if (sdk->IsLoggedIn() && drained()) break;
        } else {
            TovraAnalytics::LogEvent("soak", {{"n", static_cast<int64_t>(next)}});
            std::printf("%ld\n", next++);
            std::fflush(stdout);
        }
        Engine::Step(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (drain && !drained()) {
        std::fprintf(stderr, "left: logged in %d, %zu queued\n", int(sdk->IsLoggedIn()),
                     TovraBehaviour::requestQueue.Count());
        for (const char* sub : {"EventData", "EventQueue"})
            for (const fs::path& file : Files::List(folder / sub))
                std::fprintf(stderr, "left: %s, %zu events\n", file.string().c_str(),
                             ReadFileService::ReadEvents(file.string()).size());
    }
    Engine::Quit();
    HttpClient::Shutdown(1.0);
    std::fflush(stdout);
    std::_Exit(drain && !drained() ? 3 : 0);
}

// ---- The parent ----

struct Child {
    pid_t pid = -1;
    int out = -1;
};

Child Spawn(const std::map<std::string, std::string>& env) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
        execl("/proc/self/exe", "soak-child", "--gtest_filter=EventSoakChild.Run",
              "--gtest_brief=1", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    return {pid, pipeEnds[0]};
}

// Everything the child printed until it exited: the numbers it logged.
std::vector<long> ReadNumbers(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof(buffer))) > 0) text.append(buffer, static_cast<size_t>(n));
    close(fd);
    std::vector<long> numbers;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) break;  // a number cut by the kill was not printed whole
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos)
            numbers.push_back(std::stol(line));
        start = end + 1;
    }
    return numbers;
}

struct ServicesProcess {
    pid_t pid = -1;
    int port = 0;
    ~ServicesProcess() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

bool StartServices(ServicesProcess& services) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return false;
    services.pid = fork();
    if (services.pid == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        const std::string exe = std::string(LANE_BINARY_DIR) + "/services";
        execl(exe.c_str(), "services", "--port", "0", "--db",
              ":memory:", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string line;
    char c;
    while (read(pipeEnds[0], &c, 1) == 1 && c != '\n') line += c;
    close(pipeEnds[0]);
    size_t colon = line.rfind(':');
    if (line.find("listening on") == std::string::npos || colon == std::string::npos) return false;
    services.port = std::atoi(line.c_str() + colon + 1);
    return services.port > 0;
}

TEST(EventSoak, EveryPrintedEventIsStoredExactlyOnceThroughKillsAndFaults) {
    if (!std::string(Env("LANE_SOAK_CHILD")).empty()) GTEST_SKIP();
    const int rounds = std::max(
        1, std::atoi(Env("LANE_SOAK_ROUNDS")) > 0 ? std::atoi(Env("LANE_SOAK_ROUNDS")) : 20);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(110);
    ServicesProcess services;
    ASSERT_TRUE(StartServices(services));
    httplib::Client admin("127.0.0.1", services.port);
    const std::string url = "http://127.0.0.1:" + std::to_string(services.port);
    const fs::path folder = fs::temp_directory_path() / ("lane-soak-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);

    const char* faults[] = {
        R"({"path": "/api/analytic", "drop": true})",
        R"({"path": "/api/analytic", "status": 503})",
        R"({"path": "/api/analytic", "status": 401})",
        R"({"path": "/api/analytic", "delayMs": 3000})",
        R"({"path": "/api/analytic", "status": 503, "afterHandling": true})",
        nullptr,
    };
    std::mt19937 random(20261229);
    std::uniform_int_distribution<int> runMs(300, 1500);
    std::set<long> printed;
    // Per round, the numbers it may have begun: from its first to one past its last printed.
    std::vector<std::pair<long, long>> begun;
    long next = 0;
    for (int round = 0; round < rounds && std::chrono::steady_clock::now() < deadline; ++round) {
        admin.Delete("/__admin/faults");
        if (const char* fault = faults[round % 6]) {
            ASSERT_EQ(admin.Post("/__admin/faults", fault, "application/json")->status, 200);
        }
        Child child = Spawn({{"LANE_SOAK_CHILD", "1"},
                             {"LANE_SOAK_URL", url},
                             {"LANE_SOAK_DIR", folder.string()},
                             {"LANE_SOAK_START", std::to_string(next)}});
        ASSERT_GT(child.pid, 0);
        std::vector<long> numbers;
        std::thread reader([&] { numbers = ReadNumbers(child.out); });
        std::this_thread::sleep_for(std::chrono::milliseconds(runMs(random)));
        kill(child.pid, round % 4 == 3 ? SIGTERM : SIGKILL);
        waitpid(child.pid, nullptr, 0);
        reader.join();
        long last = numbers.empty() ? next - 1 : numbers.back();
        begun.emplace_back(next, last + 1);
        printed.insert(numbers.begin(), numbers.end());
        next = last + 2;
    }
    admin.Delete("/__admin/faults");
    // What a kill between the creation of an offline file and its write leaves behind.
    fs::create_directories(folder / "EventData");
    ASSERT_TRUE(Files::Append(
        folder / "EventData" / WriteFileService::FileNameFor(DateTime::UtcNow()), ""));
    Child drain = Spawn({{"LANE_SOAK_CHILD", "1"},
                         {"LANE_SOAK_DRAIN", "1"},
                         {"LANE_SOAK_URL", url},
                         {"LANE_SOAK_DIR", folder.string()}});
    ReadNumbers(drain.out);
    int status = 0;
    waitpid(drain.pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the drain did not finish";

    auto events = nlohmann::json::parse(admin.Get("/__admin/sdk/events?name=soak")->body);
    std::map<long, int> stored;
    for (const auto& e : events)
        for (const auto& p : e["parameters"])
            if (p["name"] == "n") ++stored[std::stol(p["value"].get<std::string>())];
    size_t missing = 0;
    for (long n : printed)
        if (stored[n] != 1) ++missing;
    EXPECT_EQ(missing, 0u) << "of " << printed.size() << " printed";
    for (const auto& [n, count] : stored) {
        EXPECT_EQ(count, 1) << n;
        bool began = false;
        for (const auto& [first, last] : begun) began = began || (n >= first && n <= last);
        EXPECT_TRUE(began) << n << " was stored but never logged";
    }
    auto stats = nlohmann::json::parse(admin.Get("/__admin/sdk/events/stats")->body);
    EXPECT_GT(stats["duplicates"].get<int>(), 0) << stats.dump();
    EXPECT_GT(printed.size(), 100u);
    std::printf("soak: %zu printed, %zu stored, stats %s\n", printed.size(), stored.size(),
                stats.dump().c_str());
    fs::remove_all(folder);
}

}  // namespace
