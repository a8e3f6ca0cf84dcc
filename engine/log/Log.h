// The engine's log: levelled, formatted messages to a replaceable sink (spdlog's console by
// default).
#pragma once

#include <spdlog/fmt/fmt.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>

enum class LogLevel { Debug, Info, Warning, Error, Off };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    template <class... Args>
    static void Debug(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Debug, format, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, format, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, format, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, format, std::forward<Args>(args)...);
    }

    // Messages below this level are dropped before they are formatted. Off drops everything.
    static void SetLevel(LogLevel level);
    static LogLevel Level();
    // True when a message of this level would reach the sink.
    static bool IsEnabled(LogLevel level);

    // Replaces where finished lines go (tests capture them); an empty function restores the
    // console. The sink may be called from any thread that logs, one line at a time.
    static void SetSink(Sink sink);

    static constexpr bool IsDebugBuild() {
#ifdef NDEBUG
        return false;
#else
        return true;
#endif
    }

    static const char* LevelName(LogLevel level);

private:
    template <class... Args>
    static void Write(LogLevel level, fmt::format_string<Args...> format, Args&&... args) {
        if (!IsEnabled(level)) return;
        const fmt::string_view pattern = format;
        std::string line;
        try {
            line = fmt::vformat(pattern, fmt::make_format_args(args...));
        } catch (const std::exception& e) {
            // A throwing formatter of a user type must not take the caller down with it.
            line = std::string("(log line could not be formatted: ") + e.what() + ") " +
                   std::string(pattern.data(), pattern.size());
        }
        Emit(level, line);
    }

    static void Emit(LogLevel level, std::string_view line);
};
