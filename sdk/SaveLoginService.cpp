// Writing the day's failed login as one JSON line.
#include "sdk/SaveLoginService.h"

#include <filesystem>
#include <fstream>

#include "engine/time/DateTime.h"
#include "sdk/Constants.h"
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
        std::ofstream out(file, std::ios::binary | std::ios::app);
        if (!out) throw std::runtime_error("cannot open " + file.string());
        out << loginInfo.ToJson().dump();
        out.close();
        if (!out) throw std::runtime_error("cannot write " + file.string());
        return true;
    } catch (const std::exception& e) {
        LogUtil::LogError(std::string("Write file Login error: ") + e.what());
        return false;
    }
}
