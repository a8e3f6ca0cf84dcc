// Choosing, creating and checking the user's data folder.
#include "engine/files/DataFolder.h"

#include "engine/log/Log.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <mutex>

namespace fs = std::filesystem;

namespace {

// Guards `current`, which is handed out by value so that no reference to it escapes the lock.
std::mutex currentMutex;
fs::path current;

// A variable that is set but empty counts as unset, so Resolve goes on to its next source.
std::optional<std::string> Env(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

fs::path Absolute(const fs::path& p) {
    std::error_code ec;
    // Anchored to the working directory of this moment: with /w as that directory, "a/../b"
    // becomes /w/b. On failure the path is returned as given.
    fs::path a = fs::absolute(p, ec);
    return ec ? p : a.lexically_normal();
}

}  // namespace

std::optional<fs::path> DataFolder::Resolve(std::optional<std::string> flagValue,
                                            const std::string& appFolder,
                                            const char* environmentVariable) {
    if (flagValue && !flagValue->empty()) return Absolute(*flagValue);
    if (auto dir = Env(environmentVariable)) return Absolute(*dir);
    // Tested before any conversion, since Absolute would turn a relative value into an acceptable
    // one.
    if (auto xdg = Env("XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute()) {
        return (fs::path(*xdg) / appFolder).lexically_normal();
    }
    if (auto home = Env("HOME")) {
        return Absolute(fs::path(*home) / ".local" / "share" / appFolder);
    }
    Log::Error("DataFolder: no data folder: give --data-dir or set {}, XDG_DATA_HOME or HOME",
               environmentVariable);
    return std::nullopt;
}

bool DataFolder::Prepare(const fs::path& path) {
    if (path.empty()) {
        Log::Error("DataFolder: the data folder path is empty");
        return false;
    }
    std::error_code ec;
    fs::create_directories(path, ec);
    // The folder's presence decides, not the creation's result; `ec` only supplies the reason for
    // the log.
    if (!fs::is_directory(path)) {
        Log::Error("DataFolder: '{}' cannot be used as the data folder: {}", path.string(),
                   ec ? ec.message() : std::string("something that is not a folder is in the way"));
        return false;
    }
    // The process id keeps two programs probing the same folder from sharing a file.
    const fs::path probe = path / (".write-probe-" + std::to_string(::getpid()));
    {
        // The inner scope closes the stream before the probe is removed below.
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        out << "probe";
        // Pushes the buffered bytes out now, so that a failed write shows in the stream's state at
        // the next check.
        out.flush();
        if (!out) {
            Log::Error("DataFolder: the data folder '{}' is not writable (could not write '{}')",
                       path.string(), probe.filename().string());
            fs::remove(probe, ec);
            return false;
        }
    }
    // remove() returns false without an error when the file is missing, so both results are
    // tested.
    if (!fs::remove(probe, ec) || ec) {
        Log::Error("DataFolder: the data folder '{}' does not let files be deleted: {}",
                   path.string(), ec ? ec.message() : "the probe file vanished");
        return false;
    }
    return true;
}

fs::path DataFolder::Current() {
    std::lock_guard lock(currentMutex);
    return current;
}

void DataFolder::SetCurrent(const fs::path& path) {
    std::lock_guard lock(currentMutex);
    current = path;
}

fs::path DataFolder::SaveFile() {
    std::lock_guard lock(currentMutex);
    // Without the empty check the result would be a bare "save.db", relative to the working
    // directory.
    return current.empty() ? fs::path() : current / "save.db";
}
