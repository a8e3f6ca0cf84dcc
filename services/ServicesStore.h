// The services' storage: one SQLite database (a file, or in memory), shared by every module.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

struct sqlite3;

// Bytes stored as a BLOB (a plain std::string is stored as TEXT).
struct StoreBlob {
    std::string bytes;
};

using StoreValue = std::variant<std::nullptr_t, int64_t, double, std::string, StoreBlob>;

// One result row, columns in the order of the query.
struct StoreRow {
    std::vector<std::string> columns;
    std::vector<StoreValue> values;

    const StoreValue* Get(std::string_view column) const;
    int64_t Int(std::string_view column, int64_t fallback = 0) const;
    double Real(std::string_view column, double fallback = 0) const;
    // TEXT and BLOB columns alike; numbers are not converted.
    std::string Text(std::string_view column, std::string fallback = "") const;
};

// Every call is serialized on one connection, so request threads may use it freely. SQL takes
// bound parameters ("?") only: values never become part of the statement text.
class ServicesStore {
public:
    ServicesStore() = default;
    ServicesStore(const ServicesStore&) = delete;
    ServicesStore& operator=(const ServicesStore&) = delete;
    ~ServicesStore();

    // ":memory:" (or empty) for an in-memory database; otherwise a file, whose folders are made.
    bool Open(const std::string& path, std::string* error = nullptr);
    void Close();
    bool IsOpen() const;
    const std::string& Path() const { return path_; }

    // Statements separated by ";" with no parameters (schemas).
    bool Script(std::string_view sql, std::string* error = nullptr);
    bool Execute(std::string_view sql, const std::vector<StoreValue>& params = {},
                 std::string* error = nullptr);
    std::optional<std::vector<StoreRow>> Query(std::string_view sql,
                                               const std::vector<StoreValue>& params = {},
                                               std::string* error = nullptr);
    int64_t LastInsertId();
    int64_t Changes();

    // Runs `work` inside one transaction, with the store to itself; commits when it returns
    // true, rolls back when it returns false or throws.
    bool Transaction(const std::function<bool()>& work, std::string* error = nullptr);

    // JSON documents by collection and key, for modules that need no table of their own.
    bool PutDocument(std::string_view collection, std::string_view key,
                     const nlohmann::json& document);
    std::optional<nlohmann::json> GetDocument(std::string_view collection, std::string_view key);
    std::vector<std::pair<std::string, nlohmann::json>> ListDocuments(std::string_view collection);
    bool DeleteDocument(std::string_view collection, std::string_view key);

private:
    bool ExecuteLocked(std::string_view sql, const std::vector<StoreValue>& params,
                       std::vector<StoreRow>* rows, std::string* error);

    mutable std::recursive_mutex mutex_;
    sqlite3* db_ = nullptr;
    std::string path_;
};
