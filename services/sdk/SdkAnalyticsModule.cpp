// Event batches and session times on SQLite. The batch is read here by position, on its own
// terms: array(n) of array(2) [name, array(m) of array(2) [name, value]].
#include "services/sdk/SdkAnalyticsModule.h"

#include <msgpack.hpp>

#include <chrono>
#include <stdexcept>
#include <vector>

#include "services/Encoding.h"
#include "services/ServicesLog.h"
#include "services/ServicesServer.h"
#include "services/sdk/SdkBearer.h"

namespace {

using nlohmann::json;

// One decoded event. eventId is a copy of the parameter of that name, which also stays in
// parameters; it is empty when the event has none. Parameters start as an array so that an event
// without any is stored as "[]" and not "null".
struct ReceivedEvent {
    std::string name;
    json parameters = json::array();
    std::string eventId;
};

// Nil counts as an empty text, so each caller decides whether empty is allowed: an event name may
// not be, a parameter name or value may. Any other type throws, with what naming the field in the
// message.
std::string ReadText(const msgpack::object& o, const char* what) {
    if (o.type == msgpack::type::NIL) return "";
    if (o.type != msgpack::type::STR)
        throw std::invalid_argument(std::string(what) + " is not a text");
    // MessagePack strings have a length and no terminating zero, so the size must be passed.
    std::string text(o.via.str.ptr, o.via.str.size);
    // Stored events are served back as JSON, which holds only UTF-8.
    if (!IsValidUtf8(text)) throw std::invalid_argument(std::string(what) + " is not UTF-8");
    return text;
}

// Batches are shallow: an event nests three arrays deep inside the batch.
constexpr size_t kMaxDepth = 8;
// Both limits apply to a single array or a single text, not to the batch as a whole.
constexpr size_t kMaxItems = 100000;
constexpr size_t kMaxText = 1 << 20;

// Decodes a whole batch or throws std::invalid_argument, the one exception type the route turns
// into a 400. For example [["open", [["eventId", "a1"], ["level", "3"]]]] gives one event named
// "open" with two parameters and eventId "a1".
std::vector<ReceivedEvent> ReadBatch(const std::string& body) {
    if (body.empty()) throw std::invalid_argument("the batch is missing");
    msgpack::object_handle handle;
    size_t used = 0;
    try {
        // The zeros are the limits for map, binary and extension sizes, so such values with any
        // content are refused while unpacking. On return used holds the offset just past the first
        // object.
        handle = msgpack::unpack(body.data(), body.size(), used, nullptr, nullptr,
                                 msgpack::unpack_limit(kMaxItems, 0, kMaxText, 0, 0, kMaxDepth));
    } catch (const std::exception& e) {
        // The library throws its own types for truncated or oversized input; they are rethrown as
        // invalid_argument so that the route's catch sees them.
        throw std::invalid_argument(std::string("the body is not a MessagePack batch: ") +
                                    e.what());
    }
    // Unpacking stops after one object, so a longer body is noticed only here: 10 bytes with 7
    // used reports "3 bytes follow the batch".
    if (used != body.size())
        throw std::invalid_argument(std::to_string(body.size() - used) + " bytes follow the batch");
    // The objects below point into memory owned by handle, which must stay alive until the loop is
    // done.
    const msgpack::object& batch = handle.get();
    if (batch.type != msgpack::type::ARRAY)
        throw std::invalid_argument("the batch is not a MessagePack array");
    std::vector<ReceivedEvent> events;
    for (uint32_t i = 0; i < batch.via.array.size; ++i) {
        const msgpack::object& e = batch.via.array.ptr[i];
        // A nil event is skipped but still counts in i, so the numbers in error messages are
        // positions in the batch as sent, from 0.
        if (e.type == msgpack::type::NIL) continue;
        if (e.type != msgpack::type::ARRAY || e.via.array.size < 1)
            throw std::invalid_argument("event " + std::to_string(i) + " is not an array");
        ReceivedEvent event;
        event.name = ReadText(e.via.array.ptr[0], "an event name");
        if (event.name.empty())
            throw std::invalid_argument("event " + std::to_string(i) + " has no name");
        // The parameter list is optional, and nil means the same as leaving it out. Elements after
        // the second are ignored.
        if (e.via.array.size > 1 && e.via.array.ptr[1].type != msgpack::type::NIL) {
            const msgpack::object& list = e.via.array.ptr[1];
            if (list.type != msgpack::type::ARRAY)
                throw std::invalid_argument("the parameters of " + event.name +
                                            " are not an array");
            for (uint32_t k = 0; k < list.via.array.size; ++k) {
                const msgpack::object& p = list.via.array.ptr[k];
                if (p.type == msgpack::type::NIL) continue;
                if (p.type != msgpack::type::ARRAY)
                    throw std::invalid_argument("a parameter of " + event.name +
                                                " is not an array");
                std::string name =
                    p.via.array.size > 0 ? ReadText(p.via.array.ptr[0], "a parameter name") : "";
                std::string value =
                    p.via.array.size > 1 ? ReadText(p.via.array.ptr[1], "a parameter value") : "";
                // When the name occurs more than once the last value wins.
                if (name == "eventId") event.eventId = value;
                event.parameters.push_back({{"name", name}, {"value", value}});
            }
        }
        events.push_back(std::move(event));
    }
    return events;
}

// Milliseconds since the Unix epoch from the system clock, not from server.Clock().
int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// event_id is UNIQUE but may be NULL, and SQLite lets any number of NULLs share a unique column,
// so events without an id never collide. sdk_event_copies gets a row for each repeat of an id
// already stored.
const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS sdk_events (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  event_id TEXT UNIQUE,
  user_id TEXT NOT NULL,
  name TEXT NOT NULL,
  parameters TEXT NOT NULL,
  received_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS sdk_event_copies (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  event_id TEXT NOT NULL,
  received_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS sdk_session_times (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id TEXT NOT NULL,
  duration INTEGER NOT NULL,
  is_first_session_time INTEGER NOT NULL,
  received_at INTEGER NOT NULL
);
)sql";

}  // namespace

// Needs server_, which Register sets before it adds any route. On an empty result the handlers
// return without touching res.
std::optional<std::string> SdkAnalyticsModule::Authenticate(const ServicesRequest& req,
                                                            httplib::Response& res) {
    return SdkBearer::User(server_->Store(), req, res);
}

bool SdkAnalyticsModule::Register(ServicesServer& server, std::string* error) {
    server_ = &server;
    ServicesStore& store = server.Store();
    if (!store.Script(kSchema, error)) return false;

    server.Post("/api/analytic/log/event/batch", [this, &store](const ServicesRequest& req,
                                                                httplib::Response& res) {
        auto userId = Authenticate(req, res);
        if (!userId) return;
        auto type = req.Header("Content-Type");
        // rfind with position 0 is a starts-with test, so "application/x-msgpack; v=1" passes too.
        // The comparison is case-sensitive.
        if (!type || type->rfind("application/x-msgpack", 0) != 0) {
            ServicesReply::Error(res, 415, "the batch must be application/x-msgpack");
            return;
        }
        std::vector<ReceivedEvent> events;
        try {
            events = ReadBatch(req.Body());
        } catch (const std::invalid_argument& e) {
            ServicesReply::Error(res, 400, e.what());
            return;
        }
        // Read once, so all events of a batch share the same received_at.
        int64_t now = NowMs();
        std::string error;
        // The whole batch goes through one transaction, and the first failed statement ends the
        // loop with false.
        bool ok = store.Transaction(
            [&] {
                for (const ReceivedEvent& e : events) {
                    // An empty id has to become NULL. Stored as "", the second event without an id
                    // would conflict with the first and be counted as a duplicate.
                    StoreValue id = e.eventId.empty() ? StoreValue(nullptr) : StoreValue(e.eventId);
                    if (!store.Execute(
                            "INSERT INTO sdk_events (event_id, user_id, name, parameters, "
                            "received_at) VALUES (?, ?, ?, ?, ?) "
                            "ON CONFLICT(event_id) DO NOTHING",
                            {id, *userId, e.name, e.parameters.dump(), now}, &error))
                        return false;
                    // A conflict is not an error: the insert succeeds and changes no row.
                    // Changes() must be read before another statement runs. Only a real id can
                    // conflict, so e.eventId is never empty here. If "a1" comes twice, the first
                    // makes an sdk_events row and the second a row in sdk_event_copies.
                    if (store.Changes() == 0 &&
                        !store.Execute(
                            "INSERT INTO sdk_event_copies (event_id, received_at) VALUES (?, ?)",
                            {e.eventId, now}, &error))
                        return false;
                }
                return true;
            },
            &error);
        if (!ok) {
            // The store's error text goes to the log; the caller gets only a general message.
            ServicesLog::Error("could not store " + std::to_string(events.size()) +
                               " analytics events: " + error);
            ServicesReply::Error(res, 500, "the events could not be stored");
            return;
        }
        ServicesReply::Text(res, "");
    });

    server.Get("/api/analytic/log/sessiontime", [this, &store](const ServicesRequest& req,
                                                               httplib::Response& res) {
        auto userId = Authenticate(req, res);
        if (!userId) return;
        auto duration = req.Query("duration");
        char* end = nullptr;
        long long seconds = duration ? std::strtoll(duration->c_str(), &end, 10) : -1;
        // The order of the tests matters: end is still null when duration is absent, so that case
        // must be caught before *end is read. An empty text would pass the *end test, hence its
        // own check. "12s" stops at "s" and is refused, "0" is accepted.
        if (!duration || duration->empty() || *end != '\0' || seconds < 0) {
            ServicesReply::Error(res, 400, "duration must be a whole number of seconds");
            return;
        }
        std::string first = req.Query("isFirstSessionTime").value_or("False");
        // Only these two spellings count as true; any other value, "1" included, is stored as 0.
        bool isFirst = first == "True" || first == "true";
        std::string error;
        if (!store.Execute("INSERT INTO sdk_session_times (user_id, duration, "
                           "is_first_session_time, received_at) VALUES (?, ?, ?, ?)",
                           {*userId, static_cast<int64_t>(seconds), int64_t{isFirst}, NowMs()},
                           &error)) {
            ServicesLog::Error("could not store a session time: " + error);
            ServicesReply::Error(res, 500, "the session time could not be stored");
            return;
        }
        ServicesReply::Text(res, "");
    });

    // GET /__admin/sdk/events[?name=]: the stored events in arrival order.
    server.Get("/__admin/sdk/events", [&store](const ServicesRequest& req, httplib::Response& res) {
        auto name = req.Query("name");
        auto rows =
            name ? store.Query("SELECT * FROM sdk_events WHERE name = ? ORDER BY id", {*name})
                 : store.Query("SELECT * FROM sdk_events ORDER BY id");
        json list = json::array();
        // A failed query gives an empty list here, not an error reply.
        for (const StoreRow& row : rows.value_or(std::vector<StoreRow>{})) {
            // The column can be NULL, so the variant is tested for a string first, and an event
            // without an id is listed with a JSON null.
            const StoreValue* id = row.Get("event_id");
            list.push_back({{"id", row.Int("id")},
                            {"eventId", id && std::holds_alternative<std::string>(*id)
                                            ? json(std::get<std::string>(*id))
                                            : json(nullptr)},
                            {"userId", row.Text("user_id")},
                            {"name", row.Text("name")},
                            {"parameters", json::parse(row.Text("parameters", "[]"))},
                            {"receivedAt", row.Int("received_at")}});
        }
        ServicesReply::Json(res, list);
    });
    // GET /__admin/sdk/events/stats: {"stored", "duplicates", "withoutId"}.
    server.Get("/__admin/sdk/events/stats", [&store](const ServicesRequest&,
                                                     httplib::Response& res) {
        // Each statement must name its count n, the column read here. A failed query counts as 0.
        auto count = [&](const char* sql) {
            auto rows = store.Query(sql);
            return rows && !rows->empty() ? rows->front().Int("n") : 0;
        };
        // Events received are stored plus duplicates, and withoutId is a part of stored. "a1",
        // "a1" and one event without an id give 2, 1 and 1.
        ServicesReply::Json(
            res,
            {{"stored", count("SELECT COUNT(*) AS n FROM sdk_events")},
             {"duplicates", count("SELECT COUNT(*) AS n FROM sdk_event_copies")},
             {"withoutId", count("SELECT COUNT(*) AS n FROM sdk_events WHERE event_id IS NULL")}});
    });
    // GET /__admin/sdk/sessions: the session-time reports.
    server.Get("/__admin/sdk/sessions", [&store](const ServicesRequest&, httplib::Response& res) {
        json list = json::array();
        // Rows come back in the order they were inserted, since id only grows.
        auto rows = store.Query("SELECT * FROM sdk_session_times ORDER BY id");
        for (const StoreRow& row : rows.value_or(std::vector<StoreRow>{}))
            list.push_back({{"userId", row.Text("user_id")},
                            {"duration", row.Int("duration")},
                            {"isFirstSessionTime", row.Int("is_first_session_time") != 0},
                            {"receivedAt", row.Int("received_at")}});
        ServicesReply::Json(res, list);
    });
    return true;
}
