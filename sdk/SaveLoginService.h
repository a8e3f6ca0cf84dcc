// Keeps the login record of a day whose login failed, for a later resend: at most one file per
// UTC day under the data folder's "LoginData", the first failure of the day.
#pragma once

#include <filesystem>
#include <string>

#include "engine/time/DateTime.h"
#include "sdk/LoginInfo.h"

class SaveLoginService {
public:
    // True when written or already present; false (logged) for an invalid record or a file
    // that cannot be written.
    static bool WriteFileSync(const std::string& applicationFolder, const LoginInfo& loginInfo);
    // Drops logins older than the age cap and the oldest beyond the count cap, with a warning.
    static void EnforceCaps(const std::filesystem::path& loginFolder);
    // "2026-12-20.jsonl" for the given UTC date.
    static std::string FileNameFor(const DateTime& utc);
};
