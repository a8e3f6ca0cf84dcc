#include "engine/time/DeviceClock.h"

#include <atomic>
#include <chrono>

namespace {
// Ticks of the pinned UTC time; -1 while the system clock is read. Atomic because worker
// threads (HTTP, files) may stamp records with the time.
std::atomic<int64_t> pinnedTicks{-1};

DateTime SystemUtcNow() {
    using Ticks100ns = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    const auto since =
        std::chrono::floor<Ticks100ns>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime::FromTicks(DateTime::UnixEpochTicks + since.count(), DateTimeKind::Utc);
}
}  // namespace

DateTime DeviceClock::UtcNow() {
    const int64_t ticks = pinnedTicks.load();
    return ticks < 0 ? SystemUtcNow() : DateTime::FromTicks(ticks, DateTimeKind::Utc);
}

void DeviceClock::Pin(const DateTime& utc) {
    pinnedTicks.store(utc.Ticks());
}

void DeviceClock::PinLocal(const DateTime& local) {
    const DateTime asLocal = DateTime::FromTicks(local.Ticks(), DateTimeKind::Local);
    Pin(asLocal.ToUniversalTime());
}

void DeviceClock::Advance(double seconds) {
    Pin(UtcNow().AddSeconds(seconds));
}

void DeviceClock::Release() {
    pinnedTicks.store(-1);
}

bool DeviceClock::IsPinned() {
    return pinnedTicks.load() >= 0;
}
