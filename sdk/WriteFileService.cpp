// The offline event writer and the event folder's caps.
#include "sdk/WriteFileService.h"

#include <algorithm>
#include <system_error>

#include "engine/files/Files.h"
#include "sdk/Constants.h"
#include "sdk/EventUploadSettings.h"
#include "sdk/LogUtil.h"

namespace fs = std::filesystem;

std::string WriteFileService::FileNameFor(const DateTime& utc) {
    return utc.Format("yyyyMMdd_HHmmss_fff") + ".jsonl";
}

bool WriteFileService::WriteFileSync(const std::string& applicationFolder,
                                     const std::vector<EventItem>& items) {
    return Write(applicationFolder, items, "Write file error: ");
}

bool WriteFileService::WriteFile(const std::string& applicationFolder,
                                 const std::vector<EventItem>& items) {
    return Write(applicationFolder, items, "Write file error (background): ");
}

bool WriteFileService::Write(const std::string& applicationFolder,
                             const std::vector<EventItem>& items, const char* errorText) {
    if (items.empty()) return false;
    // Without a data folder (a store in memory) there is nowhere a page would survive.
    if (applicationFolder.empty()) return false;
    fs::path folder = fs::path(applicationFolder) / Constants::EventFolder;
    std::string error;
    if (!Files::CreateFolder(folder, &error)) {
        LogUtil::LogError(errorText + error);
        return false;
    }
    fs::path file = folder / FileNameFor(DateTime::UtcNow());
    currentFilePath = file.string();
    std::string text;
    for (const EventItem& item : items) text += item.ToJsonLine() + "\n";
    if (!Files::Append(file, text, &error)) {
        LogUtil::LogError(errorText + error);
        return false;
    }
    currentFilePath.clear();
    EnforceCaps(folder);
    return true;
}

void WriteFileService::EnforceCaps(const fs::path& eventFolder) {
    const EventUploadSettings& caps = EventUploadSettings::Current();
    struct Entry {
        fs::path path;
        fs::file_time_type time;
        uint64_t size;
    };
    std::vector<Entry> entries;
    uint64_t total = 0;
    for (const fs::path& file : Files::List(eventFolder)) {
        std::error_code ec;
        auto time = fs::last_write_time(file, ec);
        uint64_t size = Files::Size(file).value_or(0);
        entries.push_back({file, time, size});
        total += size;
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.time != b.time ? a.time < b.time : a.path < b.path;
    });
    size_t count = entries.size();
    for (const Entry& entry : entries) {
        bool tooMany = count > static_cast<size_t>(caps.eventFileMaxCount);
        bool tooBig = total > static_cast<uint64_t>(caps.eventFileMaxBytes);
        // The newest file stays, whatever its size: it holds the page just written.
        if ((!tooMany && !tooBig) || count <= 1) break;
        size_t events = 0;
        if (auto lines = Files::ReadLines(entry.path))
            for (const std::string& line : *lines)
                if (line.find_first_not_of(" \t\r") != std::string::npos) ++events;
        if (!Files::Remove(entry.path)) continue;
        LogUtil::LogWarning("the offline event folder is full: dropped " + entry.path.string() +
                            " with " + std::to_string(events) + " events");
        --count;
        total -= entry.size;
    }
}
