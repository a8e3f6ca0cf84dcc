// The event file pass.
#include "sdk/ReadFileService.h"

#include <filesystem>

#include "engine/files/Files.h"
#include "sdk/Constants.h"
#include "sdk/LogUtil.h"

namespace fs = std::filesystem;

namespace {
bool Blank(const std::string& line) {
    return line.find_first_not_of(" \t\r\f\v") == std::string::npos;
}

bool Digits(const std::string& text, size_t from, size_t count, int& out) {
    out = 0;
    for (size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}
}  // namespace

std::optional<DateTime> ReadFileService::ParseFileTime(const std::string& stem) {
    // yyyyMMdd_HHmmss_fff
    if (stem.size() != 19 || stem[8] != '_' || stem[15] != '_') return std::nullopt;
    int y, mo, d, h, mi, s, ms;
    if (!Digits(stem, 0, 4, y) || !Digits(stem, 4, 2, mo) || !Digits(stem, 6, 2, d) ||
        !Digits(stem, 9, 2, h) || !Digits(stem, 11, 2, mi) || !Digits(stem, 13, 2, s) ||
        !Digits(stem, 16, 3, ms))
        return std::nullopt;
    if (!DateTime::IsValid(y, mo, d, h, mi, s)) return std::nullopt;
    return DateTime(y, mo, d, h, mi, s, ms, DateTimeKind::Utc);
}

std::vector<EventItem> ReadFileService::ReadEvents(const std::string& path) {
    std::vector<EventItem> events;
    auto lines = Files::ReadLines(path);
    if (!lines) return events;
    for (const std::string& line : *lines) {
        if (Blank(line)) continue;
        try {
            auto item = EventItem::FromJsonLine(line);
            if (!item) {
                LogUtil::LogWarning("Not DeserializeObject");
                continue;
            }
            events.push_back(std::move(*item));
        } catch (const std::exception& e) {
            LogUtil::LogWarning("Deserialize line failed in file " + path + ": " + e.what());
        }
    }
    return events;
}

Routine ReadFileService::ReadFiles(std::string applicationFolder, Sender send, int limitDay) {
    fs::path folder = fs::path(applicationFolder) / Constants::EventFolder;
    if (applicationFolder.empty() || !Files::Exists(folder)) {
        // Once per folder: every good cycle passes here, and no folder is the normal case.
        static std::string warned;
        if (warned != folder.string()) LogUtil::LogWarning("Folder not found: " + folder.string());
        warned = folder.string();
        co_return;
    }
    std::vector<fs::path> files = Files::List(folder);
    const DateTime now = DateTime::UtcNow();
    for (const fs::path& file : files) {
        if (auto written = ParseFileTime(file.stem().string())) {
            if ((now - *written).TotalDays() > limitDay) {
                std::string error;
                if (!Files::Remove(file, &error)) LogUtil::LogError(error);
                continue;
            }
        }
        std::vector<EventItem> events = ReadEvents(file.string());
        if (events.empty()) continue;
        std::shared_ptr<BackgroundRequest> sent = send(std::move(events));
        auto replied = WaitUntil([sent] { return sent->done; });
        co_await replied;
        if (!sent->ok) continue;
        std::string error;
        if (!Files::Remove(file, &error))
            LogUtil::LogError("Failed to delete file " + file.string() + ": " + error);
    }
}
