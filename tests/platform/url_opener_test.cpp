// Which links reach the browser, and how the desktop opener hands one over.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/browser/UrlOpener.h"

// The scheme may be in any case, but a host must follow it. Blanks, line breaks and the 0x7f
// control character rule a link out.
TEST(UrlOpener, OnlyAbsoluteWebLinksAreOpenable) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://example.org/privacy", true},
        {"http://localhost:8080/news?id=1", true},
        {"HTTPS://Example.org", true},
        {"market://details?id=com.lane.battle", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nx", false},
        {"https://example.org/\x7f", false},
        {"//example.org", false},
        {"", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(UrlOpener::IsOpenable(c.url), c.ok);
        // A new recorder for each link keeps the count at 0 or 1. It applies the same rule as
        // IsOpenable, and a refused link is not recorded.
        RecordingUrlOpener recording;
        EXPECT_EQ(recording.Open(c.url), c.ok);
        EXPECT_EQ(recording.Opened().size(), c.ok ? 1u : 0u);
    }
}

TEST(UrlOpener, InstallReplacesTheOpenerAndNullPutsTheDesktopBack) {
    auto recording = std::make_unique<RecordingUrlOpener>();
    // The plain pointer is taken before the move, as `recording` is empty afterwards. It is used
    // only while the recorder is installed.
    RecordingUrlOpener* seen = recording.get();
    UrlOpener::Install(std::move(recording));
    EXPECT_TRUE(UrlOpener::Current().Open("https://example.org"));
    EXPECT_EQ(seen->Opened(), std::vector<std::string>{"https://example.org"});
    UrlOpener::Install(nullptr);
    EXPECT_NE(dynamic_cast<DesktopUrlOpener*>(&UrlOpener::Current()), nullptr);
}

// The link reaches the program as one argument, shell characters and all, and never goes
// through a shell.
TEST(UrlOpener, TheDesktopOpenerPassesTheLinkAsOneArgument) {
    // The process id in the name keeps runs at the same time out of each other's files.
    auto dir = std::filesystem::temp_directory_path() / ("url_opener_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    auto out = dir / "args";
    auto script = dir / "fake-open";
    {
        std::ofstream s(script);
        // The script writes its argument count and its first argument, a line each. A link split
        // in two would show a count other than 1.
        s << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << "'\n";
    }
    // The inner block has closed the file by now, so its text is on disk and Linux will not refuse
    // to run it as still open for writing.
    chmod(script.c_str(), 0755);
    DesktopUrlOpener opener;
    opener.program = script.string();
    const std::string url = "https://example.org/?q=$(touch%20pwned);x=`id`&y='z'";
    ASSERT_TRUE(opener.Open(url));
    std::string text;
    // The script runs as a separate process, so its output is polled for, up to 200 times 10 ms,
    // about two seconds.
    for (int i = 0; i < 200 && text.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        std::stringstream ss;
        ss << in.rdbuf();
        text = ss.str();
    }
    EXPECT_EQ(text, "1\n" + url + "\n");
    EXPECT_FALSE(opener.Open("market://details?id=x"));
    opener.program = (dir / "missing").string();
    EXPECT_FALSE(opener.Open("https://example.org")) << "a program that cannot start";
    std::filesystem::remove_all(dir);
}
