// The request log, kept in SQLite so that it can also be read from the database file.
#include "services/RequestRecorder.h"

#include <cctype>

#include "services/Encoding.h"
#include "services/RecordRedaction.h"
#include "services/ServicesLog.h"
#include "services/ServicesStore.h"

namespace {

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// LIKE would treat "%" and "_" in a path as wildcards; compare the prefix itself instead.
constexpr const char* kSelect =
    "SELECT id, time, method, path, query, headers, body, body_size, body_truncated, status, "
    "fault FROM recorded_requests WHERE substr(path, 1, length(?1)) = ?1 AND id > ?2 ORDER BY id "
    "LIMIT ?3";

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS recorded_requests (id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "time TEXT NOT NULL, method TEXT NOT NULL, path TEXT NOT NULL, query TEXT NOT NULL, "
    "headers TEXT NOT NULL, body BLOB NOT NULL, body_size INTEGER NOT NULL, "
    "body_truncated INTEGER NOT NULL, status INTEGER NOT NULL, fault TEXT NOT NULL)";

}  // namespace

std::optional<std::string> RecordedRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (SameName(key, name)) return value;
    }
    return std::nullopt;
}

RequestRecorder::RequestRecorder(ServicesStore& store, size_t limit, size_t bodyLimit)
    : store_(store), limit_(limit), bodyLimit_(bodyLimit) {}

bool RequestRecorder::Prepare(std::string* error) {
    // A database file from an older build may hold the table without the size columns; it is a
    // log, so it starts over.
    if (!store_.Query("SELECT body_size, body_truncated FROM recorded_requests LIMIT 0", {}) &&
        !store_.Script("DROP TABLE IF EXISTS recorded_requests", error))
        return false;
    return store_.Script(kCreate, error);
}

int64_t RequestRecorder::Record(RecordedRequest request, std::string_view body) {
    nlohmann::json headers = nlohmann::json::array();
    for (auto& [name, value] : request.headers) {
        if (NamesSecret(name)) value = FingerprintCredential(value);
        headers.push_back({name, value});
    }
    request.query = RecordableParameters(request.query);
    request.bodySize = body.size();
    request.body = RecordableBody(body, bodyLimit_, &request.bodyTruncated);
    std::string error;
    int64_t id = 0;
    bool ok = store_.Transaction(
        [&] {
            if (!store_.Execute(
                    "INSERT INTO recorded_requests (time, method, path, query, headers, body, "
                    "body_size, body_truncated, status, fault) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                    "?)",
                    {request.time, request.method, request.path, request.query,
                     headers.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                     StoreBlob{request.body}, static_cast<int64_t>(request.bodySize),
                     static_cast<int64_t>(request.bodyTruncated ? 1 : 0),
                     static_cast<int64_t>(request.status), request.fault},
                    &error))
                return false;
            id = store_.LastInsertId();
            if (limit_ > 0 && id > static_cast<int64_t>(limit_)) {
                return store_.Execute("DELETE FROM recorded_requests WHERE id <= ?",
                                      {id - static_cast<int64_t>(limit_)}, &error);
            }
            return true;
        },
        &error);
    if (!ok) {
        ServicesLog::Error("could not record " + request.method + " " + request.path + ": " +
                           error);
        return 0;
    }
    return id;
}

void RequestRecorder::SetStatus(int64_t id, int status) {
    if (id == 0) return;
    std::string error;
    if (!store_.Execute("UPDATE recorded_requests SET status = ? WHERE id = ?",
                        {static_cast<int64_t>(status), id}, &error))
        ServicesLog::Error("could not record the status of request " + std::to_string(id) + ": " +
                           error);
}

std::vector<RecordedRequest> RequestRecorder::List(std::string_view pathPrefix, int64_t afterId,
                                                   size_t count) const {
    std::vector<RecordedRequest> result;
    std::string error;
    // SQLite reads a negative limit as none.
    int64_t limit = count == 0 ? -1 : static_cast<int64_t>(count);
    auto rows = store_.Query(kSelect, {std::string(pathPrefix), afterId, limit}, &error);
    if (!rows) {
        ServicesLog::Error("could not read the recorded requests: " + error);
        return result;
    }
    for (const StoreRow& row : *rows) {
        RecordedRequest r;
        r.id = row.Int("id");
        r.time = row.Text("time");
        r.method = row.Text("method");
        r.path = row.Text("path");
        r.query = row.Text("query");
        auto headers = nlohmann::json::parse(row.Text("headers"), nullptr, false);
        if (headers.is_array()) {
            for (const auto& pair : headers) {
                if (pair.is_array() && pair.size() == 2 && pair[0].is_string() &&
                    pair[1].is_string())
                    r.headers.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
            }
        }
        r.body = row.Text("body");
        r.bodySize = static_cast<size_t>(row.Int("body_size"));
        r.bodyTruncated = row.Int("body_truncated") != 0;
        r.status = static_cast<int>(row.Int("status"));
        r.fault = row.Text("fault");
        result.push_back(std::move(r));
    }
    return result;
}

size_t RequestRecorder::Clear() {
    std::string error;
    size_t removed = 0;
    store_.Transaction(
        [&] {
            if (!store_.Execute("DELETE FROM recorded_requests", {}, &error)) return false;
            removed = static_cast<size_t>(store_.Changes());
            return true;
        },
        &error);
    if (!error.empty()) ServicesLog::Error("could not clear the recorded requests: " + error);
    return removed;
}

nlohmann::json RequestRecorder::ToJson(const RecordedRequest& request) {
    nlohmann::json headers = nlohmann::json::array();
    for (const auto& [name, value] : request.headers) headers.push_back({name, value});
    nlohmann::json out = {
        {"id", request.id},
        {"time", request.time},
        {"method", request.method},
        {"path", request.path},
        {"query", request.query},
        {"headers", headers},
        {"bodySize", request.bodySize},
        {"bodyTruncated", request.bodyTruncated},
        {"bodyBase64", Base64Encode(request.body)},
        {"bodyHex", HexEncode(request.body)},
        {"status", request.status},
        {"fault", request.fault},
    };
    if (IsValidUtf8(request.body)) out["bodyText"] = request.body;
    return out;
}
