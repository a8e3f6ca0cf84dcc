// The SDK's services on SQLite. The wire formats are read here on their own terms (MessagePack
// arrays by position, JSON objects by member name), independently of the SDK's code.
#include "services/sdk/SdkServicesModule.h"

#include <openssl/rand.h>
#include <msgpack.hpp>

#include <chrono>
#include <cstdint>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "services/Encoding.h"
#include "services/JsonBounds.h"
#include "services/ServicesServer.h"
#include "services/sdk/SdkBearer.h"

namespace {

using nlohmann::json;

constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

int64_t Ticks(std::chrono::system_clock::time_point t) {
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count();
    return kUnixEpochTicks + us * 10;
}

std::string RandomHex(size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1)
        throw std::runtime_error("no random bytes for a token");
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned char b : buffer) {
        out += hex[b >> 4];
        out += hex[b & 0xF];
    }
    return out;
}

// The login record's members by position in its MessagePack array.
const char* const kLoginMembers[] = {
    "appId",         "deviceId",       "version",          "os",           "pkName",
    "sdkVersion",    "deviceName",     "deviceModel",      "deviceType",   "operatingSystemFamily",
    "processorType", "processorCount", "systemMemorySize", "userClassify", "loginDate",
    "countryCode",   "installChannel", "utcOffset"};
constexpr size_t kLoginMemberCount = sizeof(kLoginMembers) / sizeof(kLoginMembers[0]);
// Positions of the integers; every other item is a text or nil.
bool IsIntegerMember(size_t i) {
    return i == 3 || i == 11 || i == 12 || i == 14;
}

// The login record as JSON, or an exception saying what is wrong with the bytes.
json ReadLoginRecord(const std::string& body) {
    if (body.empty()) throw std::invalid_argument("the login record is missing");
    msgpack::object_handle handle;
    size_t used = 0;
    try {
        // The login record is flat; nesting beyond a few levels is an attack, not a record.
        msgpack::unpack_limit limits(0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff,
                                     kMaxJsonDepth);
        handle = msgpack::unpack(body.data(), body.size(), used, nullptr, nullptr, limits);
    } catch (const std::exception& e) {
        throw std::invalid_argument(std::string("the body is not MessagePack: ") + e.what());
    }
    if (used != body.size())
        throw std::invalid_argument(std::to_string(body.size() - used) +
                                    " bytes follow the login record");
    const msgpack::object& o = handle.get();
    if (o.type != msgpack::type::ARRAY)
        throw std::invalid_argument("the login record is not a MessagePack array");
    json record = json::object();
    for (size_t i = 0; i < kLoginMemberCount && i < o.via.array.size; ++i) {
        const msgpack::object& item = o.via.array.ptr[i];
        const char* name = kLoginMembers[i];
        if (item.type == msgpack::type::NIL) {
            record[name] = nullptr;
        } else if (IsIntegerMember(i)) {
            if (item.type == msgpack::type::POSITIVE_INTEGER)
                record[name] = item.via.u64;
            else if (item.type == msgpack::type::NEGATIVE_INTEGER)
                record[name] = item.via.i64;
            else
                throw std::invalid_argument(std::string("item ") + name + " is not an integer");
        } else if (item.type == msgpack::type::STR) {
            std::string text(item.via.str.ptr, item.via.str.size);
            if (!IsValidUtf8(text))
                throw std::invalid_argument(std::string("item ") + name + " is not UTF-8 text");
            record[name] = std::move(text);
        } else {
            throw std::invalid_argument(std::string("item ") + name + " is not a text");
        }
    }
    return record;
}

std::string Text(const json& record, const char* name) {
    auto it = record.find(name);
    return it != record.end() && it->is_string() ? it->get<std::string>() : "";
}

// A member of the kind asked for, else the fallback: documents stored by an older build are
// not trusted to have been checked.
template <class T>
T Member(const json& object, const char* name, T fallback) {
    if (!object.is_object()) return fallback;
    auto it = object.find(name);
    if (it == object.end()) return fallback;
    if constexpr (std::is_same_v<T, bool>) {
        return it->is_boolean() ? it->get<bool>() : fallback;
    } else if constexpr (std::is_integral_v<T>) {
        if (!it->is_number_integer()) return fallback;
        // Out of range would wrap on the way to T.
        if (it->is_number_unsigned())
            return it->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max())
                       ? static_cast<T>(it->get<uint64_t>())
                       : fallback;
        int64_t value = it->get<int64_t>();
        return value >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
                       value <= static_cast<int64_t>(std::numeric_limits<T>::max())
                   ? static_cast<T>(value)
                   : fallback;
    } else {
        return it->is_string() ? it->get<std::string>() : fallback;
    }
}

// Every whole number of the settings reaches the SDK as a 32-bit integer.
bool FitsInt32(const json& value) {
    if (value.is_number_unsigned())
        return value.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX);
    return value.is_number_integer() && value.get<int64_t>() >= INT32_MIN &&
           value.get<int64_t>() <= INT32_MAX;
}

// Why an app's settings document cannot be served, or empty when it can. Checked when the
// document is put, so a bad one is refused there and never breaks a later login.
std::string AppSettingsProblem(const json& settings) {
    if (!settings.is_object()) return "the app settings must be a JSON object";
    auto kinds = [](const json& object, const char* section,
                    std::initializer_list<std::pair<const char*, json::value_t>> members) {
        for (const auto& [name, kind] : members) {
            auto it = object.find(name);
            if (it == object.end()) continue;
            bool fits = kind == json::value_t::number_integer ? FitsInt32(*it) : it->type() == kind;
            if (!fits)
                return std::string(section) + "." + name + " must be " +
                       (kind == json::value_t::number_integer
                            ? "a whole number from -2147483648 to 2147483647"
                        : kind == json::value_t::boolean ? "true or false"
                        : kind == json::value_t::object  ? "an object"
                                                         : "a text");
        }
        return std::string();
    };
    using K = json::value_t;
    if (settings.contains("config")) {
        const json& config = settings["config"];
        if (!config.is_object()) return "config must be an object";
        std::string why = kinds(config, "config",
                                {{"environment", K::number_integer},
                                 {"data", K::string},
                                 {"enableLogError", K::boolean},
                                 {"domains", K::object},
                                 {"backgroundInterval", K::number_integer},
                                 {"backgroundIntervalMax", K::number_integer}});
        if (!why.empty()) return why;
        if (config.contains("domains"))
            for (const auto& [name, value] : config["domains"].items())
                if (!value.is_string()) return "config.domains." + name + " must be a text";
    }
    if (settings.contains("login")) {
        const json& login = settings["login"];
        if (!login.is_object()) return "login must be an object";
        std::string why = kinds(login, "login",
                                {{"logBatchSize", K::number_integer},
                                 {"delayTimeSendScore", K::number_integer},
                                 {"delaySendTimePlay", K::number_integer},
                                 {"allowTracking", K::boolean}});
        if (!why.empty()) return why;
    }
    if (settings.contains("update")) {
        const json& update = settings["update"];
        if (!update.is_object()) return "update must be an object";
        std::string why = kinds(update, "update",
                                {{"version", K::string},
                                 {"forceUpdate", K::number_integer},
                                 {"message", K::string},
                                 {"link", K::string}});
        if (!why.empty()) return why;
    }
    if (settings.contains("testers")) {
        const json& testers = settings["testers"];
        if (!testers.is_array()) return "testers must be an array of device ids";
        for (const auto& id : testers)
            if (!id.is_string()) return "testers must be an array of device ids";
    }
    return "";
}

// The login answer: an array of 10 in the SDK's order.
std::string WriteLoginAnswer(const std::string& token, int64_t utcTime, const std::string& userId,
                             const json& tunables, bool isTest, bool isNew, int64_t createdAt) {
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> pk(&buffer);
    pk.pack_array(10);
    pk.pack(token);
    pk.pack(utcTime);
    pk.pack(userId);
    pk.pack(Member<int32_t>(tunables, "logBatchSize", 0));
    pk.pack(Member<int32_t>(tunables, "delayTimeSendScore", 0));
    pk.pack(Member<int32_t>(tunables, "delaySendTimePlay", 0));
    pk.pack(isTest);
    pk.pack(isNew);
    pk.pack(Member<bool>(tunables, "allowTracking", true));
    pk.pack(createdAt);
    return std::string(buffer.data(), buffer.size());
}

json DefaultConfig() {
    return {{"environment", 0},
            {"data", ""},
            {"enableLogError", false},
            {"backgroundInterval", 5000},
            {"backgroundIntervalMax", 10000}};
}

// The stand-in's settings of one app: {"config", "login", "update", "testers"}.
json AppSettings(ServicesStore& store, const std::string& appId) {
    auto doc = store.GetDocument("sdk_apps", appId);
    return doc && doc->is_object() ? *doc : json::object();
}

// "1.10.2" > "1.9": compared number by number, missing parts as 0.
int CompareVersions(const std::string& a, const std::string& b) {
    std::istringstream sa(a), sb(b);
    std::string pa, pb;
    while (true) {
        bool ha = static_cast<bool>(std::getline(sa, pa, '.'));
        bool hb = static_cast<bool>(std::getline(sb, pb, '.'));
        if (!ha && !hb) return 0;
        long na = ha ? std::strtol(pa.c_str(), nullptr, 10) : 0;
        long nb = hb ? std::strtol(pb.c_str(), nullptr, 10) : 0;
        if (na != nb) return na < nb ? -1 : 1;
    }
}

const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS sdk_users (
  user_id TEXT PRIMARY KEY,
  app_id TEXT NOT NULL,
  device_id TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  properties TEXT NOT NULL DEFAULT '{}',
  install_channel TEXT NOT NULL DEFAULT '',
  user_classify TEXT NOT NULL DEFAULT '',
  country TEXT NOT NULL DEFAULT '',
  last_login TEXT NOT NULL DEFAULT '{}',
  UNIQUE (app_id, device_id)
);
CREATE TABLE IF NOT EXISTS sdk_tokens (
  token TEXT PRIMARY KEY,
  user_id TEXT NOT NULL,
  issued_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS sdk_notifications (
  id TEXT PRIMARY KEY,
  data TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS sdk_claims (
  notification_id TEXT NOT NULL,
  user_id TEXT NOT NULL,
  claimed_at INTEGER NOT NULL,
  PRIMARY KEY (notification_id, user_id)
);
CREATE TABLE IF NOT EXISTS sdk_reports (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  kind TEXT NOT NULL,
  user_id TEXT NOT NULL DEFAULT '',
  package_name TEXT NOT NULL DEFAULT '',
  received_at INTEGER NOT NULL,
  body TEXT NOT NULL
);
)sql";

}  // namespace

std::optional<std::string> SdkServicesModule::Authenticate(const ServicesRequest& req,
                                                           httplib::Response& res) {
    return SdkBearer::User(server_->Store(), req, res);
}

bool SdkServicesModule::Register(ServicesServer& server, std::string* error) {
    server_ = &server;
    ServicesStore& store = server.Store();
    if (!store.Script(kSchema, error)) return false;
    ServicesClock& clock = server.Clock();

    // ---- Configuration (no token) ----
    server.Get("/api/config", [&store](const ServicesRequest& req, httplib::Response& res) {
        auto appId = req.Query("appId");
        if (!appId || appId->empty()) {
            ServicesReply::Error(res, 400, "appId is required");
            return;
        }
        json settings = AppSettings(store, *appId);
        json config = DefaultConfig();
        if (settings.contains("config") && settings["config"].is_object())
            config.update(settings["config"]);
        ServicesReply::Json(res, config);
    });

    // ---- Single sign-on ----
    server.Post("/api/auth/sdk/login", [&store, &clock](const ServicesRequest& req,
                                                        httplib::Response& res) {
        auto type = req.Header("Content-Type");
        if (!type || type->rfind("application/x-msgpack", 0) != 0) {
            ServicesReply::Error(res, 415, "the login record must be application/x-msgpack");
            return;
        }
        json record;
        try {
            record = ReadLoginRecord(req.Body());
        } catch (const std::invalid_argument& e) {
            ServicesReply::Error(res, 400, e.what());
            return;
        }
        std::string appId = Text(record, "appId");
        std::string deviceId = Text(record, "deviceId");
        if (appId.empty() || deviceId.empty() || Text(record, "version").empty()) {
            ServicesReply::Error(res, 400, "appId, deviceId and version are required");
            return;
        }
        json settings = AppSettings(store, appId);
        int64_t now = Ticks(clock.Now());
        std::string userId;
        int64_t createdAt = now;
        bool isNew = false;
        std::string token = RandomHex(24);
        bool ok = store.Transaction([&] {
            auto rows = store.Query(
                "SELECT user_id, created_at FROM sdk_users WHERE app_id = ? AND device_id = ?",
                {appId, deviceId});
            if (!rows) return false;
            if (rows->empty()) {
                userId = "u-" + RandomHex(8);
                isNew = true;
                if (!store.Execute("INSERT INTO sdk_users (user_id, app_id, device_id, "
                                   "created_at) VALUES (?, ?, ?, ?)",
                                   {userId, appId, deviceId, now}))
                    return false;
            } else {
                userId = (*rows)[0].Text("user_id");
                createdAt = (*rows)[0].Int("created_at");
            }
            return store.Execute(
                       "UPDATE sdk_users SET country = ?, install_channel = CASE WHEN ? = '' "
                       "THEN install_channel ELSE ? END, last_login = ? WHERE user_id = ?",
                       {Text(record, "countryCode"), Text(record, "installChannel"),
                        Text(record, "installChannel"), record.dump(), userId}) &&
                   store.Execute(
                       "INSERT INTO sdk_tokens (token, user_id, issued_at) VALUES (?, ?, ?)",
                       {token, userId, now});
        });
        if (!ok) {
            ServicesReply::Error(res, 500, "the login could not be stored");
            return;
        }
        bool isTest = false;
        if (settings.contains("testers") && settings["testers"].is_array())
            for (const auto& id : settings["testers"])
                if (id.is_string() && id.get<std::string>() == deviceId) isTest = true;
        json tunables = settings.contains("login") ? settings["login"] : json::object();
        ServicesReply::Bytes(
            res, WriteLoginAnswer(token, now, userId, tunables, isTest, isNew, createdAt),
            "application/x-msgpack");
    });

    // ---- Users ----
    server.Post(
        "/api/user/set", [this, &store](const ServicesRequest& req, httplib::Response& res) {
            auto userId = Authenticate(req, res);
            if (!userId) return;
            auto body = req.JsonBody();
            if (!body || !body->is_object()) {
                ServicesReply::Error(res, 400, "the properties must be a JSON object");
                return;
            }
            bool ok = store.Transaction([&] {
                auto rows =
                    store.Query("SELECT properties FROM sdk_users WHERE user_id = ?", {*userId});
                if (!rows || rows->empty()) return false;
                json properties = json::parse((*rows)[0].Text("properties", "{}"), nullptr, false);
                if (!properties.is_object()) properties = json::object();
                properties.update(*body);
                return store.Execute("UPDATE sdk_users SET properties = ? WHERE user_id = ?",
                                     {properties.dump(), *userId});
            });
            if (!ok) {
                ServicesReply::Error(res, 500, "the properties could not be stored");
                return;
            }
            ServicesReply::Text(res, "1");
        });

    server.Get("/api/user/properties", [this, &store](const ServicesRequest& req,
                                                      httplib::Response& res) {
        auto userId = Authenticate(req, res);
        if (!userId) return;
        auto rows = store.Query("SELECT properties FROM sdk_users WHERE user_id = ?", {*userId});
        if (!rows || rows->empty()) {
            ServicesReply::Text(res, "");
            return;
        }
        json properties = json::parse((*rows)[0].Text("properties", "{}"), nullptr, false);
        if (!properties.is_object()) properties = json::object();
        std::string fields = req.Query("fields").value_or("");
        json data = json::object();
        if (fields.empty()) {
            data = properties;
        } else {
            std::istringstream names(fields);
            std::string name;
            while (std::getline(names, name, ','))
                if (properties.contains(name)) data[name] = properties[name];
        }
        ServicesReply::Json(res, {{"data", data},
                                  {"iapRevenue", 0.0},
                                  {"iapCount", 0},
                                  {"maxIAP", 0.0},
                                  {"avgIAP", 0.0}});
    });

    server.Get("/api/user/update/install-channel", [this, &store](const ServicesRequest& req,
                                                                  httplib::Response& res) {
        auto userId = Authenticate(req, res);
        if (!userId) return;
        auto channel = req.Query("installChannel");
        if (!channel || channel->empty()) {
            ServicesReply::Error(res, 400, "installChannel is required");
            return;
        }
        store.Execute(
            "UPDATE sdk_users SET install_channel = ?, user_classify = ? WHERE user_id = ?",
            {*channel, req.Query("userClassify").value_or(""), *userId});
        ServicesReply::Text(res, "1");
    });

    // ---- Notification data ----
    // Claims the item for the user once; nothing (empty) for an unknown or claimed item.
    auto claim = [&store, &clock](const std::string& userId,
                                  const std::string& id) -> std::optional<json> {
        std::optional<json> claimed;
        store.Transaction([&] {
            auto rows = store.Query("SELECT data FROM sdk_notifications WHERE id = ?", {id});
            if (!rows || rows->empty()) return true;
            auto done = store.Query(
                "SELECT 1 FROM sdk_claims WHERE notification_id = ? AND user_id = ?", {id, userId});
            if (!done || !done->empty()) return true;
            if (!store.Execute("INSERT INTO sdk_claims (notification_id, user_id, claimed_at) "
                               "VALUES (?, ?, ?)",
                               {id, userId, Ticks(clock.Now())}))
                return false;
            json data = json::parse((*rows)[0].Text("data"), nullptr, false);
            claimed = data.is_object() ? data : json{{"id", id}};
            return true;
        });
        return claimed;
    };

    server.Get("/api/user/notification/claim/{id}",
               [this, claim](const ServicesRequest& req, httplib::Response& res) {
                   auto userId = Authenticate(req, res);
                   if (!userId) return;
                   auto item = claim(*userId, req.PathParam("id"));
                   if (item)
                       ServicesReply::Json(res, *item);
                   else
                       ServicesReply::Text(res, "");
               });

    server.Post("/api/user/notification/claims",
                [this, claim](const ServicesRequest& req, httplib::Response& res) {
                    auto userId = Authenticate(req, res);
                    if (!userId) return;
                    auto body = req.JsonBody();
                    if (!body || !body->is_array()) {
                        ServicesReply::Error(res, 400, "the ids must be a JSON array of texts");
                        return;
                    }
                    json items = json::array();
                    for (const auto& id : *body) {
                        if (!id.is_string()) {
                            ServicesReply::Error(res, 400, "the ids must be texts");
                            return;
                        }
                        if (auto item = claim(*userId, id.get<std::string>()))
                            items.push_back(*item);
                    }
                    ServicesReply::Json(res, items);
                });

    // ---- App ----
    server.Post("/api/app/getUpdate", [&store](const ServicesRequest& req, httplib::Response& res) {
        auto body = req.JsonBody();
        if (!body || !body->is_object() || !body->contains("appId") ||
            !(*body)["appId"].is_string()) {
            ServicesReply::Error(res, 400, "the update question needs an appId text");
            return;
        }
        if (body->contains("version") && !(*body)["version"].is_string()) {
            ServicesReply::Error(res, 400, "version must be a text");
            return;
        }
        json settings = AppSettings(store, (*body)["appId"].get<std::string>());
        json update = settings.contains("update") ? settings["update"] : json();
        std::string current = Member<std::string>(*body, "version", "");
        std::string latest = Member<std::string>(update, "version", "");
        if (!update.is_object() || CompareVersions(latest, current) <= 0) {
            ServicesReply::Text(res, "");
            return;
        }
        ServicesReply::Json(res, {{"forceUpdate", Member<int32_t>(update, "forceUpdate", 0)},
                                  {"version", latest},
                                  {"message", Member<std::string>(update, "message", "")},
                                  {"link", Member<std::string>(update, "link", "")}});
    });

    server.Post("/api/app/setSDKVersion", [&store, &clock](const ServicesRequest& req,
                                                           httplib::Response& res) {
        auto body = req.JsonBody();
        if (!body || !body->is_object()) {
            ServicesReply::Error(res, 400, "the versions must be a JSON object");
            return;
        }
        store.Execute(
            "INSERT INTO sdk_reports (kind, package_name, received_at, body) VALUES (?, ?, ?, ?)",
            {std::string("sdk_version"), req.Header("PackageName").value_or(""), Ticks(clock.Now()),
             body->dump()});
        ServicesReply::Text(res, "1");
    });

    server.Post("/api/tester/check/appinfo",
                [this, &store, &clock](const ServicesRequest& req, httplib::Response& res) {
                    auto userId = Authenticate(req, res);
                    if (!userId) return;
                    auto body = req.JsonBody();
                    if (!body || !body->is_object()) {
                        ServicesReply::Error(res, 400, "the app info must be a JSON object");
                        return;
                    }
                    store.Execute(
                        "INSERT INTO sdk_reports (kind, user_id, package_name, received_at, body) "
                        "VALUES (?, ?, ?, ?, ?)",
                        {std::string("app_info"), *userId, req.Header("PackageName").value_or(""),
                         Ticks(clock.Now()), body->dump()});
                    ServicesReply::Text(res, "1");
                });

    // ---- IP geolocation ----
    server.Get("/json", [](const ServicesRequest& req, httplib::Response& res) {
        ServicesReply::Json(res, {{"country", kCountry}, {"query", req.Http().remote_addr}});
    });

    // ---- Admin: the stand-in's own settings ----
    // PUT /__admin/sdk/apps/{appId} {"config": {...}, "login": {...}, "update": {...},
    // "testers": ["deviceId"]}: replaces what the services answer for that app.
    server.Put("/__admin/sdk/apps/{appId}",
               [&store](const ServicesRequest& req, httplib::Response& res) {
                   auto body = req.JsonBody();
                   if (!body) {
                       ServicesReply::Error(res, 400, "the app settings must be a JSON object");
                       return;
                   }
                   std::string problem = AppSettingsProblem(*body);
                   if (!problem.empty()) {
                       ServicesReply::Error(res, 400, problem);
                       return;
                   }
                   store.PutDocument("sdk_apps", req.PathParam("appId"), *body);
                   ServicesReply::Json(res, *body);
               });
    // POST /__admin/sdk/notifications {"id": "...", "data": {...}}: an item users can claim.
    server.Post(
        "/__admin/sdk/notifications", [&store](const ServicesRequest& req, httplib::Response& res) {
            auto body = req.JsonBody();
            if (!body || !body->is_object() || !(*body)["id"].is_string() ||
                (*body)["id"].get<std::string>().empty()) {
                ServicesReply::Error(res, 400, "a notification needs a text id");
                return;
            }
            json data = body->value("data", json::object());
            if (!data.is_object()) data = json::object();
            data["id"] = (*body)["id"];
            store.Execute("INSERT OR REPLACE INTO sdk_notifications (id, data) VALUES (?, ?)",
                          {(*body)["id"].get<std::string>(), data.dump()});
            ServicesReply::Json(res, data);
        });
    // GET /__admin/sdk/users: every user with its properties and last login record.
    server.Get("/__admin/sdk/users", [&store](const ServicesRequest&, httplib::Response& res) {
        json users = json::array();
        auto rows = store.Query(
            "SELECT user_id, app_id, device_id, properties, install_channel, user_classify, "
            "country, last_login FROM sdk_users ORDER BY created_at, user_id");
        if (rows) {
            for (const auto& row : *rows) {
                users.push_back(
                    {{"userId", row.Text("user_id")},
                     {"appId", row.Text("app_id")},
                     {"deviceId", row.Text("device_id")},
                     {"properties", json::parse(row.Text("properties", "{}"), nullptr, false)},
                     {"installChannel", row.Text("install_channel")},
                     {"userClassify", row.Text("user_classify")},
                     {"country", row.Text("country")},
                     {"lastLogin", json::parse(row.Text("last_login", "{}"), nullptr, false)}});
            }
        }
        ServicesReply::Json(res, users);
    });
    // GET /__admin/sdk/reports: the SDK-version and tester reports received.
    server.Get("/__admin/sdk/reports", [&store](const ServicesRequest&, httplib::Response& res) {
        json reports = json::array();
        auto rows =
            store.Query("SELECT kind, user_id, package_name, body FROM sdk_reports ORDER BY id");
        if (rows) {
            for (const auto& row : *rows)
                reports.push_back({{"kind", row.Text("kind")},
                                   {"userId", row.Text("user_id")},
                                   {"packageName", row.Text("package_name")},
                                   {"body", json::parse(row.Text("body"), nullptr, false)}});
        }
        ServicesReply::Json(res, reports);
    });
    return true;
}
