// Device facts read from the machine (uname, /proc, sysconf), with a stored random device id.
#include "platform/device/DeviceInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <random>

#include "engine/core/Application.h"
#include "engine/store/KeyValueStore.h"

namespace {

std::mutex& FactsMutex() {
    static std::mutex m;
    return m;
}
std::optional<DeviceInfo::Facts>& Override() {
    static std::optional<DeviceInfo::Facts> facts;
    return facts;
}
std::string& Package() {
    static std::string name = "com.tovra.lanebattle";
    return name;
}

std::string Trim(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return "";
    size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    return Trim(line);
}

std::string NewDeviceId() {
    std::random_device source;
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {
        uint32_t word = source();
        for (int j = 0; j < 8; ++j) id += hex[(word >> (j * 4)) & 0xF];
    }
    return id;
}

template <class F>
auto Pinned(F pick) -> std::optional<decltype(pick(std::declval<const DeviceInfo::Facts&>()))> {
    std::lock_guard lock(FactsMutex());
    if (Override()) return pick(*Override());
    return std::nullopt;
}

}  // namespace

std::string DeviceInfo::DeviceUniqueIdentifier() {
    if (auto v = Pinned([](const Facts& f) { return f.deviceId; })) return *v;
    std::string stored = KeyValueStore::GetString(kDeviceIdKey);
    if (!stored.empty()) return stored;
    std::string made = NewDeviceId();
    if (!KeyValueStore::SetString(kDeviceIdKey, made)) return "";
    return made;
}

std::string DeviceInfo::DeviceName() {
    if (auto v = Pinned([](const Facts& f) { return f.deviceName; })) return *v;
    char name[256] = {};
    if (gethostname(name, sizeof(name) - 1) != 0) return "";
    return name;
}

std::string DeviceInfo::DeviceModel() {
    if (auto v = Pinned([](const Facts& f) { return f.deviceModel; })) return *v;
    std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (!product.empty()) return product;
    utsname info{};
    if (uname(&info) != 0) return "";
    return info.machine;
}

std::string DeviceInfo::DeviceType() {
    if (auto v = Pinned([](const Facts& f) { return f.deviceType; })) return *v;
    return "Desktop";
}

std::string DeviceInfo::OperatingSystemFamily() {
    if (auto v = Pinned([](const Facts& f) { return f.operatingSystemFamily; })) return *v;
#if defined(__linux__)
    return "Linux";
#elif defined(__APPLE__)
    return "MacOSX";
#elif defined(_WIN32)
    return "Windows";
#else
    return "Other";
#endif
}

std::string DeviceInfo::ProcessorType() {
    if (auto v = Pinned([](const Facts& f) { return f.processorType; })) return *v;
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("model name", 0) == 0) {
            size_t colon = line.find(':');
            if (colon != std::string::npos) return Trim(line.substr(colon + 1));
        }
    }
    return "";
}

int32_t DeviceInfo::ProcessorCount() {
    if (auto v = Pinned([](const Facts& f) { return f.processorCount; })) return *v;
    long count = sysconf(_SC_NPROCESSORS_ONLN);
    return count > 0 ? static_cast<int32_t>(count) : 0;
}

int32_t DeviceInfo::SystemMemorySize() {
    if (auto v = Pinned([](const Facts& f) { return f.systemMemorySize; })) return *v;
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<int32_t>(static_cast<int64_t>(pages) * pageSize / (1024 * 1024));
}

std::string DeviceInfo::AppVersion() {
    return Application::Version();
}

std::string DeviceInfo::PackageName() {
    std::lock_guard lock(FactsMutex());
    return Package();
}

void DeviceInfo::SetPackageName(std::string packageName) {
    std::lock_guard lock(FactsMutex());
    Package() = std::move(packageName);
}

void DeviceInfo::SetOverrideForTests(std::optional<Facts> facts) {
    std::lock_guard lock(FactsMutex());
    Override() = std::move(facts);
}
