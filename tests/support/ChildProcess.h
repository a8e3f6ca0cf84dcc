// Runs a program to its end for tests of the executables: arguments, a working folder,
// environment changes, and its standard output and error read while it runs.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Starts a program with fork and execve and collects its output and exit status in a ChildResult.
// The arguments and environment are built before the fork, so the child makes only plain system
// calls before it is replaced. The parent polls both pipes until they close or the time limit
// passes, then reaps the child.
extern char** environ;

struct ChildResult {
    int exitCode = -1;  // -signal when a signal ended it; -1000 when it ran past the limit
    std::string out;
    std::string err;
};

// `env` sets (a value) or removes (nothing) variables of this process's environment.
inline ChildResult RunChild(const std::vector<std::string>& argv, const std::string& cwd = "",
                            const std::map<std::string, std::optional<std::string>>& env = {},
                            std::chrono::seconds limit = std::chrono::seconds(120)) {
    ChildResult result;
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        // Variables named in `env` are left out here, and those with a value are added back below;
        // the rest are thereby removed.
        if (!env.count(entry.substr(0, entry.find('=')))) environment.push_back(entry);
    }
    for (const auto& [name, value] : env)
        if (value) environment.push_back(name + "=" + *value);
    std::vector<char*> args, envp;
    std::vector<std::string> argCopy = argv;
    // execve wants null-ended arrays of writable pointers. They point into argCopy and
    // `environment`, so neither may change from here on.
    for (auto& a : argCopy) args.push_back(a.data());
    args.push_back(nullptr);
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return result;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        dup2(err[1], 2);
        close(out[0]);
        close(err[0]);
        if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(127);
        // There is no PATH search, so argv must start with a path, and a relative one is resolved
        // after the chdir.
        execve(args[0], args.data(), envp.data());
        // Reached only when execve fails. _exit skips the exit handlers and stream buffers copied
        // from the parent.
        _exit(127);
    }
    // While the parent held a write end, read would never report the end of the output.
    close(out[1]);
    close(err[1]);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    while (open > 0 && std::chrono::steady_clock::now() < deadline) {
        // The 100 ms timeout lets the deadline be checked even when the child is silent.
        if (poll(fds, 2, 100) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(n));
            } else {
                close(fds[i].fd);
                // poll ignores negative descriptors, so the other pipe can go on alone.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (auto& f : fds)
        if (f.fd >= 0) close(f.fd);
    int status = 0;
    if (open > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        result.exitCode = -1000;
        return result;
    }
    waitpid(pid, &status, 0);
    // An exit with 3 gives 3; an end by signal 11 gives -11.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    return result;
}
