// The saved-login pass.
#include "sdk/ReadLoginService.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/files/Files.h"
#include "engine/time/DateTime.h"
#include "sdk/Constants.h"
#include "sdk/LogUtil.h"
#include "sdk/SaveLoginService.h"

namespace fs = std::filesystem;

Routine ReadLoginService::ReadFile(std::string applicationFolder, Sender send) {
    if (applicationFolder.empty()) co_return;
    fs::path folder = fs::path(applicationFolder) / Constants::LoginFolder;
    if (!Files::Exists(folder)) co_return;
    fs::path today = folder / SaveLoginService::FileNameFor(DateTime::UtcNow());
    for (const fs::path& file : Files::List(folder)) {
        if (file == today) {
            Files::Remove(file);
            continue;
        }
        auto text = Files::ReadAll(file);
        if (!text || text->find_first_not_of(" \t\r\n") == std::string::npos) continue;
        LoginInfo login;
        try {
            login.FromJson(nlohmann::json::parse(*text));
        } catch (const std::exception& e) {
            LogUtil::LogWarning("Deserialize line failed in file " + file.string() + ": " +
                                e.what());
            continue;
        }
        std::shared_ptr<BackgroundRequest> sent = send(login);
        auto replied = WaitUntil([sent] { return sent->done; });
        co_await replied;
        if (sent->ok) Files::Remove(file);
    }
}
