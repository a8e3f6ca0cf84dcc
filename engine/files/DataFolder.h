// Where the user's data lives: the folder of the save, the SDK's files and caches.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

class DataFolder {
public:
    // The folder to use: the --data-dir flag's value when given, else $LANE_BATTLE_DATA_DIR,
    // else $XDG_DATA_HOME/lane-battle, else $HOME/.local/share/lane-battle (empty or relative
    // XDG values are skipped, as the XDG rules say). Nothing (logged) when none applies.
    // Another program names its own folder and variable (the SDK samples keep theirs apart).
    static std::optional<std::filesystem::path> Resolve(
        std::optional<std::string> flagValue, const std::string& appFolder = "lane-battle",
        const char* environmentVariable = "LANE_BATTLE_DATA_DIR");
    // Creates the folder and proves it is a writable directory by writing and deleting a probe
    // file. False with a logged reason otherwise.
    static bool Prepare(const std::filesystem::path& path);

    // The folder chosen at start-up for the rest of the program; empty until set.
    static std::filesystem::path Current();
    static void SetCurrent(const std::filesystem::path& path);
    // The key-value store's file inside the current folder ("save.db"); empty until set.
    static std::filesystem::path SaveFile();
};
