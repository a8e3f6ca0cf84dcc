// Log lines of the services, written whole under one lock so threads never interleave them.
#include "services/ServicesLog.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace {

std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}

ServicesLog::Sink& CurrentSink() {
    static ServicesLog::Sink sink;
    return sink;
}

void Write(ServicesLog::Level level, std::string_view line) {
    std::lock_guard lock(LogMutex());
    if (CurrentSink()) {
        CurrentSink()(level, line);
        return;
    }
    const char* tag = level == ServicesLog::Level::Error     ? "error"
                      : level == ServicesLog::Level::Warning ? "warning"
                                                             : "info";
    std::string text = std::string("services ") + tag + ": " + std::string(line) + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

}  // namespace

void ServicesLog::Info(std::string_view line) {
    Write(Level::Info, line);
}
void ServicesLog::Warning(std::string_view line) {
    Write(Level::Warning, line);
}
void ServicesLog::Error(std::string_view line) {
    Write(Level::Error, line);
}

void ServicesLog::SetSink(Sink sink) {
    std::lock_guard lock(LogMutex());
    CurrentSink() = std::move(sink);
}
