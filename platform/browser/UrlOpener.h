// Opens a web link in the system browser. `UrlOpener::Current()` is the one the game talks to:
// the desktop opener by default, a recording one in tests. Only absolute http and https links
// are ever opened; anything else (store schemes, scripts, files) is refused and logged.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // Hands `url` to the browser; false (logged) when the link is refused or cannot be handed
    // over. Never waits for the browser.
    virtual bool Open(const std::string& url) = 0;
};

class UrlOpener {
public:
    static IUrlOpener& Current();
    // Replaces the opener (tests install a recording one); null puts the default back.
    static void Install(std::unique_ptr<IUrlOpener> opener);
    // An absolute http:// or https:// link with a host and no spaces or control characters.
    static bool IsOpenable(std::string_view url);
};

// Starts `xdg-open` with the link as its single argument (no shell in between). Nothing waits
// for it: finished openers are reaped without blocking at the next link and when this goes.
class DesktopUrlOpener : public IUrlOpener {
public:
    ~DesktopUrlOpener() override;
    // The program started; tests may point it elsewhere.
    std::string program = "xdg-open";
    bool Open(const std::string& url) override;

private:
    void ReapFinished();
    std::vector<pid_t> running_;
};

// Records the links it is asked to open (refused ones are not recorded), for tests.
class RecordingUrlOpener : public IUrlOpener {
public:
    bool Open(const std::string& url) override;
    const std::vector<std::string>& Opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};
