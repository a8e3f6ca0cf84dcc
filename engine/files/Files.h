// Small file operations that never throw: one-write appends, whole reads, line reads, listings
// and removal. Failures come back as false or nothing, with the reason in `error` when asked.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Files {
public:
    // Creates the folder and its parents; true when it exists afterwards.
    static bool CreateFolder(const std::filesystem::path& folder, std::string* error = nullptr);
    // Opens for appending (creating it), writes all bytes with one write call and closes, so a
    // killed process leaves either the whole text or, at worst, a cut last line.
    static bool Append(const std::filesystem::path& file, std::string_view bytes,
                       std::string* error = nullptr);
    static std::optional<std::string> ReadAll(const std::filesystem::path& file,
                                              std::string* error = nullptr);
    // The lines without their "\n" (and a "\r" before it); a last line without "\n" is kept.
    static std::optional<std::vector<std::string>> ReadLines(const std::filesystem::path& file,
                                                             std::string* error = nullptr);
    // The regular files directly inside the folder, sorted by name; empty when it is missing.
    static std::vector<std::filesystem::path> List(const std::filesystem::path& folder);
    static bool Exists(const std::filesystem::path& path);
    static std::optional<uint64_t> Size(const std::filesystem::path& file);
    // True when the file is gone afterwards (also when it was never there).
    static bool Remove(const std::filesystem::path& file, std::string* error = nullptr);
};

// A file kept open for appending: each Append is one write call. Closed on destruction.
class AppendFile {
public:
    AppendFile() = default;
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;
    ~AppendFile() { Close(); }

    bool Open(const std::filesystem::path& file, std::string* error = nullptr);
    bool Append(std::string_view bytes, std::string* error = nullptr);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    const std::filesystem::path& Path() const { return path_; }

private:
    int fd_ = -1;
    std::filesystem::path path_;
};
