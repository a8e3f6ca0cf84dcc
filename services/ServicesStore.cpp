// SQLite behind the services, with one lock around the connection.
#include "services/ServicesStore.h"

#include <sqlite3.h>

#include <filesystem>

namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

bool Bind(sqlite3_stmt* statement, int index, const StoreValue& value) {
    return std::visit(
        [&](const auto& v) -> bool {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::nullptr_t>) {
                return sqlite3_bind_null(statement, index) == SQLITE_OK;
            } else if constexpr (std::is_same_v<T, int64_t>) {
                return sqlite3_bind_int64(statement, index, v) == SQLITE_OK;
            } else if constexpr (std::is_same_v<T, double>) {
                return sqlite3_bind_double(statement, index, v) == SQLITE_OK;
            } else if constexpr (std::is_same_v<T, std::string>) {
                return sqlite3_bind_text64(statement, index, v.data(), v.size(), SQLITE_TRANSIENT,
                                           SQLITE_UTF8) == SQLITE_OK;
            } else {
                return sqlite3_bind_blob64(statement, index, v.bytes.data(), v.bytes.size(),
                                           SQLITE_TRANSIENT) == SQLITE_OK;
            }
        },
        value);
}

StoreValue Column(sqlite3_stmt* statement, int index) {
    switch (sqlite3_column_type(statement, index)) {
        case SQLITE_INTEGER:
            return static_cast<int64_t>(sqlite3_column_int64(statement, index));
        case SQLITE_FLOAT:
            return sqlite3_column_double(statement, index);
        case SQLITE_TEXT: {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
            return std::string(text ? text : "",
                               static_cast<size_t>(sqlite3_column_bytes(statement, index)));
        }
        case SQLITE_BLOB: {
            auto* data = static_cast<const char*>(sqlite3_column_blob(statement, index));
            return StoreBlob{std::string(
                data ? data : "", static_cast<size_t>(sqlite3_column_bytes(statement, index)))};
        }
        default:
            return nullptr;
    }
}

}  // namespace

const StoreValue* StoreRow::Get(std::string_view column) const {
    for (size_t i = 0; i < columns.size() && i < values.size(); ++i) {
        if (columns[i] == column) return &values[i];
    }
    return nullptr;
}

int64_t StoreRow::Int(std::string_view column, int64_t fallback) const {
    const StoreValue* value = Get(column);
    if (value && std::holds_alternative<int64_t>(*value)) return std::get<int64_t>(*value);
    return fallback;
}

double StoreRow::Real(std::string_view column, double fallback) const {
    const StoreValue* value = Get(column);
    if (!value) return fallback;
    if (std::holds_alternative<double>(*value)) return std::get<double>(*value);
    if (std::holds_alternative<int64_t>(*value))
        return static_cast<double>(std::get<int64_t>(*value));
    return fallback;
}

std::string StoreRow::Text(std::string_view column, std::string fallback) const {
    const StoreValue* value = Get(column);
    if (!value) return fallback;
    if (std::holds_alternative<std::string>(*value)) return std::get<std::string>(*value);
    if (std::holds_alternative<StoreBlob>(*value)) return std::get<StoreBlob>(*value).bytes;
    return fallback;
}

ServicesStore::~ServicesStore() {
    Close();
}

bool ServicesStore::Open(const std::string& path, std::string* error) {
    std::lock_guard lock(mutex_);
    if (db_) Close();
    bool memory = path.empty() || path == ":memory:";
    if (!memory) {
        std::error_code ec;
        auto parent = std::filesystem::path(path).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        if (ec) {
            SetError(error, "cannot create the folder " + parent.string() + ": " + ec.message());
            return false;
        }
    }
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(memory ? ":memory:" : path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        SetError(error, "cannot open the database " + path + ": " +
                            (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
        sqlite3_close(db);
        return false;
    }
    db_ = db;
    path_ = memory ? ":memory:" : path;
    sqlite3_busy_timeout(db_, 5000);
    std::string schemaError;
    // WAL lets a person read the file (sqlite3 services.db) while the services write to it.
    if ((!memory && !Script("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", &schemaError)) ||
        !Script("CREATE TABLE IF NOT EXISTS documents (collection TEXT NOT NULL, key TEXT NOT "
                "NULL, body TEXT NOT NULL, PRIMARY KEY (collection, key))",
                &schemaError)) {
        SetError(error, "cannot prepare the database " + path_ + ": " + schemaError);
        Close();
        return false;
    }
    return true;
}

void ServicesStore::Close() {
    std::lock_guard lock(mutex_);
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool ServicesStore::IsOpen() const {
    std::lock_guard lock(mutex_);
    return db_ != nullptr;
}

bool ServicesStore::Script(std::string_view sql, std::string* error) {
    std::lock_guard lock(mutex_);
    if (!db_) {
        SetError(error, "the store is not open");
        return false;
    }
    std::string text(sql);
    char* message = nullptr;
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        SetError(error, message ? message : "unknown SQLite error");
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool ServicesStore::Execute(std::string_view sql, const std::vector<StoreValue>& params,
                            std::string* error) {
    std::lock_guard lock(mutex_);
    return ExecuteLocked(sql, params, nullptr, error);
}

std::optional<std::vector<StoreRow>> ServicesStore::Query(std::string_view sql,
                                                          const std::vector<StoreValue>& params,
                                                          std::string* error) {
    std::lock_guard lock(mutex_);
    std::vector<StoreRow> rows;
    if (!ExecuteLocked(sql, params, &rows, error)) return std::nullopt;
    return rows;
}

int64_t ServicesStore::LastInsertId() {
    std::lock_guard lock(mutex_);
    return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

int64_t ServicesStore::Changes() {
    std::lock_guard lock(mutex_);
    return db_ ? sqlite3_changes64(db_) : 0;
}

bool ServicesStore::ExecuteLocked(std::string_view sql, const std::vector<StoreValue>& params,
                                  std::vector<StoreRow>* rows, std::string* error) {
    if (!db_) {
        SetError(error, "the store is not open");
        return false;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) !=
        SQLITE_OK) {
        SetError(error, std::string("cannot prepare statement: ") + sqlite3_errmsg(db_));
        return false;
    }
    if (static_cast<size_t>(sqlite3_bind_parameter_count(statement)) != params.size()) {
        SetError(error, "statement expects " +
                            std::to_string(sqlite3_bind_parameter_count(statement)) +
                            " parameters, got " + std::to_string(params.size()));
        sqlite3_finalize(statement);
        return false;
    }
    for (size_t i = 0; i < params.size(); ++i) {
        if (!Bind(statement, static_cast<int>(i + 1), params[i])) {
            SetError(error, std::string("cannot bind parameter: ") + sqlite3_errmsg(db_));
            sqlite3_finalize(statement);
            return false;
        }
    }
    std::vector<std::string> columns;
    if (rows) {
        int count = sqlite3_column_count(statement);
        for (int i = 0; i < count; ++i) {
            const char* name = sqlite3_column_name(statement, i);
            columns.emplace_back(name ? name : "");
        }
    }
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (!rows) continue;
        StoreRow row;
        row.columns = columns;
        for (int i = 0; i < static_cast<int>(columns.size()); ++i)
            row.values.push_back(Column(statement, i));
        rows->push_back(std::move(row));
    }
    bool ok = rc == SQLITE_DONE;
    if (!ok) SetError(error, std::string("statement failed: ") + sqlite3_errmsg(db_));
    sqlite3_finalize(statement);
    return ok;
}

bool ServicesStore::Transaction(const std::function<bool()>& work, std::string* error) {
    std::lock_guard lock(mutex_);
    if (!ExecuteLocked("BEGIN IMMEDIATE", {}, nullptr, error)) return false;
    bool commit = false;
    try {
        commit = work();
    } catch (const std::exception& e) {
        SetError(error, std::string("transaction aborted: ") + e.what());
    } catch (...) {
        SetError(error, "transaction aborted");
    }
    if (!commit) {
        ExecuteLocked("ROLLBACK", {}, nullptr, nullptr);
        return false;
    }
    if (!ExecuteLocked("COMMIT", {}, nullptr, error)) {
        ExecuteLocked("ROLLBACK", {}, nullptr, nullptr);
        return false;
    }
    return true;
}

bool ServicesStore::PutDocument(std::string_view collection, std::string_view key,
                                const nlohmann::json& document) {
    return Execute(
        "INSERT INTO documents (collection, key, body) VALUES (?, ?, ?) "
        "ON CONFLICT (collection, key) DO UPDATE SET body = excluded.body",
        {std::string(collection), std::string(key), document.dump()});
}

std::optional<nlohmann::json> ServicesStore::GetDocument(std::string_view collection,
                                                         std::string_view key) {
    auto rows = Query("SELECT body FROM documents WHERE collection = ? AND key = ?",
                      {std::string(collection), std::string(key)});
    if (!rows || rows->empty()) return std::nullopt;
    auto parsed = nlohmann::json::parse(rows->front().Text("body"), nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

std::vector<std::pair<std::string, nlohmann::json>> ServicesStore::ListDocuments(
    std::string_view collection) {
    std::vector<std::pair<std::string, nlohmann::json>> result;
    auto rows = Query("SELECT key, body FROM documents WHERE collection = ? ORDER BY key",
                      {std::string(collection)});
    if (!rows) return result;
    for (const StoreRow& row : *rows) {
        auto parsed = nlohmann::json::parse(row.Text("body"), nullptr, false);
        if (!parsed.is_discarded()) result.emplace_back(row.Text("key"), std::move(parsed));
    }
    return result;
}

bool ServicesStore::DeleteDocument(std::string_view collection, std::string_view key) {
    return Execute("DELETE FROM documents WHERE collection = ? AND key = ?",
                   {std::string(collection), std::string(key)});
}
