// Sessions, events and ad revenue of the attribution service, and what the admin sees of them.
#include "services/attribution/AttributionModule.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <random>

#include "services/ServicesClock.h"
#include "services/ServicesHttp.h"
#include "services/ServicesServer.h"
#include "services/ServicesStore.h"

using nlohmann::json;

namespace {

// Gives devices a lasting adid, records their events and ad revenue, and lets the admin read these
// and change the attribution that sessions are answered with. Register creates the tables and then
// the routes; the handlers share server_ for the store and the clock. A session finds or creates
// the device row under mutex_, while both kinds of report go through one handler factory into
// attribution_events, where (kind, callback_id) is unique. The attribution is one settings
// document with built-in defaults, read anew for each session, so an admin change shows at the
// next one.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS attribution_devices (
    app_token TEXT NOT NULL,
    device_id TEXT NOT NULL,
    adid TEXT NOT NULL,
    sessions INTEGER NOT NULL,
    PRIMARY KEY (app_token, device_id)
);
CREATE TABLE IF NOT EXISTS attribution_events (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    kind TEXT NOT NULL,
    callback_id TEXT NOT NULL,
    adid TEXT NOT NULL,
    event_token TEXT NOT NULL,
    body TEXT NOT NULL,
    received_at TEXT NOT NULL,
    UNIQUE (kind, callback_id)
);
)";

constexpr const char* kSettings = "attribution_settings";

// Missing members are passed in as null and fail here, which makes a member required. Only type
// and size in bytes are checked, not which characters the text holds.
bool IsPlainText(const json& value, size_t maxSize) {
    return value.is_string() && !value.get<std::string>().empty() &&
           value.get<std::string>().size() <= maxSize;
}

// Named texts only ({"name": "value"}), a bounded number of them.
bool IsParameterObject(const json& value) {
    // Null passes, so callers can read a missing member with a null default and treat it as
    // optional.
    if (value.is_null()) return true;
    if (!value.is_object() || value.size() > AttributionModule::kMaxParameters) return false;
    // Names are 1 to 64 bytes long. Values may be empty but not longer than 256 bytes, and a
    // number or nested object as a value refuses the whole set.
    for (const auto& [name, text] : value.items())
        if (name.empty() || name.size() > 64 || !text.is_string() ||
            text.get<std::string>().size() > 256)
            return false;
    return true;
}

std::string RandomHex32() {
    static std::mt19937_64 random{std::random_device{}()};
    char text[40];
    // Two 64-bit values, each padded to 16 digits, always give 32 characters; with the terminator
    // that is 33 of the 40 bytes.
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(random()),
                  static_cast<unsigned long long>(random()));
    return text;
}

}  // namespace

// Exactly six lowercase letters or digits: "abc123" passes, "ABC123" and "abc12" do not. The casts
// keep negative char values away from islower and isdigit, where they are undefined.
bool AttributionModule::IsEventToken(const std::string& token) {
    if (token.size() != 6) return false;
    for (char c : token)
        if (!(std::islower(static_cast<unsigned char>(c)) ||
              std::isdigit(static_cast<unsigned char>(c))))
            return false;
    return true;
}

// server_ is set and the schema run before the routes are added, since the handlers rely on both.
// If the schema fails, no route is added. The handlers hold this, so the module has to outlive
// their use.
bool AttributionModule::Register(ServicesServer& server, std::string* error) {
    server_ = &server;
    if (!server.Store().Script(kSchema, error)) return false;
    RegisterClient(server);
    RegisterAdmin(server);
    return true;
}

// Used both for the session answer and as the base the admin's changes are merged into. The
// defaults are not written to the store; they apply until the first admin change saves a full
// document.
json AttributionModule::Attribution() {
    auto stored = server_->Store().GetDocument(kSettings, "attribution");
    if (stored) return *stored;
    return {{"trackerToken", "organic"},
            {"trackerName", "Organic"},
            {"network", "Organic"},
            {"campaign", ""},
            {"adgroup", ""},
            {"creative", ""},
            {"clickLabel", ""},
            {"costType", ""},
            {"costAmount", 0},
            {"costCurrency", ""},
            {"fbInstallReferrer", ""}};
}

void AttributionModule::RegisterClient(ServicesServer& server) {
    // A session: the device's adid (made at its first session) and its attribution.
    server.Post("/attribution/v1/session", [this](const ServicesRequest& req,
                                                  httplib::Response& res) {
        auto body = req.JsonBody();
        // appToken and deviceId are required, globalParameters may be left out. The later
        // get<std::string> calls rely on this check, as they throw on other types.
        if (!body || !body->is_object() || !IsPlainText(body->value("appToken", json()), 64) ||
            !IsPlainText(body->value("deviceId", json()), 128) ||
            !IsParameterObject(body->value("globalParameters", json()))) {
            ServicesReply::Error(res, 400,
                                 "a session is {\"appToken\", \"deviceId\"} texts and optional "
                                 "globalParameters");
            return;
        }
        const std::string appToken = (*body)["appToken"].get<std::string>();
        const std::string deviceId = (*body)["deviceId"].get<std::string>();
        std::string adid;
        {
            // The store locks each call, not the lookup and the insert together. Without this
            // lock, two first sessions of one device could both find no row and make different
            // adids; the second insert would then fail on the primary key, and its client would
            // hold an adid that was never stored.
            std::lock_guard lock(mutex_);
            ServicesStore& store = server_->Store();
            auto rows = store.Query(
                "SELECT adid FROM attribution_devices WHERE app_token = ? AND device_id = ?",
                {appToken, deviceId});
            // The key is the app token with the device id, so one device in two apps has two
            // adids. Three sessions of one device leave a single row with sessions at 3 and the
            // adid of the first.
            if (rows && !rows->empty()) {
                adid = (*rows)[0].Text("adid");
                store.Execute(
                    "UPDATE attribution_devices SET sessions = sessions + 1 WHERE app_token = ? "
                    "AND device_id = ?",
                    {appToken, deviceId});
            } else {
                adid = RandomHex32();
                store.Execute(
                    "INSERT INTO attribution_devices (app_token, device_id, adid, sessions) "
                    "VALUES (?, ?, ?, 1)",
                    {appToken, deviceId, adid});
            }
        }
        ServicesReply::Json(res, {{"adid", adid},
                                  {"message", "Session tracked"},
                                  {"timestamp", ServicesClock::FormatIso(server_->Clock().Now())},
                                  {"attribution", Attribution()}});
    });

    // Events and ad revenue share the answer's shape and the once-per-callback-id rule.
    auto track = [this](const std::string& kind) {
        // kind is captured by value because the handler runs long after track and its argument are
        // gone.
        return [this, kind](const ServicesRequest& req, httplib::Response& res) {
            const std::string now = ServicesClock::FormatIso(server_->Clock().Now());
            auto body = req.JsonBody();
            if (!body || !body->is_object() || !IsPlainText(body->value("adid", json()), 64) ||
                !IsPlainText(body->value("callbackId", json()), 64) ||
                !IsParameterObject(body->value("callbackParameters", json())) ||
                !IsParameterObject(body->value("globalParameters", json()))) {
                ServicesReply::Error(res, 400,
                                     "a report needs adid and callbackId texts; parameters are "
                                     "named texts");
                return;
            }
            const std::string adid = (*body)["adid"].get<std::string>();
            const std::string callbackId = (*body)["callbackId"].get<std::string>();
            std::string eventToken;
            json answer = {{"timestamp", now}, {"adid", adid}, {"callbackId", callbackId}};
            // Each branch checks its own members and returns before anything is stored, so a
            // refused report leaves no row.
            if (kind == "event") {
                const json token = body->value("eventToken", json(""));
                // A token that is not a text becomes empty and so fails the check below, with the
                // same answer as a malformed one.
                eventToken = token.is_string() ? token.get<std::string>() : "";
                answer["eventToken"] = eventToken;
                if (!IsEventToken(eventToken)) {
                    answer["message"] = "Event failed (invalid event token)";
                    // Replaces the token set above so that an overlong one is not echoed in full:
                    // of 5000 characters, 64 come back.
                    answer["eventToken"] = eventToken.substr(0, 64);
                    ServicesReply::Json(res, answer, 400);
                    return;
                }
                answer["message"] = "Event tracked";
            } else {
                // A missing revenue reads as null and is refused; 0 is accepted. The source is
                // only checked here and is kept as part of the stored body.
                const json revenue = body->value("revenue", json());
                if (!revenue.is_number() || !std::isfinite(revenue.get<double>()) ||
                    revenue.get<double>() < 0 || !IsPlainText(body->value("source", json()), 64)) {
                    ServicesReply::Error(res, 400,
                                         "ad revenue needs a source text and a revenue of 0 or "
                                         "more");
                    return;
                }
                answer["message"] = "Ad revenue tracked";
                answer["eventToken"] = "";
            }
            ServicesStore& store = server_->Store();
            // A repeated callback id of the same kind is ignored: the first body and time stay,
            // and the sender still gets a normal answer, so it can retry after a lost reply. The
            // same id may be used once as an event and once as ad revenue. The rule holds as long
            // as the first row is kept.
            store.Execute(
                "INSERT OR IGNORE INTO attribution_events (kind, callback_id, adid, event_token, "
                "body, received_at) VALUES (?, ?, ?, ?, ?, ?)",
                {kind, callbackId, adid, eventToken, body->dump(), now});
            // Works on ids across both kinds together, so many events can push out older ad
            // revenue. If kMaxRows were 3 and the newest id 10, ids up to 7 would go and 8 to 10
            // stay. The cast picks the integer alternative of StoreValue, which has no unsigned
            // one.
            store.Execute(
                "DELETE FROM attribution_events WHERE id <= (SELECT MAX(id) FROM "
                "attribution_events) - ?",
                {static_cast<int64_t>(kMaxRows)});
            ServicesReply::Json(res, answer);
        };
    };
    server.Post("/attribution/v1/event", track("event"));
    server.Post("/attribution/v1/ad_revenue", track("ad_revenue"));
}

void AttributionModule::RegisterAdmin(ServicesServer& server) {
    // The attribution every session answers from now on.
    server.Put("/__admin/attribution/attribution", [this](const ServicesRequest& req,
                                                          httplib::Response& res) {
        auto body = req.JsonBody();
        if (!body || !body->is_object()) {
            ServicesReply::Error(res, 400, "the attribution is a JSON object");
            return;
        }
        // Checks each member before anything is changed, so one null, boolean, list or object
        // refuses the whole request.
        for (const auto& [name, value] : body->items())
            if (!value.is_string() && !value.is_number()) {
                ServicesReply::Error(res, 400,
                                     "attribution member " + name + " must be a text or a number");
                return;
            }
        // Merges into the current attribution instead of replacing it. Sending {"campaign":
        // "spring"} on top of the defaults leaves trackerToken at "organic". New names are added,
        // and a member can be overwritten but not removed.
        json attribution = Attribution();
        for (const auto& [name, value] : body->items()) attribution[name] = value;
        server_->Store().PutDocument(kSettings, "attribution", attribution);
        ServicesReply::Json(res, attribution);
    });

    // Events and ad revenue received, oldest first (?kind=event|ad_revenue).
    server.Get("/__admin/attribution/events",
               [this](const ServicesRequest& req, httplib::Response& res) {
                   // Without ?kind= the text is empty, the first condition holds for each row and
                   // both kinds are listed. An unknown kind gives an empty list. The value is
                   // bound twice because the statement has two placeholders.
                   const std::string kind = req.Query("kind").value_or("");
                   auto rows = server_->Store().Query(
                       "SELECT kind, callback_id, adid, event_token, body, received_at FROM "
                       "attribution_events WHERE ? = '' OR kind = ? ORDER BY id",
                       {kind, kind});
                   json list = json::array();
                   if (rows)
                       for (const auto& row : *rows) {
                           // The false turns parse exceptions off: text that does not parse gives
                           // a discarded value, shown below as null, so one such row cannot spoil
                           // the list.
                           json body = json::parse(row.Text("body"), nullptr, false);
                           list.push_back({{"kind", row.Text("kind")},
                                           {"eventToken", row.Text("event_token")},
                                           {"callbackId", row.Text("callback_id")},
                                           {"adid", row.Text("adid")},
                                           {"receivedAt", row.Text("received_at")},
                                           {"body", body.is_discarded() ? json() : body}});
                       }
                   ServicesReply::Json(res, list);
               });

    server.Get("/__admin/attribution/sessions",
               [this](const ServicesRequest&, httplib::Response& res) {
                   // There is no ORDER BY, so callers cannot count on an order. The answer leaves
                   // out the app token, so a device used with two apps appears as two entries with
                   // the same deviceId and different adids.
                   auto rows = server_->Store().Query(
                       "SELECT app_token, device_id, adid, sessions FROM attribution_devices");
                   json list = json::array();
                   if (rows)
                       for (const auto& row : *rows)
                           list.push_back({{"deviceId", row.Text("device_id")},
                                           {"adid", row.Text("adid")},
                                           {"sessions", row.Int("sessions")}});
                   ServicesReply::Json(res, list);
               });
}
