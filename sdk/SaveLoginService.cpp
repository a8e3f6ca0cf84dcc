// Writing the day's failed login as one JSON line.
#include "sdk/SaveLoginService.h"

#include <filesystem>
#include <system_error>

#include "engine/files/Files.h"
#include "engine/time/DateTime.h"
#include "sdk/Constants.h"
#include "sdk/EventUploadSettings.h"
#include "sdk/LogUtil.h"

std::string SaveLoginService::FileNameFor(const DateTime& utc) {
    return utc.Format("yyyy-MM-dd") + ".jsonl";
}

bool SaveLoginService::WriteFileSync(const std::string& applicationFolder,
                                     const LoginInfo& loginInfo) {
    if (!loginInfo.IsValid()) return false;
    // Without a data folder (a store in memory) there is nowhere the record would survive.
    if (applicationFolder.empty()) return false;
    try {
        namespace fs = std::filesystem;
        fs::path folder = fs::path(applicationFolder) / Constants::LoginFolder;
        fs::create_directories(folder);
        fs::path file = folder / FileNameFor(DateTime::UtcNow());
        if (fs::exists(file)) return true;
        std::string error;
        if (!Files::Append(file, loginInfo.ToJson().dump(), &error))
            throw std::runtime_error(error);
        EnforceCaps(folder);
        return true;
    } catch (const std::exception& e) {
        LogUtil::LogError(std::string("Write file Login error: ") + e.what());
        return false;
    }
}

void SaveLoginService::EnforceCaps(const std::filesystem::path& loginFolder) {
    const EventUploadSettings& caps = EventUploadSettings::Current();
    // Names are dates, so name order is age order.
    std::vector<std::filesystem::path> files = Files::List(loginFolder);
    const DateTime today = DateTime::UtcNow().Date();
    size_t left = files.size();
    for (const std::filesystem::path& file : files) {
        auto day = DateTime::Parse(file.stem().string());
        bool tooOld = day && (today - day->Date()).TotalDays() > caps.loginFileMaxDays;
        bool tooMany = left > static_cast<size_t>(caps.loginFileMaxCount);
        if (!tooOld && !tooMany) continue;
        if (!Files::Remove(file)) continue;
        --left;
        LogUtil::LogWarning("the saved-login folder is full: dropped " + file.string() +
                            " with 1 login");
    }
}
