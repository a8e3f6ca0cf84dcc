// The player's save: integer, float and text values by key in one SQLite file (WAL mode).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

// One value to write with `KeyValueStore::ReplaceAll`, of the kind it is to be stored as.
struct KeyValueEntry {
    std::string key;
    std::variant<int32_t, float, std::string> value;
};

// One current store behind a static facade, since game code reads its keys from everywhere.
// Every Set is its own transaction: once it has returned, the value survives a crash of the
// process (a power cut may lose the last writes, but never damages the file). A key holds one
// kind at a time; reading it as another kind gives the caller's default. Calls are safe from any
// thread. Before Open the store logs one error and acts as an empty in-memory store.
class KeyValueStore {
public:
    // Opens (or creates, with its folders) the store file. A file that is not a database, is
    // damaged or cannot be opened is moved aside to "<name>.damaged-<UTC time>" and a fresh
    // store is started. False only when not even a fresh store can be made; the error is logged.
    static bool Open(const std::filesystem::path& file);
    // A fresh store that lives only as long as it is open (tests).
    static void OpenInMemory();
    static void Close();
    static bool IsOpen();
    // The file of the open store; empty when in memory or closed.
    static std::filesystem::path File();

    static int32_t GetInt(const std::string& key, int32_t def = 0);
    static bool SetInt(const std::string& key, int32_t value);
    static float GetFloat(const std::string& key, float def = 0);
    static bool SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, std::string def = "");
    static bool SetString(const std::string& key, const std::string& value);

    static bool HasKey(const std::string& key);
    static bool DeleteKey(const std::string& key);
    static bool DeleteAll();
    // Every key, sorted by byte order.
    static std::vector<std::string> Keys();

    // In one transaction: deletes every key that is neither in `keepKeys` nor starts with one
    // of `keepPrefixes`, then writes `entries` in order (a key given twice keeps the later
    // value). Either all of it happens or, on any failure or a crash, none of it: the store
    // keeps exactly what it held before. False (logged) when nothing was changed.
    static bool ReplaceAll(const std::vector<KeyValueEntry>& entries,
                           const std::vector<std::string>& keepKeys,
                           const std::vector<std::string>& keepPrefixes = {});
    // Runs `work` as one transaction: the writes it makes land together or, on a failure, an
    // exception (passed on) or a crash, not at all. Other threads' calls wait until it ends, so
    // `work` must not wait for them. False (logged) when nothing was written.
    static bool InOneTransaction(const std::function<void()>& work);
    // Tests only: runs after each entry ReplaceAll has written, before the commit, with the
    // number written so far (so a test can kill the process inside the transaction).
    static void SetReplaceAllProbeForTests(std::function<void(size_t)> probe);
};
