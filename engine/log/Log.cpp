// The log's level filter and sink switch; the default sink is a spdlog console logger.
#include "engine/log/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <memory>
#include <mutex>

namespace {

std::atomic<LogLevel> currentLevel{Log::IsDebugBuild() ? LogLevel::Debug : LogLevel::Info};

std::mutex sinkMutex;
// Held by shared pointer so that a line in flight keeps its sink alive while another thread
// swaps it, and so the sink runs outside the lock (a sink that logs must not dead-lock).
std::shared_ptr<const Log::Sink> customSink;

spdlog::logger& ConsoleLogger() {
    // Built on first use and never destroyed, so logging from static destructors stays safe.
    static spdlog::logger* logger = [] {
        auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        auto* l = new spdlog::logger("lane", std::move(sink));
        l->set_pattern("%H:%M:%S.%e %^%l%$ %v");
        l->set_level(spdlog::level::trace);
        return l;
    }();
    return *logger;
}

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
        case LogLevel::Off:
            break;
    }
    return spdlog::level::off;
}

}  // namespace

void Log::SetLevel(LogLevel level) {
    currentLevel.store(level, std::memory_order_relaxed);
}

LogLevel Log::Level() {
    return currentLevel.load(std::memory_order_relaxed);
}

bool Log::IsEnabled(LogLevel level) {
    return level != LogLevel::Off && level >= currentLevel.load(std::memory_order_relaxed);
}

void Log::SetSink(Sink sink) {
    std::shared_ptr<const Sink> next;
    if (sink) next = std::make_shared<const Sink>(std::move(sink));
    std::lock_guard lock(sinkMutex);
    customSink = std::move(next);
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Off:
            break;
    }
    return "off";
}

void Log::Emit(LogLevel level, std::string_view line) {
    std::shared_ptr<const Sink> sink;
    {
        std::lock_guard lock(sinkMutex);
        sink = customSink;
    }
    if (sink) {
        (*sink)(level, line);
        return;
    }
    ConsoleLogger().log(ToSpdlog(level), "{}", line);
}
