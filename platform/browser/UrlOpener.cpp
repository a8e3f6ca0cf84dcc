/*
 * Checks a link and hands it to whichever opener is installed. Both openers run the same
 * IsOpenable test first, so a recording opener refuses what the desktop one would. The desktop
 * opener starts a child process per link and keeps its id until the process has been collected.
 */
#include "platform/browser/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>

#include "engine/log/Log.h"

extern char** environ;

namespace {
std::unique_ptr<IUrlOpener>& Slot() {
    static std::unique_ptr<IUrlOpener> slot;
    return slot;
}

// The prefix must be given in lower case, since only the text is lowered.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

bool Refuse() {
    Log::Warning("browser: refused to open a link that is not an absolute http(s) address");
    return false;
}
}  // namespace

IUrlOpener& UrlOpener::Current() {
    auto& slot = Slot();
    // Created on first use, and again after Install was given null.
    if (!slot) slot = std::make_unique<DesktopUrlOpener>();
    return *slot;
}

void UrlOpener::Install(std::unique_ptr<IUrlOpener> opener) {
    Slot() = std::move(opener);
}

bool UrlOpener::IsOpenable(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    // Covers the whole link: spaces, control characters and DEL are refused, while bytes above
    // 0x7f pass.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    // A host must follow the scheme: not empty and not starting a path, query or fragment.
    return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#' &&
           rest.front() != '@';
}

bool DesktopUrlOpener::Open(const std::string& url) {
    if (!UrlOpener::IsOpenable(url)) return Refuse();
    // A leading "-" could be read as an option; the checked scheme rules that out.
    std::string prog = program;
    // Copied because argv needs writable strings.
    std::string arg = url;
    char* argv[] = {prog.data(), arg.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ);
    // Zero means the process started, not that a page opened.
    if (rc != 0) {
        Log::Warning("browser: could not start {}", program);
        return false;
    }
    Log::Info("browser: opening {}", url);
    running_.push_back(pid);
    ReapFinished();
    return true;
}

DesktopUrlOpener::~DesktopUrlOpener() {
    ReapFinished();
}

void DesktopUrlOpener::ReapFinished() {
    std::erase_if(running_, [](pid_t pid) {
        int status = 0;
        // Zero means still running, so the id stays; a finished child or an error removes it.
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

bool RecordingUrlOpener::Open(const std::string& url) {
    if (!UrlOpener::IsOpenable(url)) return Refuse();
    opened_.push_back(url);
    return true;
}
