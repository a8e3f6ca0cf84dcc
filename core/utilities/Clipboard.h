// The system clipboard as the game sees it. The window backend installs the real one at
// start-up; until then (headless runs, tests) the text is kept in memory.
#pragma once

#include <functional>
#include <string>

class Clipboard {
public:
    using Setter = std::function<void(const std::string&)>;
    using Getter = std::function<std::string()>;

    // Routes the clipboard to a backend; empty functions go back to the in-memory one.
    static void Install(Setter setter, Getter getter);
    static void SetText(const std::string& text);
    static std::string GetText();
};
