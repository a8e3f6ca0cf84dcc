// The services' log: one line per event on standard error, which tests can silence or capture.
#pragma once

#include <functional>
#include <string_view>

class ServicesLog {
public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    // An empty sink restores standard error.
    static void SetSink(Sink sink);
};
