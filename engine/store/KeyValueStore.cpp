// The key-value store on SQLite: one table, cached prepared statements, damage moved aside.
#include "engine/store/KeyValueStore.h"

#include "engine/log/Log.h"
#include "engine/time/DateTime.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <type_traits>
#include <variant>

namespace fs = std::filesystem;

namespace {

// Stored in the kind column; the numbers are part of the file format.
enum class ValueKind : int { Int = 0, Float = 1, String = 2 };

// `value` has no declared type, so SQLite stores what was bound without converting it, and `kind`
// tells how to read it back. IF NOT EXISTS leaves a table of this name with other columns as it
// is; preparing the statements then finds the mismatch.
constexpr const char* SchemaSql =
    "CREATE TABLE IF NOT EXISTS kv ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value"
    ") WITHOUT ROWID";

// What went wrong while opening: damage is moved aside, anything else is reported as it is.
enum class OpenFailure { None, Damaged, Unusable };

struct OpenResult {
    OpenFailure failure = OpenFailure::None;
    std::string reason;
};

// Resets a statement when it goes out of scope, so bound buffers are never kept.
class StatementUse {
public:
    // Does not own the statement: `Database::Close` finalizes it.
    explicit StatementUse(sqlite3_stmt* s) : s_(s) {}
    // SQLite refuses to bind to a statement that was stepped and not reset, and a SELECT left on a
    // row would hold its read transaction open. Clearing the bindings drops the SQLITE_STATIC
    // pointers while the caller's strings still exist.
    ~StatementUse() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    sqlite3_stmt* operator*() const { return s_; }

private:
    sqlite3_stmt* s_;
};

// One SQLite connection with its prepared statements. It has no lock of its own: the functions of
// `KeyValueStore` call it with `State::mutex` held. Reading and writing need an `Open` that
// succeeded.
class Database {
public:
    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database() { Close(); }

    // Goes through connection, settings, check, table and statements and stops at the first
    // failure. What was made up to then stays in the members for `Close` or the destructor to
    // release.
    OpenResult Open(const std::string& target, bool inMemory) {
        // NOMUTEX turns off SQLite's own locking of the connection; the mutex in `State` keeps the
        // calls apart instead.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        // SQLite usually hands back a handle even when opening fails. It is kept, so that `Fail`
        // can read its message and `Close` can free it.
        int rc = sqlite3_open_v2(target.c_str(), &db_, flags, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, "open");
        sqlite3_extended_result_codes(db_, 1);
        // Until the file has passed its checks, closing must not fold the write-ahead log into
        // it: a damaged pair is moved aside exactly as it was found.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // Another process holding the file briefly (a second copy of the game) is waited for.
        sqlite3_busy_timeout(db_, 2000);
        // An in-memory database cannot use WAL and would fail the comparison below; a new one also
        // has no stored pages to check.
        if (!inMemory) {
            std::string mode;
            rc = Query("PRAGMA journal_mode=WAL", &mode);
            if (rc != SQLITE_OK) return Fail(rc, "journal_mode=WAL");
            if (mode != "wal")
                return {OpenFailure::Unusable, "the file refuses WAL mode (" + mode + ")"};
            // With WAL, NORMAL syncs at checkpoints and not at each commit: a power cut can lose
            // the latest commits but does not corrupt the file.
            rc = Query("PRAGMA synchronous=NORMAL", nullptr);
            if (rc != SQLITE_OK) return Fail(rc, "synchronous=NORMAL");
            std::string check;
            // A sound file gives the single row "ok"; otherwise the rows describe problems, and
            // the first of them becomes the reason.
            rc = Query("PRAGMA quick_check", &check);
            if (rc != SQLITE_OK) return Fail(rc, "quick_check");
            if (check != "ok") return {OpenFailure::Damaged, "quick_check: " + check};
        }
        rc = sqlite3_exec(db_, SchemaSql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, "create table");
        // Each slot is the member that will own the statement. One added here also belongs in the
        // list in `Close`, or it is never finalized.
        const struct {
            sqlite3_stmt** slot;
            const char* sql;
        } statements[] = {
            {&get_, "SELECT kind, value FROM kv WHERE key = ?1"},
            {&set_,
             "INSERT INTO kv (key, kind, value) VALUES (?1, ?2, ?3) "
             "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
            {&has_, "SELECT 1 FROM kv WHERE key = ?1"},
            {&delete_, "DELETE FROM kv WHERE key = ?1"},
            {&deleteAll_, "DELETE FROM kv"},
            {&keys_, "SELECT key FROM kv ORDER BY key"},
        };
        for (const auto& s : statements) {
            rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.slot, nullptr);
            // A table of this name but another shape: not a store of ours.
            if (rc != SQLITE_OK) return Fail(rc, "prepare", OpenFailure::Damaged);
        }
        // The file has passed, so closing may fold the log into it again.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return {};
    }

    // Can be called in any state and more than once, since finalizing a null statement does
    // nothing. The statements go first: sqlite3_close_v2 keeps a connection alive for as long as
    // one of them is left.
    void Close() {
        for (sqlite3_stmt** s : {&get_, &set_, &has_, &delete_, &deleteAll_, &keys_}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        if (db_ != nullptr) sqlite3_close_v2(db_);
        db_ = nullptr;
    }

    const char* Error() const { return db_ != nullptr ? sqlite3_errmsg(db_) : "no database"; }

    // Looks the key up; the statement is left on the row for the caller to read.
    template <class Read>
    void Get(const std::string& key, Read&& read) {
        // Lives until after `read` has returned, because a row's text pointer becomes invalid when
        // the statement is reset.
        StatementUse use(get_);
        sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        const int rc = sqlite3_step(get_);
        // A missing key ends with SQLITE_DONE: `read` is not called, nothing is logged and the
        // caller keeps its default.
        if (rc == SQLITE_ROW) {
            read(static_cast<ValueKind>(sqlite3_column_int(get_, 0)), get_);
        } else if (rc != SQLITE_DONE) {
            Log::Error("KeyValueStore: reading \"{}\" failed: {}", key, Error());
        }
    }

    // Inserts the key or overwrites its kind and value together, so a key can change from one kind
    // to another. `bind` fills parameter 3, and a buffer it binds must last until this method
    // returns.
    template <class Bind>
    bool Set(const std::string& key, ValueKind kind, Bind&& bind) {
        StatementUse use(set_);
        sqlite3_bind_text(set_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(set_, 2, static_cast<int>(kind));
        bind(set_, 3);
        // Outside BEGIN and COMMIT the step is a transaction of its own, so true then means that
        // the value is committed.
        if (sqlite3_step(set_) == SQLITE_DONE) return true;
        Log::Error("KeyValueStore: writing \"{}\" failed: {}", key, Error());
        return false;
    }

    bool Has(const std::string& key) {
        StatementUse use(has_);
        sqlite3_bind_text(has_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        const int rc = sqlite3_step(has_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            Log::Error("KeyValueStore: looking up \"{}\" failed: {}", key, Error());
        }
        // A failed lookup gives the same false as a missing key; only the log tells them apart.
        return rc == SQLITE_ROW;
    }

    bool Delete(const std::string& key) {
        StatementUse use(delete_);
        sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        // Deleting a key that is not there also ends with SQLITE_DONE and returns true.
        if (sqlite3_step(delete_) == SQLITE_DONE) return true;
        Log::Error("KeyValueStore: deleting \"{}\" failed: {}", key, Error());
        return false;
    }

    bool DeleteAll() {
        StatementUse use(deleteAll_);
        if (sqlite3_step(deleteAll_) == SQLITE_DONE) return true;
        Log::Error("KeyValueStore: deleting every key failed: {}", Error());
        return false;
    }

    // Runs one statement without a result (transaction control).
    bool Exec(const char* sql) {
        // Logs nothing. The caller reads `Error` for its report before another statement replaces
        // the message.
        return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    // Copies the keys out and resets the statement, so that a caller can delete keys while walking
    // the list. After a read error the list holds the keys read so far.
    std::vector<std::string> Keys() {
        std::vector<std::string> keys;
        StatementUse use(keys_);
        int rc;
        while ((rc = sqlite3_step(keys_)) == SQLITE_ROW) {
            // The text is fetched before its byte count, because fetching it may convert the value
            // and change the length.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(keys_, 0));
            keys.emplace_back(text != nullptr ? text : "",
                              static_cast<size_t>(sqlite3_column_bytes(keys_, 0)));
        }
        if (rc != SQLITE_DONE) Log::Error("KeyValueStore: listing keys failed: {}", Error());
        return keys;
    }

private:
    // Runs a statement and keeps the first column of its first row.
    int Query(const char* sql, std::string* first) {
        // The first value is copied before the next step makes its pointer invalid. The other rows
        // are stepped through as well, so an error in a later one is still returned. SQLITE_DONE
        // becomes SQLITE_OK, which leaves callers one success code to test.
        sqlite3_stmt* s = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &s, nullptr);
        if (rc != SQLITE_OK) return rc;
        rc = sqlite3_step(s);
        if (rc == SQLITE_ROW && first != nullptr) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            *first = text != nullptr ? text : "";
        }
        while (rc == SQLITE_ROW) rc = sqlite3_step(s);
        sqlite3_finalize(s);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    // Turns a result code into an outcome with a readable reason; `forced` settles the outcome
    // whatever the code is.
    OpenResult Fail(int rc, const char* step, std::optional<OpenFailure> forced = std::nullopt) {
        std::string reason =
            std::string(step) + ": " + (db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        if (forced) return {*forced, reason};
        // Extended codes are switched on, and their low byte is the primary code:
        // SQLITE_BUSY_RECOVERY is 261, and 261 & 0xff is 5, which is SQLITE_BUSY.
        switch (rc & 0xff) {
            // Another process holds it, the disk is full or memory ran out: the file itself
            // may be fine, so it is left where it is.
            case SQLITE_BUSY:
            case SQLITE_LOCKED:
            case SQLITE_FULL:
            case SQLITE_NOMEM:
                return {OpenFailure::Unusable, reason};
            default:
                return {OpenFailure::Damaged, reason};
        }
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* keys_ = nullptr;
};

// The one store of the process, shared by the static functions of `KeyValueStore`. They take
// `mutex` before they touch another field.
struct State {
    std::function<void(size_t)> replaceAllProbe;
    // Recursive, so that the Sets made inside `InOneTransaction` take it again on its thread.
    std::recursive_mutex mutex;
    std::unique_ptr<Database> db;
    fs::path file;
    bool open = false;
    bool warnedUnopened = false;
};

void CloseAtExit();

// Never destroyed, so a late use during exit still finds it; the database itself is closed at
// exit so that its write-ahead log is folded back into the file.
State& TheState() {
    // The lambda runs once even when several threads arrive together, so the exit handler is
    // registered a single time.
    static State* state = [] {
        auto* s = new State;
        std::atexit(CloseAtExit);
        return s;
    }();
    return *state;
}

void CloseAtExit() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.db.reset();
    s.open = false;
}

// The open database, or the stand-in for use before Open (logged once).
Database* Current(State& s) {
    if (s.db) return s.db.get();
    if (!s.warnedUnopened) {
        s.warnedUnopened = true;
        Log::Error("KeyValueStore: used before Open; values are kept in memory only");
    }
    auto db = std::make_unique<Database>();
    const OpenResult r = db->Open(":memory:", true);
    if (r.failure != OpenFailure::None) {
        Log::Error("KeyValueStore: cannot make an in-memory store: {}", r.reason);
        // On null the getters return their defaults and the writers false. Nothing was kept, so
        // the next use tries again.
        return nullptr;
    }
    s.db = std::move(db);
    return s.db.get();
}

// Looks at the entry itself and not at what a link points to, so a dangling link counts as
// present. If the look fails, the answer is false.
bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// Appends to the name as text, where `/` would add a path component: `kv.db` and "-wal" give
// `kv.db-wal`.
fs::path WithSuffix(const fs::path& p, const char* suffix) {
    fs::path r = p;
    r += suffix;
    return r;
}

// "<name>.damaged-<UTC yyyymmddThhmmss>", with "-2", "-3"... when that name is taken, so that
// an earlier damaged copy is never overwritten.
fs::path AsideName(const fs::path& file) {
    const std::string stamp = DateTime::UtcNow().Format("yyyyMMdd'T'HHmmss");
    fs::path base = WithSuffix(file, (".damaged-" + stamp).c_str());
    for (int n = 1;; ++n) {
        // The first try is the bare base and the third is the base with "-3". The companions'
        // names must be free too, because `MoveAside` renames to them.
        fs::path candidate = n == 1 ? base : WithSuffix(base, ("-" + std::to_string(n)).c_str());
        if (!Exists(candidate) && !Exists(WithSuffix(candidate, "-wal")) &&
            !Exists(WithSuffix(candidate, "-shm"))) {
            return candidate;
        }
    }
}

// Moves the file and its WAL companions aside; false (logged) when the main file cannot move.
bool MoveAside(const fs::path& file, const std::string& reason) {
    const fs::path aside = AsideName(file);
    std::error_code ec;
    // The main file goes first: if it cannot move, its companions have not been touched and the
    // set stays together.
    fs::rename(file, aside, ec);
    if (ec) {
        Log::Error("KeyValueStore: '{}' is damaged ({}) and could not be moved to '{}': {}",
                   file.string(), reason, aside.string(), ec.message());
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path from = WithSuffix(file, suffix);
        if (!Exists(from)) continue;
        // The suffix is kept behind the new name, since SQLite looks for a log under the
        // database's name plus "-wal".
        fs::rename(from, WithSuffix(aside, suffix), ec);
        if (ec) {
            // A stale log left beside a fresh file would be replayed into it: remove it.
            Log::Error("KeyValueStore: could not move '{}' aside: {}", from.string(), ec.message());
            fs::remove(from, ec);
        }
    }
    Log::Error("KeyValueStore: '{}' is damaged ({}); moved it to '{}' and started a fresh store",
               file.string(), reason, aside.string());
    return true;
}

bool IsFloatKind(ValueKind k) {
    return k == ValueKind::Float;
}

// A non-empty file that does not start with SQLite's header is not a database; it is caught
// here, before SQLite touches the file or its companions.
std::optional<std::string> HeaderProblem(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    // SQLite treats an empty file as a new database, so it passes here.
    if (ec || size == 0) return std::nullopt;
    static constexpr char magic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                       'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    char header[16] = {};
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;  // unreadable: SQLite reports it in its own words
    in.read(header, sizeof header);
    // A file shorter than the header fails on the count: one holding just "hello" gives 5, not 16.
    if (in.gcount() == sizeof header && std::memcmp(header, magic, sizeof header) == 0) {
        return std::nullopt;
    }
    return std::string("not a database file");
}

}  // namespace

bool KeyValueStore::Open(const fs::path& file) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.db.reset();
    s.open = false;
    s.file.clear();
    s.warnedUnopened = false;

    if (file.empty()) {
        Log::Error("KeyValueStore: Open was given an empty path");
        return false;
    }
    std::error_code ec;
    const fs::path folder = file.parent_path();
    if (!folder.empty()) {
        // The error is kept only for the message. What decides is whether the folder is there
        // afterwards.
        fs::create_directories(folder, ec);
        if (!fs::is_directory(folder)) {
            Log::Error("KeyValueStore: cannot create the folder '{}' for the store: {}",
                       folder.string(), ec ? ec.message() : "a file is in the way");
            return false;
        }
    }
    // Follows links, so a link to a regular file is accepted while a folder is refused.
    const auto status = fs::status(file, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        Log::Error("KeyValueStore: '{}' exists and is not a file; cannot open the store there",
                   file.string());
        return false;
    }

    // Only a file that was there before is ever moved aside; one that SQLite has just created
    // and then failed on is left for the error report.
    const bool existed = Exists(file);
    // Built locally and moved into the state only when fully open, so other calls never meet a
    // half-opened database.
    auto db = std::make_unique<Database>();
    OpenResult r;
    if (auto problem = existed ? HeaderProblem(file) : std::nullopt) {
        r = {OpenFailure::Damaged, *problem};
    } else {
        r = db->Open(file.string(), false);
    }
    if (r.failure == OpenFailure::Damaged && existed) {
        // Lets go of the file and its log before they are renamed. After a header problem there is
        // nothing open and this does nothing.
        db->Close();
        if (!MoveAside(file, r.reason)) return false;
        db = std::make_unique<Database>();
        r = db->Open(file.string(), false);
    }
    if (r.failure != OpenFailure::None) {
        Log::Error("KeyValueStore: cannot open a store at '{}': {}", file.string(), r.reason);
        return false;
    }
    s.db = std::move(db);
    s.file = file;
    s.open = true;
    return true;
}

void KeyValueStore::OpenInMemory() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.db.reset();
    s.file.clear();
    s.open = false;
    s.warnedUnopened = false;
    auto db = std::make_unique<Database>();
    const OpenResult r = db->Open(":memory:", true);
    if (r.failure != OpenFailure::None) {
        Log::Error("KeyValueStore: cannot make an in-memory store: {}", r.reason);
        return;
    }
    s.db = std::move(db);
    s.open = true;
}

void KeyValueStore::Close() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.db.reset();
    s.file.clear();
    s.open = false;
    s.warnedUnopened = false;
}

bool KeyValueStore::IsOpen() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.open;
}

fs::path KeyValueStore::File() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.file;
}

int32_t KeyValueStore::GetInt(const std::string& key, int32_t def) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    Database* db = Current(s);
    if (db == nullptr) return def;
    // Replaced only by a value stored as Int. A key last written by `SetFloat` or `SetString`
    // reads as the default; nothing is converted.
    int32_t result = def;
    db->Get(key, [&](ValueKind kind, sqlite3_stmt* row) {
        if (kind == ValueKind::Int) result = static_cast<int32_t>(sqlite3_column_int64(row, 1));
    });
    return result;
}

bool KeyValueStore::SetInt(const std::string& key, int32_t value) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    Database* db = Current(s);
    return db != nullptr && db->Set(key, ValueKind::Int, [&](sqlite3_stmt* st, int i) {
        sqlite3_bind_int(st, i, value);
    });
}

float KeyValueStore::GetFloat(const std::string& key, float def) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    Database* db = Current(s);
    if (db == nullptr) return def;
    float result = def;
    db->Get(key, [&](ValueKind kind, sqlite3_stmt* row) {
        if (!IsFloatKind(kind)) return;
        // SQLite keeps a NaN as NULL.
        result = sqlite3_column_type(row, 1) == SQLITE_NULL
                     ? std::numeric_limits<float>::quiet_NaN()
                     : static_cast<float>(sqlite3_column_double(row, 1));
    });
    return result;
}

bool KeyValueStore::SetFloat(const std::string& key, float value) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    Database* db = Current(s);
    return db != nullptr && db->Set(key, ValueKind::Float, [&](sqlite3_stmt* st, int i) {
        // Bound as NULL on purpose; the Float kind beside it lets `GetFloat` turn it back into a
        // NaN. Other floats survive the way to double and back exactly.
        if (std::isnan(value)) {
            sqlite3_bind_null(st, i);
        } else {
            sqlite3_bind_double(st, i, static_cast<double>(value));
        }
    });
}

std::string KeyValueStore::GetString(const std::string& key, std::string def) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    Database* db = Current(s);
    if (db == nullptr) return def;
    std::string result = std::move(def);
    db->Get(key, [&](ValueKind kind, sqlite3_stmt* row) {
        if (kind != ValueKind::String) return;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
        const int bytes = sqlite3_column_bytes(row, 1);
        // Copies the bytes while the statement is still on the row.
        result.assign(text != nullptr ? text : "", static_cast<size_t>(bytes));
    });
    return result;
}

bool KeyValueStore::SetString(const std::string& key, const std::string& value) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    Database* db = Current(s);
    return db != nullptr && db->Set(key, ValueKind::String, [&](sqlite3_stmt* st, int i) {
        // An empty string is stored as empty text and not as NULL, since data() of a std::string
        // is never null.
        sqlite3_bind_text(st, i, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    });
}

bool KeyValueStore::HasKey(const std::string& key) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    Database* db = Current(s);
    // The kind does not matter: this can be true for a key whose value a getter of another kind
    // would not return.
    return db != nullptr && db->Has(key);
}

bool KeyValueStore::DeleteKey(const std::string& key) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    Database* db = Current(s);
    return db != nullptr && db->Delete(key);
}

bool KeyValueStore::DeleteAll() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    Database* db = Current(s);
    return db != nullptr && db->DeleteAll();
}

std::vector<std::string> KeyValueStore::Keys() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    Database* db = Current(s);
    return db != nullptr ? db->Keys() : std::vector<std::string>{};
}

namespace {

// Exact names first, then prefixes. The prefix "ads." keeps "ads.count" but not "ad", as compare
// stops at the end of a shorter key and finds them different. An empty prefix keeps every key.
bool IsKept(const std::string& key, const std::vector<std::string>& keepKeys,
            const std::vector<std::string>& keepPrefixes) {
    for (const auto& k : keepKeys)
        if (key == k) return true;
    for (const auto& p : keepPrefixes)
        if (key.compare(0, p.size(), p) == 0) return true;
    return false;
}

// Has to store values just as `SetInt`, `SetFloat` and `SetString` do, because the same getters
// read them back. The last branch takes whatever is neither int32_t nor float and needs data() and
// size(), so a variant alternative without them does not compile.
bool WriteEntry(Database& db, const KeyValueEntry& entry) {
    return std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, int32_t>) {
                return db.Set(entry.key, ValueKind::Int,
                              [&](sqlite3_stmt* st, int i) { sqlite3_bind_int(st, i, v); });
            } else if constexpr (std::is_same_v<V, float>) {
                return db.Set(entry.key, ValueKind::Float, [&](sqlite3_stmt* st, int i) {
                    if (std::isnan(v))
                        sqlite3_bind_null(st, i);
                    else
                        sqlite3_bind_double(st, i, static_cast<double>(v));
                });
            } else {
                return db.Set(entry.key, ValueKind::String, [&](sqlite3_stmt* st, int i) {
                    sqlite3_bind_text(st, i, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
                });
            }
        },
        entry.value);
}

}  // namespace

// Deletes the keys that are not kept and then writes the entries, all in one transaction. An entry
// may name a kept key and overwrites it; of two entries with the same key the later one stands.
bool KeyValueStore::ReplaceAll(const std::vector<KeyValueEntry>& entries,
                               const std::vector<std::string>& keepKeys,
                               const std::vector<std::string>& keepPrefixes) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    Database* db = Current(s);
    if (db == nullptr) return false;
    // IMMEDIATE takes the write lock first, so no other writer can slip in between the
    // deletions and the writes.
    if (!db->Exec("BEGIN IMMEDIATE")) {
        Log::Error("KeyValueStore: replacing every key could not start: {}", db->Error());
        return false;
    }
    bool ok = true;
    for (const std::string& key : db->Keys()) {
        if (IsKept(key, keepKeys, keepPrefixes)) continue;
        if (!db->Delete(key)) {
            ok = false;
            break;
        }
    }
    // `ok` is part of the condition, so a failed deletion skips the writes and a failed write ends
    // them.
    for (size_t i = 0; ok && i < entries.size(); ++i) {
        ok = WriteEntry(*db, entries[i]);
        // Gets the number of entries written so far, 1, 2 and 3 for three entries, while the
        // transaction is still open.
        if (ok && s.replaceAllProbe) s.replaceAllProbe(i + 1);
    }
    if (ok && db->Exec("COMMIT")) return true;
    // The message is read before ROLLBACK, which would replace it. This point is also reached when
    // COMMIT itself fails.
    Log::Error("KeyValueStore: replacing every key failed, nothing was changed: {}", db->Error());
    db->Exec("ROLLBACK");
    return false;
}

// Other threads wait until `work` is done, as the lock is held throughout. `work` must not call
// `Open`, `OpenInMemory` or `Close`: the recursive mutex lets them in, and they destroy the
// database that `db` points to. SQLite does not nest BEGIN, so `ReplaceAll` or another
// `InOneTransaction` inside it returns false.
bool KeyValueStore::InOneTransaction(const std::function<void()>& work) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    Database* db = Current(s);
    if (db == nullptr) return false;
    if (!db->Exec("BEGIN IMMEDIATE")) {
        Log::Error("KeyValueStore: a transaction could not start: {}", db->Error());
        return false;
    }
    // An exception undoes the writes and goes on to the caller. A Set that returns false inside
    // `work` does not by itself lead to the rollback.
    try {
        work();
    } catch (...) {
        db->Exec("ROLLBACK");
        throw;
    }
    if (db->Exec("COMMIT")) return true;
    Log::Error("KeyValueStore: a transaction failed, nothing was changed: {}", db->Error());
    db->Exec("ROLLBACK");
    return false;
}

void KeyValueStore::SetReplaceAllProbeForTests(std::function<void(size_t)> probe) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // An empty function removes the probe. It stays in place across `Open` and `Close`.
    s.replaceAllProbe = std::move(probe);
}
