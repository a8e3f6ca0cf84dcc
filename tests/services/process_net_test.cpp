// The services executable: its flags, its ready line, and a clean stop on SIGINT and SIGTERM.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

// POSIX leaves this declaration to the program; it is passed on so that the child gets the same
// environment as the tests.
extern char** environ;

namespace {

using namespace std::chrono;

const std::string kBinary = std::string(LANE_BINARY_DIR) + "/services";

// One run of the executable with its standard output and error read through pipes.
class ServicesProcess {
public:
    // Starts the executable with its output going to two pipes. If a pipe or the start fails, pid_
    // is -1 and Started() returns false, so callers check that first.
    explicit ServicesProcess(const std::vector<std::string>& args) {
        int out[2];
        int err[2];
        if (pipe(out) != 0 || pipe(err) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // In the child, the write ends become standard output and standard error.
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, err[0]);
        // This vector owns the text that argv points into, so it must stay alive and unchanged
        // until the process has been started.
        std::vector<std::string> all = {kBinary};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        // The argument list has to end with a null pointer.
        argv.push_back(nullptr);
        // On failure posix_spawn returns an error number and may leave the pid undefined, so it is
        // set back to -1.
        if (posix_spawn(&pid_, kBinary.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent must close its copies of the write ends, or its reads would never see the end
        // of the output after the child exits.
        close(out[1]);
        close(err[1]);
        out_ = out[0];
        err_ = err[0];
    }
    ~ServicesProcess() {
        // A process that was already waited for must not be signalled, since its pid may belong to
        // another by now. One still running is killed and then waited for, so that no zombie is
        // left behind.
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
        if (err_ >= 0) close(err_);
    }

    bool Started() const { return pid_ > 0; }
    // The first line of standard output, waiting up to the time given.
    std::string ReadLine(milliseconds limit = seconds(20)) {
        auto deadline = steady_clock::now() + limit;
        // Waiting in steps of 50 ms lets the loop notice the deadline even if the process stays
        // silent.
        while (stdout_.find('\n') == std::string::npos && steady_clock::now() < deadline) {
            if (!ReadSome(out_, stdout_, 50)) break;
        }
        // If no newline came, find returns npos and everything read so far is returned.
        return stdout_.substr(0, stdout_.find('\n'));
    }
    void Signal(int number) { kill(pid_, number); }
    // The exit code, or -signal when a signal ended it; -1000 if it did not end in time.
    int Wait(milliseconds limit = seconds(20)) {
        auto deadline = steady_clock::now() + limit;
        while (steady_clock::now() < deadline) {
            int status = 0;
            // WNOHANG returns at once while the process is still running, which keeps the time
            // limit in force.
            pid_t done = waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                exited_ = true;
                // Output written just before the exit may still be in the pipes. A wait of 0 makes
                // ReadSome return false once nothing is left, which ends these loops.
                while (ReadSome(out_, stdout_, 0)) {
                }
                while (ReadSome(err_, stderr_, 0)) {
                }
                // An exit code is zero or more and a signal gives a negative number, for example
                // -9 for SIGKILL, so the two cannot be confused.
                return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
            }
            // This paces the loop and also empties standard error, so that the child does not
            // block on a full pipe while it is being waited for.
            ReadSome(err_, stderr_, 20);
        }
        return -1000;
    }
    const std::string& Stdout() const { return stdout_; }
    const std::string& Stderr() const { return stderr_; }

private:
    static bool ReadSome(int fd, std::string& into, int waitMs) {
        pollfd readable{fd, POLLIN, 0};
        // Running out of time is no reason to stop when a wait was asked for: with 50 the result
        // is true and the caller tries again, with 0 it is false and draining ends.
        if (poll(&readable, 1, waitMs) <= 0) return waitMs > 0;
        char buffer[4096];
        ssize_t n = read(fd, buffer, sizeof(buffer));
        // Zero means that the write end is closed, a negative value that the read failed; both end
        // the reading.
        if (n <= 0) return false;
        into.append(buffer, static_cast<size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    // Set once Wait has collected the exit status, so that the destructor leaves the pid alone.
    bool exited_ = false;
    std::string stdout_;
    std::string stderr_;
};

TEST(ServicesProcessTest, AnswersUntilASignalStopsItCleanly) {
    ASSERT_EQ(access(kBinary.c_str(), X_OK), 0) << "build the services executable: " << kBinary;
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        // Port 0 keeps runs from colliding over a port, and the fixed time makes the reply below
        // predictable.
        ServicesProcess process({"--port", "0", "--db", ":memory:", "--fixed-time",
                                 "2026-12-26T08:11:10.123456+00:00"});
        ASSERT_TRUE(process.Started());
        std::string line = process.ReadLine();
        const std::string prefix = "services listening on http://127.0.0.1:";
        ASSERT_EQ(line.rfind(prefix, 0), 0u) << line << process.Stderr();
        // The port the system chose is known only from the ready line, so it is read from the text
        // after the prefix.
        int port = std::stoi(line.substr(prefix.size()));

        httplib::Client client("127.0.0.1", port);
        auto result = client.Get("/api/ip");
        ASSERT_TRUE(result);
        EXPECT_NE(result->body.find(R"("datetime":"2026-12-26T08:11:10.123456+00:00")"),
                  std::string::npos)
            << result->body;

        process.Signal(signal);
        // An exit code of 0 shows that the process handled the signal and ended by itself; being
        // killed by SIGTERM would give -15.
        EXPECT_EQ(process.Wait(), 0) << process.Stderr();
    }
}

// The port the running process printed in its ready line, or 0.
int ReadyPort(ServicesProcess& process) {
    std::string line = process.ReadLine();
    const std::string prefix = "services listening on http://127.0.0.1:";
    // No server listens on port 0, so callers can use it to recognise a failed start.
    if (line.rfind(prefix, 0) != 0) return 0;
    return std::stoi(line.substr(prefix.size()));
}

TEST(ServicesProcessTest, SurvivesDeeplyNestedBodiesAndBigPosts) {
    ASSERT_EQ(access(kBinary.c_str(), X_OK), 0) << "build the services executable: " << kBinary;
    ServicesProcess process({"--port", "0", "--db", ":memory:"});
    ASSERT_TRUE(process.Started());
    int port = ReadyPort(process);
    ASSERT_GT(port, 0) << process.Stderr();
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(30, 0);

    // No token needed to reach these: a hundred thousand levels used to overflow the stack.
    const size_t levels = 100000;
    // The brackets are balanced, so the document is valid JSON and the 400 must come from its
    // depth, not its syntax.
    std::string arrays = std::string(levels, '[') + std::string(levels, ']');
    std::string objects;
    for (size_t i = 0; i < levels; ++i) objects += "{\"a\":";
    objects += "1" + std::string(levels, '}');
    for (const std::string* body : {&arrays, &objects}) {
        // Both content types are sent, so that declaring plain text does not get a nested body
        // past the check.
        for (const char* type : {"application/json", "text/plain"}) {
            auto r = client.Post("/api/app/setSDKVersion", *body, type);
            ASSERT_TRUE(r) << "the process went away: " << process.Stderr();
            EXPECT_EQ(r->status, 400) << type;
        }
    }

    // The same in MessagePack, on the login.
    std::string packed = std::string(levels, '\x91') + "\xc0";
    auto login = client.Post("/api/auth/sdk/login", packed, "application/x-msgpack");
    ASSERT_TRUE(login) << "the process went away: " << process.Stderr();
    EXPECT_EQ(login->status, 400);

    // Big posts: the record keeps a few KiB of each, so the listing stays small.
    const std::string big(8u << 20, 'x');
    for (int i = 0; i < 3; ++i) {
        auto r = client.Post("/api/app/setSDKVersion", big, "application/json");
        ASSERT_TRUE(r) << process.Stderr();
        EXPECT_EQ(r->status, 400);
    }
    auto listed = client.Get("/__admin/requests");
    ASSERT_TRUE(listed);
    EXPECT_LT(listed->body.size(), 1024u * 1024) << "the listing carries the bodies whole";
    auto records = nlohmann::json::parse(listed->body);
    // Two bodies with two types make 4 records, the login 1 and the big posts 3, so 8 in all.
    // Index 7 is the last big post.
    ASSERT_EQ(records.size(), 8u);
    // The recorded size is that of the body as sent, 8388608 bytes, although its text was cut.
    EXPECT_EQ(records[7]["bodySize"], big.size());
    EXPECT_TRUE(records[7]["bodyTruncated"].get<bool>());
    EXPECT_EQ(client.Get("/__admin/health")->status, 200);

    process.Signal(SIGTERM);
    EXPECT_EQ(process.Wait(), 0) << process.Stderr();
}

TEST(ServicesProcessTest, ABusyPortIsOneLineAndAFailingExit) {
    ASSERT_EQ(access(kBinary.c_str(), X_OK), 0) << "build the services executable: " << kBinary;
    // The test occupies a port itself. The port field stays zero, so the system picks a free one
    // and getsockname then tells which.
    int holder = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(listen(holder, 1), 0);
    socklen_t length = sizeof(address);
    getsockname(holder, reinterpret_cast<sockaddr*>(&address), &length);
    std::string port = std::to_string(ntohs(address.sin_port));

    ServicesProcess process({"--port", port, "--db", ":memory:"});
    ASSERT_TRUE(process.Started());
    int code = process.Wait();
    // The port is released only after the child has ended, so the child finds it taken for as long
    // as it runs.
    close(holder);
    EXPECT_NE(code, 0);
    // This also rules out the -1000 that Wait returns when the process did not end in time.
    EXPECT_GT(code, 0) << "ended by a signal";
    EXPECT_TRUE(process.Stdout().empty()) << process.Stdout();
    const std::string& err = process.Stderr();
    // If the first newline is also the last character, the text is exactly one line.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    EXPECT_NE(err.find(port), std::string::npos) << err;
    EXPECT_NE(err.find("in use"), std::string::npos) << err;
}

TEST(ServicesProcessTest, BadFlagsGiveOneLineAndExitTwo) {
    ASSERT_EQ(access(kBinary.c_str(), X_OK), 0) << "build the services executable: " << kBinary;
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},  {"--port"}, {"--port", "http"}, {"--port", "70000"}, {"--fixed-time", "noon"},
        {"--db", ""},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        ServicesProcess process(args);
        ASSERT_TRUE(process.Started());
        // Code 2 marks a bad command line.
        EXPECT_EQ(process.Wait(), 2);
        EXPECT_TRUE(process.Stdout().empty()) << process.Stdout();
        const std::string& err = process.Stderr();
        // This must come before the next check: on empty text find returns npos and size() - 1
        // wraps round to the same value, so that check would pass.
        ASSERT_FALSE(err.empty());
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    }

    ServicesProcess help({"--help"});
    // Wait also reads the remaining output, so it has to run before Stdout() is examined.
    EXPECT_EQ(help.Wait(), 0);
    EXPECT_NE(help.Stdout().find("--fixed-time"), std::string::npos) << help.Stdout();
}

}  // namespace
