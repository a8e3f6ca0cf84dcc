// The cloud backend on SQLite. Every secret it hands out (provider tokens, ID and refresh
// tokens) is kept only as its SHA-256; callers are checked on every call that writes or reads
// a user's data.
#include "services/cloud/CloudBackendModule.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "services/SeedFile.h"
#include "services/ServicesServer.h"
#include "services/cloud/CloudTokens.h"

namespace {

// A throttle of more than a year is a mistake, and the deadline is worked out in the clock's
// own units, which a number of seconds near the 64-bit limit would overflow.
constexpr int64_t kMaxFetchIntervalSeconds = 365LL * 24 * 60 * 60;

bool FetchIntervalWithinBounds(const nlohmann::json& interval) {
    return interval.is_number_integer() && interval.get<int64_t>() >= 0 &&
           interval.get<int64_t>() <= kMaxFetchIntervalSeconds;
}

std::string FetchIntervalBounds() {
    return "minimumFetchIntervalSeconds must be a whole number of 0 to " +
           std::to_string(kMaxFetchIntervalSeconds) + " (a year)";
}

using nlohmann::json;

const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS cloud_idp_tokens (
  token_hash TEXT PRIMARY KEY,
  provider TEXT NOT NULL,
  identity TEXT NOT NULL,
  nonce TEXT NOT NULL DEFAULT '',
  audience TEXT NOT NULL DEFAULT '',
  expires_at INTEGER NOT NULL,
  used INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS cloud_users (
  uid TEXT PRIMARY KEY,
  provider TEXT NOT NULL,
  identity TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  display_name TEXT NOT NULL DEFAULT '',
  UNIQUE (provider, identity)
);
CREATE TABLE IF NOT EXISTS cloud_sessions (
  token_hash TEXT PRIMARY KEY,
  uid TEXT NOT NULL,
  kind TEXT NOT NULL,
  expires_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS cloud_objects (
  bucket TEXT NOT NULL,
  name TEXT NOT NULL,
  data BLOB NOT NULL,
  generation INTEGER NOT NULL,
  updated TEXT NOT NULL,
  PRIMARY KEY (bucket, name)
);
CREATE TABLE IF NOT EXISTS cloud_db (
  node TEXT NOT NULL,
  key TEXT NOT NULL,
  value TEXT NOT NULL,
  seq INTEGER NOT NULL,
  PRIMARY KEY (node, key)
);
CREATE TABLE IF NOT EXISTS cloud_db_changes (
  seq INTEGER PRIMARY KEY AUTOINCREMENT,
  node TEXT NOT NULL,
  key TEXT NOT NULL,
  value TEXT
);
CREATE TABLE IF NOT EXISTS cloud_analytics (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  instance TEXT NOT NULL,
  name TEXT NOT NULL,
  params TEXT NOT NULL,
  received_at TEXT NOT NULL
);
)sql";

constexpr const char* kRemoteConfigCollection = "cloud_remote_config";
constexpr size_t kMaxAnalyticsRows = 20000;
constexpr size_t kMaxChangesPerAnswer = 500;
constexpr size_t kMaxEventsPerPost = 500;

bool IsProvider(const std::string& provider) {
    return provider == "google" || provider == "facebook" || provider == "apple";
}

// Object names: letters, digits and "._-/", no "..", no empty segment at the ends.
bool IsObjectName(const std::string& name) {
    if (name.empty() || name.size() > 1024 || name.find("..") != std::string::npos) return false;
    if (name.front() == '/' || name.back() == '/') return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '_' || c == '-' || c == '/';
    });
}

// Bucket, database node and child names: letters, digits and "._-".
bool IsPlainName(const std::string& name) {
    if (name.empty() || name.size() > 256 || name == "." || name == "..") return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '_' || c == '-';
    });
}

// Remote values are texts; the seed and the admin may give JSON records or booleans as they
// are, and they are served as their JSON text.
json AsTexts(const json& values) {
    json texts = json::object();
    for (const auto& [key, value] : values.items())
        texts[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return texts;
}

// The order of the database: null, false, true, numbers, texts, then records.
int Rank(const json& v) {
    if (v.is_null()) return 0;
    if (v.is_boolean()) return v.get<bool>() ? 2 : 1;
    if (v.is_number()) return 3;
    if (v.is_string()) return 4;
    return 5;
}
int Compare(const json& a, const json& b) {
    int ra = Rank(a), rb = Rank(b);
    if (ra != rb) return ra < rb ? -1 : 1;
    if (ra == 3) {
        double x = a.get<double>(), y = b.get<double>();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (ra == 4) return a.get<std::string>().compare(b.get<std::string>());
    return 0;
}

json OrderValue(const json& value, const std::string& orderBy) {
    if (orderBy.empty()) return json();
    if (!value.is_object() || !value.contains(orderBy)) return json();
    return value[orderBy];
}

std::optional<int64_t> ParseCount(const std::string& text, int64_t max) {
    if (text.empty() || text.size() > 10) return std::nullopt;
    int64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n > max) return std::nullopt;
    return n;
}

std::string Describe(const std::string& bucket, const std::string& name) {
    return "gs://" + bucket + "/" + name;
}

}  // namespace

int64_t CloudBackendModule::NowSeconds() const {
    return std::chrono::duration_cast<std::chrono::seconds>(
               server_->Clock().Now().time_since_epoch())
        .count();
}

void CloudBackendModule::Stopping() {
    {
        std::lock_guard lock(changesMutex_);
        stopping_ = true;
    }
    changesCv_.notify_all();
}

bool CloudBackendModule::ReadAuthAndChatSeed(const json& cloud, const std::string& seedPath,
                                             std::string* error) {
    json auth = cloud.value("auth", json::object());
    json ids = auth.is_object() ? auth.value("webClientIds", json::array()) : json();
    if (!ids.is_array()) {
        if (error) *error = "the seed's cloud.auth.webClientIds must be a list of texts";
        return false;
    }
    for (const auto& id : ids)
        if (id.is_string() && !id.get<std::string>().empty())
            webClientIds_.insert(id.get<std::string>());
    json chat = cloud.value("chat", json::object());
    if (!chat.is_object()) return true;
    // The lists are the game's own content files, named relative to the seed.
    auto readList = [&](const char* member, const char* field,
                        std::vector<std::string>& out) -> bool {
        if (!chat.contains(member)) return true;
        if (!chat[member].is_string()) {
            if (error) *error = std::string("the seed's cloud.chat.") + member + " must be a path";
            return false;
        }
        std::filesystem::path file =
            std::filesystem::path(seedPath).parent_path() / chat[member].get<std::string>();
        std::ifstream in(file);
        json list = json::parse(in, nullptr, false);
        if (list.is_discarded() || !list.is_object() || !list.value(field, json()).is_array()) {
            if (error) *error = "cannot read " + file.string();
            return false;
        }
        for (const auto& entry : list[field]) {
            if (entry.is_string()) out.push_back(entry.get<std::string>());
            if (entry.is_object() && entry.value("id", json()).is_string())
                out.push_back(entry["id"].get<std::string>());
        }
        return true;
    };
    std::vector<std::string> words, stickers;
    if (!readList("bannedWordsFile", "words", words) ||
        !readList("stickersFile", "stickers", stickers))
        return false;
    chatRules_.SetBannedWords(words);
    chatRules_.SetStickerIds(stickers);
    return true;
}

bool CloudBackendModule::Register(ServicesServer& server, std::string* error) {
    server_ = &server;
    if (!server.Store().Script(kSchema, error)) return false;
    // Stores made before these columns existed get them; a column already there refuses.
    server.Store().Script(
        "ALTER TABLE cloud_idp_tokens ADD COLUMN audience TEXT NOT NULL DEFAULT ''");
    server.Store().Script(
        "ALTER TABLE cloud_users ADD COLUMN display_name TEXT NOT NULL DEFAULT ''");
    {
        std::lock_guard lock(changesMutex_);
        stopping_ = false;
        auto rows =
            server.Store().Query("SELECT COALESCE(MAX(seq), 0) AS seq FROM cloud_db_changes");
        latestSeq_ = rows && !rows->empty() ? (*rows)[0].Int("seq") : 0;
    }
    if (const auto& path = server.Settings().seedPath) {
        auto section = SeedFile::Section(server.Settings(), "cloud", error);
        if (!section) return false;
        const json& cloud = *section;
        json remote = cloud.value("remoteConfig", json::object());
        if (!remote.is_object() || !remote.value("values", json::object()).is_object()) {
            if (error) *error = "the seed's cloud.remoteConfig.values must be a JSON object";
            return false;
        }
        seedValues_ = AsTexts(remote.value("values", json::object()));
        auto interval = remote.value("minimumFetchIntervalSeconds", json(0));
        seedMinimumFetchInterval_ = interval.is_number_integer() ? interval.get<int64_t>() : 0;
        if (!FetchIntervalWithinBounds(interval)) {
            if (error) *error = "the seed's cloud.remoteConfig." + FetchIntervalBounds();
            return false;
        }
        if (!ReadAuthAndChatSeed(cloud, *path, error)) return false;
    }
    RegisterRemoteConfig(server);
    RegisterAuth(server);
    RegisterStorage(server);
    RegisterDatabase(server);
    RegisterAnalytics(server);
    return true;
}

// ---- Remote configuration ----

json CloudBackendModule::RemoteValues() {
    json values = seedValues_;
    if (auto admin = server_->Store().GetDocument(kRemoteConfigCollection, "admin"))
        if (admin->is_object() && (*admin)["values"].is_object())
            for (const auto& [key, value] : (*admin)["values"].items()) values[key] = value;
    return values;
}

void CloudBackendModule::RegisterRemoteConfig(ServicesServer& server) {
    server.Get(
        "/cloud/v1/remote-config", [this](const ServicesRequest& req, httplib::Response& res) {
            std::string instance = req.Query("instance").value_or("");
            if (instance.empty() || instance.size() > 256) {
                ServicesReply::Error(res, 400, "instance is required");
                return;
            }
            auto admin = server_->Store().GetDocument(kRemoteConfigCollection, "admin");
            int64_t interval = seedMinimumFetchInterval_;
            int64_t version = 1;
            if (admin && admin->is_object()) {
                interval = admin->value("minimumFetchIntervalSeconds", interval);
                version = admin->value("version", version);
            }
            // A database file written before the bound was checked may hold more.
            interval = std::clamp<int64_t>(interval, 0, kMaxFetchIntervalSeconds);
            auto now = server_->Clock().Now();
            {
                std::lock_guard lock(throttleMutex_);
                auto last = lastFetch_.find(instance);
                if (interval > 0 && last != lastFetch_.end() &&
                    now < last->second + std::chrono::seconds(interval)) {
                    ServicesReply::Json(
                        res,
                        {{"throttledUntil",
                          ServicesClock::FormatIso(last->second + std::chrono::seconds(interval))}},
                        429);
                    return;
                }
                lastFetch_[instance] = now;
            }
            ServicesReply::Json(res, {{"values", RemoteValues()}, {"version", version}});
        });

    // PUT /__admin/cloud/remote-config {"values": {...}, "minimumFetchIntervalSeconds": n}:
    // values over the seed's; a later PUT replaces the earlier one.
    server.Put(
        "/__admin/cloud/remote-config", [this](const ServicesRequest& req, httplib::Response& res) {
            auto body = req.JsonBody();
            if (!body || !body->is_object() || !body->value("values", json::object()).is_object()) {
                ServicesReply::Error(res, 400, "the remote configuration needs a values object");
                return;
            }
            auto interval = body->value("minimumFetchIntervalSeconds", json(0));
            if (!FetchIntervalWithinBounds(interval)) {
                ServicesReply::Error(res, 400, FetchIntervalBounds());
                return;
            }
            auto previous = server_->Store().GetDocument(kRemoteConfigCollection, "admin");
            int64_t version = previous && previous->is_object() ? previous->value("version", 1) : 1;
            json stored = {{"values", AsTexts(body->value("values", json::object()))},
                           {"minimumFetchIntervalSeconds", interval},
                           {"version", version + 1}};
            server_->Store().PutDocument(kRemoteConfigCollection, "admin", stored);
            {
                // New settings start a new throttling window for everyone.
                std::lock_guard lock(throttleMutex_);
                lastFetch_.clear();
            }
            ServicesReply::Json(res, {{"values", RemoteValues()}, {"version", version + 1}});
        });
    server.Get("/__admin/cloud/remote-config",
               [this](const ServicesRequest&, httplib::Response& res) {
                   ServicesReply::Json(res, {{"values", RemoteValues()}});
               });
}

// ---- Authentication ----

std::optional<json> CloudBackendModule::IssueSession(const std::string& uid,
                                                     const std::string& refreshToken) {
    std::string idToken = CloudTokens::RandomHex(32);
    std::string refresh = refreshToken.empty() ? CloudTokens::RandomHex(32) : refreshToken;
    ServicesStore& store = server_->Store();
    int64_t now = NowSeconds();
    bool ok = store.Execute(
        "INSERT INTO cloud_sessions (token_hash, uid, kind, expires_at) VALUES (?, ?, 'id', ?)",
        {CloudTokens::Sha256Hex(idToken), uid, now + kIdTokenSeconds});
    if (ok && refreshToken.empty())
        ok = store.Execute(
            "INSERT INTO cloud_sessions (token_hash, uid, kind, expires_at) "
            "VALUES (?, ?, 'refresh', ?)",
            {CloudTokens::Sha256Hex(refresh), uid, INT64_MAX});
    // Expired ID tokens are of no use to anyone.
    store.Execute("DELETE FROM cloud_sessions WHERE kind = 'id' AND expires_at <= ?", {now});
    if (!ok) return std::nullopt;
    return json{{"uid", uid},
                {"idToken", idToken},
                {"refreshToken", refresh},
                {"expiresIn", kIdTokenSeconds}};
}

std::optional<std::string> CloudBackendModule::Authenticate(const ServicesRequest& req,
                                                            httplib::Response& res) {
    auto token = req.BearerToken();
    if (token && !token->empty()) {
        auto rows = server_->Store().Query(
            "SELECT uid FROM cloud_sessions WHERE token_hash = ? AND kind = 'id' AND "
            "expires_at > ?",
            {CloudTokens::Sha256Hex(*token), NowSeconds()});
        if (rows && !rows->empty()) return (*rows)[0].Text("uid");
    }
    ServicesReply::Error(res, 401, "a valid ID token is required");
    return std::nullopt;
}

void CloudBackendModule::RegisterAuth(ServicesServer& server) {
    // The identity providers' stand-in: a single-use token for an identity, valid 10 minutes.
    // Apple's carries the nonce the app sent (the SHA-256 of its raw nonce).
    server.Post("/cloud/v1/idp/{provider}/token", [this](const ServicesRequest& req,
                                                         httplib::Response& res) {
        std::string provider = req.PathParam("provider");
        if (!IsProvider(provider)) {
            ServicesReply::Error(res, 404, "unknown identity provider");
            return;
        }
        auto body = req.JsonBody();
        if (!body || !body->is_object() || !(*body)["identity"].is_string() ||
            (*body)["identity"].get<std::string>().empty() ||
            (*body)["identity"].get<std::string>().size() > 256) {
            ServicesReply::Error(res, 400, "an identity text is required");
            return;
        }
        auto nonce = body->value("nonce", json(""));
        if (!nonce.is_string() || nonce.get<std::string>().size() > 256) {
            ServicesReply::Error(res, 400, "the nonce must be a text");
            return;
        }
        if (provider == "apple" && nonce.get<std::string>().empty()) {
            ServicesReply::Error(res, 400, "Apple needs the hashed nonce");
            return;
        }
        // The app's client id the token is issued for; the sign-in checks it.
        auto audience = body->value("audience", json(""));
        if (!audience.is_string() || audience.get<std::string>().size() > 256) {
            ServicesReply::Error(res, 400, "the audience must be a text");
            return;
        }
        std::string token = CloudTokens::RandomHex(32);
        server_->Store().Execute(
            "INSERT INTO cloud_idp_tokens (token_hash, provider, identity, nonce, audience, "
            "expires_at) VALUES (?, ?, ?, ?, ?, ?)",
            {CloudTokens::Sha256Hex(token), provider, (*body)["identity"].get<std::string>(),
             nonce.get<std::string>(), audience.get<std::string>(),
             NowSeconds() + kProviderTokenSeconds});
        ServicesReply::Json(res, {{"token", token}, {"expiresIn", kProviderTokenSeconds}});
    });

    server.Post("/cloud/v1/auth/idp", [this](const ServicesRequest& req, httplib::Response& res) {
        auto body = req.JsonBody();
        if (!body || !body->is_object() || !(*body)["provider"].is_string() ||
            !(*body)["token"].is_string()) {
            ServicesReply::Error(res, 400, "provider and token texts are required");
            return;
        }
        std::string provider = (*body)["provider"].get<std::string>();
        if (!IsProvider(provider)) {
            ServicesReply::Error(res, 400, "unknown identity provider");
            return;
        }
        auto rawNonce = body->value("rawNonce", json(""));
        if (!rawNonce.is_string()) {
            ServicesReply::Error(res, 400, "rawNonce must be a text");
            return;
        }
        ServicesStore& store = server_->Store();
        std::string tokenHash = CloudTokens::Sha256Hex((*body)["token"].get<std::string>());
        std::string uid, why;
        int status = 200;
        bool ok = store.Transaction([&] {
            auto rows = store.Query(
                "SELECT identity, nonce, audience, expires_at, used FROM cloud_idp_tokens WHERE "
                "token_hash = ? AND provider = ?",
                {tokenHash, provider});
            if (!rows) return false;
            if (rows->empty() || (*rows)[0].Int("used") != 0 ||
                (*rows)[0].Int("expires_at") <= NowSeconds()) {
                status = 401;
                why = "the provider token is not valid";
                return true;
            }
            // Used once, whatever follows: a token seen twice is a replay.
            if (!store.Execute("UPDATE cloud_idp_tokens SET used = 1 WHERE token_hash = ?",
                               {tokenHash}))
                return false;
            if (provider == "apple" &&
                !CloudTokens::SameSecret(CloudTokens::Sha256Hex(rawNonce.get<std::string>()),
                                         (*rows)[0].Text("nonce"))) {
                status = 401;
                why = "the nonce does not match";
                return true;
            }
            if (!webClientIds_.empty() && webClientIds_.count((*rows)[0].Text("audience")) == 0) {
                status = 401;
                why = "the provider token was issued for another app";
                return true;
            }
            std::string identity = (*rows)[0].Text("identity");
            auto users =
                store.Query("SELECT uid FROM cloud_users WHERE provider = ? AND identity = ?",
                            {provider, identity});
            if (!users) return false;
            if (!users->empty()) {
                uid = (*users)[0].Text("uid");
                return true;
            }
            uid = CloudTokens::RandomHex(14);
            return store.Execute(
                "INSERT INTO cloud_users (uid, provider, identity, created_at) VALUES (?, ?, ?, ?)",
                {uid, provider, identity, NowSeconds()});
        });
        if (!ok) {
            ServicesReply::Error(res, 500, "the sign-in could not be stored");
            return;
        }
        if (status != 200) {
            ServicesReply::Error(res, status, why);
            return;
        }
        auto session = IssueSession(uid, "");
        if (!session) {
            ServicesReply::Error(res, 500, "the session could not be stored");
            return;
        }
        ServicesReply::Json(res, *session);
    });

    server.Post("/cloud/v1/auth/refresh",
                [this](const ServicesRequest& req, httplib::Response& res) {
                    auto body = req.JsonBody();
                    if (!body || !body->is_object() || !(*body)["refreshToken"].is_string()) {
                        ServicesReply::Error(res, 400, "a refreshToken text is required");
                        return;
                    }
                    std::string refresh = (*body)["refreshToken"].get<std::string>();
                    auto rows = server_->Store().Query(
                        "SELECT uid FROM cloud_sessions WHERE token_hash = ? AND kind = 'refresh'",
                        {CloudTokens::Sha256Hex(refresh)});
                    if (!rows || rows->empty()) {
                        ServicesReply::Error(res, 401, "the refresh token is not valid");
                        return;
                    }
                    auto session = IssueSession((*rows)[0].Text("uid"), refresh);
                    if (!session) {
                        ServicesReply::Error(res, 500, "the session could not be stored");
                        return;
                    }
                    ServicesReply::Json(res, *session);
                });

    // The player's public name, shown beside their chat messages; set after each sign-in.
    server.Put(
        "/cloud/v1/auth/profile", [this](const ServicesRequest& req, httplib::Response& res) {
            auto uid = Authenticate(req, res);
            if (!uid) return;
            auto body = req.JsonBody();
            if (!body || !body->is_object() || !(*body)["displayName"].is_string()) {
                ServicesReply::Error(res, 400, "a displayName text is required");
                return;
            }
            std::string why;
            auto name = chatRules_.DisplayName((*body)["displayName"].get<std::string>(), &why);
            if (!name) {
                ServicesReply::Error(res, 400, why);
                return;
            }
            if (!server_->Store().Execute("UPDATE cloud_users SET display_name = ? WHERE uid = ?",
                                          {*name, *uid})) {
                ServicesReply::Error(res, 500, "the profile could not be stored");
                return;
            }
            ServicesReply::Json(res, {{"uid", *uid}, {"displayName", *name}});
        });
}

// ---- File storage ----

void CloudBackendModule::RegisterStorage(ServicesServer& server) {
    // Checks the names and the caller; answers and returns nothing when the call may not go on.
    auto admit = [this](const ServicesRequest& req, httplib::Response& res, std::string& bucket,
                        std::string& name) -> bool {
        bucket = req.PathParam("bucket");
        name = req.PathParam("name");
        if (!IsPlainName(bucket) || !IsObjectName(name)) {
            ServicesReply::Error(res, 400,
                                 "names may hold letters, digits and \"._-/\", and no \"..\"");
            return false;
        }
        auto uid = Authenticate(req, res);
        if (!uid) return false;
        // A user reaches only the own save file.
        if (name != "user_data/" + *uid + ".json") {
            ServicesReply::Error(res, 403, "this file belongs to someone else");
            return false;
        }
        return true;
    };
    auto metadata = [](const std::string& bucket, const std::string& name, const StoreRow& row) {
        return json{{"bucket", bucket},
                    {"name", name},
                    {"size", static_cast<int64_t>(row.Text("data").size())},
                    {"generation", row.Int("generation")},
                    {"updated", row.Text("updated")}};
    };
    auto notFound = [](httplib::Response& res, const std::string& bucket, const std::string& name) {
        ServicesReply::Json(
            res, {{"code", kObjectNotFound}, {"Message", "no object " + Describe(bucket, name)}},
            404);
    };
    auto read = [this](const std::string& bucket, const std::string& name) {
        return server_->Store().Query(
            "SELECT data, generation, updated FROM cloud_objects WHERE bucket = ? AND name = ?",
            {bucket, name});
    };

    server.Get("/cloud/v1/storage/{bucket}/o/{name}",
               [=](const ServicesRequest& req, httplib::Response& res) {
                   std::string bucket, name;
                   if (!admit(req, res, bucket, name)) return;
                   auto rows = read(bucket, name);
                   if (!rows || rows->empty()) return notFound(res, bucket, name);
                   res.set_header("X-Generation", std::to_string((*rows)[0].Int("generation")));
                   ServicesReply::Bytes(res, (*rows)[0].Text("data"), "application/octet-stream");
               });
    server.Get("/cloud/v1/storage/{bucket}/meta/{name}",
               [=](const ServicesRequest& req, httplib::Response& res) {
                   std::string bucket, name;
                   if (!admit(req, res, bucket, name)) return;
                   auto rows = read(bucket, name);
                   if (!rows || rows->empty()) return notFound(res, bucket, name);
                   res.set_header("X-Generation", std::to_string((*rows)[0].Int("generation")));
                   ServicesReply::Json(res, metadata(bucket, name, (*rows)[0]));
               });
    server.Put(
        "/cloud/v1/storage/{bucket}/o/{name}",
        [=, this](const ServicesRequest& req, httplib::Response& res) {
            std::string bucket, name;
            if (!admit(req, res, bucket, name)) return;
            std::optional<int64_t> expected;
            if (auto match = req.Header("If-Generation-Match")) {
                expected = ParseCount(*match, INT64_MAX / 2);
                if (!expected) {
                    ServicesReply::Error(res, 400, "If-Generation-Match must be a whole number");
                    return;
                }
            }
            ServicesStore& store = server_->Store();
            std::optional<json> answer;
            bool mismatch = false;
            bool ok = store.Transaction([&] {
                auto rows = read(bucket, name);
                if (!rows) return false;
                int64_t current = rows->empty() ? 0 : (*rows)[0].Int("generation");
                // 0 asks that the file does not exist yet: the compare-and-set of a first save.
                if (expected && *expected != current) {
                    mismatch = true;
                    return true;
                }
                std::string updated = ServicesClock::FormatIso(server_->Clock().Now());
                if (!store.Execute("INSERT OR REPLACE INTO cloud_objects (bucket, name, data, "
                                   "generation, updated) VALUES (?, ?, ?, ?, ?)",
                                   {bucket, name, StoreBlob{req.Body()}, current + 1, updated}))
                    return false;
                answer = json{{"bucket", bucket},
                              {"name", name},
                              {"size", static_cast<int64_t>(req.Body().size())},
                              {"generation", current + 1},
                              {"updated", updated}};
                return true;
            });
            if (!ok) {
                ServicesReply::Error(res, 500, "the file could not be stored");
                return;
            }
            if (mismatch) {
                ServicesReply::Error(res, 412, "the file's generation has changed");
                return;
            }
            res.set_header("X-Generation", std::to_string((*answer)["generation"].get<int64_t>()));
            ServicesReply::Json(res, *answer);
        },
        ServicesBodyLimit{kMaxObjectBytes, "a file may hold at most 4 MiB"});
    server.Delete("/cloud/v1/storage/{bucket}/o/{name}", [=, this](const ServicesRequest& req,
                                                                   httplib::Response& res) {
        std::string bucket, name;
        if (!admit(req, res, bucket, name)) return;
        ServicesStore& store = server_->Store();
        store.Execute("DELETE FROM cloud_objects WHERE bucket = ? AND name = ?", {bucket, name});
        if (store.Changes() == 0) return notFound(res, bucket, name);
        ServicesReply::Json(res, {{"deleted", true}});
    });
}

// ---- Realtime database ----

std::optional<int64_t> CloudBackendModule::RecordChange(const std::string& node,
                                                        const std::string& key,
                                                        const std::optional<json>& value) {
    ServicesStore& store = server_->Store();
    std::optional<int64_t> seq;
    bool ok = store.Transaction([&] {
        if (!store.Execute("INSERT INTO cloud_db_changes (node, key, value) VALUES (?, ?, ?)",
                           {node, key, value ? StoreValue{value->dump()} : StoreValue{nullptr}}))
            return false;
        seq = store.LastInsertId();
        if (value)
            return store.Execute(
                "INSERT OR REPLACE INTO cloud_db (node, key, value, seq) VALUES (?, ?, ?, ?)",
                {node, key, value->dump(), *seq});
        return store.Execute("DELETE FROM cloud_db WHERE node = ? AND key = ?", {node, key});
    });
    if (!ok) return std::nullopt;
    {
        std::lock_guard lock(changesMutex_);
        latestSeq_ = std::max(latestSeq_, *seq);
    }
    changesCv_.notify_all();
    return seq;
}

void CloudBackendModule::RegisterDatabase(ServicesServer& server) {
    // GET /cloud/v1/db/{node}?orderBy=&limitToLast=&startAt=: the children in ascending order
    // of the child named by orderBy (of their keys without it), from startAt (a JSON value,
    // inclusive), the last limitToLast of them, with the current sequence number.
    server.Get("/cloud/v1/db/{node}", [this](const ServicesRequest& req, httplib::Response& res) {
        std::string node = req.PathParam("node");
        if (!IsPlainName(node)) {
            ServicesReply::Error(res, 400, "node names may hold letters, digits and \"._-\"");
            return;
        }
        std::string orderBy = req.Query("orderBy").value_or("");
        if (!orderBy.empty() && !IsPlainName(orderBy)) {
            ServicesReply::Error(res, 400, "orderBy names a child");
            return;
        }
        std::optional<int64_t> limit;
        if (auto text = req.Query("limitToLast")) {
            limit = ParseCount(*text, 10000);
            if (!limit || *limit == 0) {
                ServicesReply::Error(res, 400, "limitToLast must be a number from 1 to 10000");
                return;
            }
        }
        std::optional<json> startAt;
        if (auto text = req.Query("startAt")) {
            json parsed = json::parse(*text, nullptr, false);
            startAt = parsed.is_discarded() || parsed.is_structured() ? json(*text) : parsed;
        }
        int64_t seq = 0;
        {
            std::lock_guard lock(changesMutex_);
            seq = latestSeq_;
        }
        auto rows = server_->Store().Query(
            "SELECT key, value FROM cloud_db WHERE node = ? AND seq <= ?", {node, seq});
        struct Child {
            std::string key;
            json value;
            json order;
        };
        std::vector<Child> children;
        if (rows)
            for (const auto& row : *rows) {
                json value = json::parse(row.Text("value"), nullptr, false);
                json order = orderBy.empty() ? json(row.Text("key")) : OrderValue(value, orderBy);
                children.push_back({row.Text("key"), value, order});
            }
        std::sort(children.begin(), children.end(), [](const Child& a, const Child& b) {
            int c = Compare(a.order, b.order);
            return c != 0 ? c < 0 : a.key < b.key;
        });
        if (startAt)
            children.erase(
                std::remove_if(children.begin(), children.end(),
                               [&](const Child& c) { return Compare(c.order, *startAt) < 0; }),
                children.end());
        if (limit && children.size() > static_cast<size_t>(*limit))
            children.erase(children.begin(), children.end() - *limit);
        json list = json::array();
        for (const auto& c : children) list.push_back({{"key", c.key}, {"value", c.value}});
        ServicesReply::Json(res, {{"children", list}, {"seq", seq}});
    });

    // GET /cloud/v1/db/{node}/changes?after=<seq>&waitMs=<ms>: the writes to the node after
    // the cursor, in order; when there are none yet, waits for one (or for the wait to end).
    server.Get(
        "/cloud/v1/db/{node}/changes", [this](const ServicesRequest& req, httplib::Response& res) {
            std::string node = req.PathParam("node");
            if (!IsPlainName(node)) {
                ServicesReply::Error(res, 400, "node names may hold letters, digits and \"._-\"");
                return;
            }
            auto after = ParseCount(req.Query("after").value_or("0"), INT64_MAX / 2);
            auto waitMs = ParseCount(req.Query("waitMs").value_or("0"), kMaxWaitMs);
            if (!after || !waitMs) {
                ServicesReply::Error(res, 400, "after and waitMs must be whole numbers");
                return;
            }
            auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(*waitMs);
            json changes = json::array();
            int64_t cursor = *after;
            while (true) {
                int64_t latest = 0;
                {
                    std::unique_lock lock(changesMutex_);
                    changesCv_.wait_until(lock, deadline,
                                          [&] { return stopping_ || latestSeq_ > cursor; });
                    latest = latestSeq_;
                    if (latest <= cursor) break;
                }
                auto rows = server_->Store().Query(
                    "SELECT seq, key, value FROM cloud_db_changes WHERE node = ? AND seq > ? AND "
                    "seq <= ? ORDER BY seq LIMIT ?",
                    {node, cursor, latest, static_cast<int64_t>(kMaxChangesPerAnswer)});
                if (rows)
                    for (const auto& row : *rows) {
                        const StoreValue* value = row.Get("value");
                        bool removed = !value || std::holds_alternative<std::nullptr_t>(*value);
                        changes.push_back(
                            {{"seq", row.Int("seq")},
                             {"key", row.Text("key")},
                             {"value",
                              removed ? json() : json::parse(row.Text("value"), nullptr, false)},
                             {"removed", removed}});
                    }
                // A full page ends at its last change; otherwise every write up to `latest` has
                // been seen (the others were to other nodes).
                cursor = rows && rows->size() == kMaxChangesPerAnswer
                             ? changes.back()["seq"].get<int64_t>()
                             : latest;
                if (!changes.empty()) break;
                std::lock_guard lock(changesMutex_);
                if (stopping_) break;
            }
            ServicesReply::Json(res, {{"changes", changes}, {"seq", cursor}});
        });

    server.Patch(
        "/cloud/v1/db/{node}/{key}",
        [this](const ServicesRequest& req, httplib::Response& res) {
            std::string node = req.PathParam("node"), key = req.PathParam("key");
            if (!IsPlainName(node) || !IsPlainName(key)) {
                ServicesReply::Error(res, 400, "names may hold letters, digits and \"._-\"");
                return;
            }
            auto uid = Authenticate(req, res);
            if (!uid) return;
            auto body = req.JsonBody();
            if (!body || !body->is_object()) {
                ServicesReply::Error(res, 400, "the members must be a JSON object");
                return;
            }
            if (node == kMessagesNode) {
                auto message = StampedMessage(*uid, key, *body, res);
                if (!message) return;
                auto seq = RecordChange(node, key, *message);
                if (!seq) {
                    ServicesReply::Error(res, 500, "the message could not be stored");
                    return;
                }
                TrimMessages();
                ServicesReply::Json(res, {{"key", key}, {"value", *message}, {"seq", *seq}});
                return;
            }
            // The members are merged into the child, as an update of its fields.
            auto rows = server_->Store().Query(
                "SELECT value FROM cloud_db WHERE node = ? AND key = ?", {node, key});
            json value = json::object();
            if (rows && !rows->empty()) {
                value = json::parse((*rows)[0].Text("value"), nullptr, false);
                if (!value.is_object()) value = json::object();
            }
            value.update(*body);
            auto seq = RecordChange(node, key, value);
            if (!seq) {
                ServicesReply::Error(res, 500, "the child could not be stored");
                return;
            }
            ServicesReply::Json(res, {{"key", key}, {"value", value}, {"seq", *seq}});
        },
        ServicesBodyLimit{kMaxDatabaseValueBytes, "a child may hold at most 64 KiB"});

    server.Delete(
        "/cloud/v1/db/{node}/{key}", [this](const ServicesRequest& req, httplib::Response& res) {
            std::string node = req.PathParam("node"), key = req.PathParam("key");
            if (!IsPlainName(node) || !IsPlainName(key)) {
                ServicesReply::Error(res, 400, "names may hold letters, digits and \"._-\"");
                return;
            }
            if (!Authenticate(req, res)) return;
            // The chat's history is the backend's to keep: players cannot remove messages.
            if (node == kMessagesNode) {
                ServicesReply::Error(res, 403, "messages cannot be removed");
                return;
            }
            auto seq = RecordChange(node, key, std::nullopt);
            if (!seq) {
                ServicesReply::Error(res, 500, "the child could not be removed");
                return;
            }
            ServicesReply::Json(res, {{"key", key}, {"seq", *seq}});
        });
}

std::optional<json> CloudBackendModule::StampedMessage(const std::string& uid,
                                                       const std::string& key, const json& body,
                                                       httplib::Response& res) {
    auto existing =
        server_->Store().Query("SELECT 1 AS one FROM cloud_db WHERE node = ? AND key = ?",
                               {std::string(kMessagesNode), key});
    if (existing && !existing->empty()) {
        ServicesReply::Error(res, 403, "a message is written once");
        return std::nullopt;
    }
    auto text = [&](const char* member) -> std::optional<std::string> {
        auto it = body.find(member);
        if (it == body.end() || it->is_null()) return std::string();
        if (!it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    auto message = text("message"), sticker = text("stickerId"), battleId = text("battleId");
    if (!message || !sticker || !battleId) {
        ServicesReply::Error(res, 400, "message, stickerId and battleId are texts");
        return std::nullopt;
    }
    auto length = ChatRules::CodePoints(*message);
    if (!length || *length > ChatRules::kMaxMessageCodePoints) {
        ServicesReply::Error(res, 400, "a message is UTF-8 of at most 200 characters");
        return std::nullopt;
    }
    // Every player's client shows the text as it is: a NUL cuts it short there, an escape
    // sequence restyles a terminal.
    if (ChatRules::HasControlCharacters(*message)) {
        ServicesReply::Error(res, 400, "a message may not hold control characters");
        return std::nullopt;
    }
    if (!sticker->empty() && !chatRules_.IsKnownSticker(*sticker)) {
        ServicesReply::Error(res, 400, "unknown sticker");
        return std::nullopt;
    }
    if (message->empty() == sticker->empty()) {
        ServicesReply::Error(res, 400, "a message holds a text or a sticker");
        return std::nullopt;
    }
    auto battleIdLength = ChatRules::CodePoints(*battleId);
    if (!battleIdLength || *battleIdLength > 16) {
        ServicesReply::Error(res, 400, "battleId is a short text");
        return std::nullopt;
    }
    int64_t difficulty = 0;
    if (auto it = body.find("battleDifficulty"); it != body.end() && !it->is_null()) {
        if (!it->is_number_integer() || it->get<int64_t>() < INT32_MIN ||
            it->get<int64_t>() > INT32_MAX) {
            ServicesReply::Error(res, 400, "battleDifficulty is a 32-bit integer");
            return std::nullopt;
        }
        difficulty = it->get<int64_t>();
    }
    const int64_t nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                              server_->Clock().Now().time_since_epoch())
                              .count();
    {
        std::lock_guard lock(chatRateMutex_);
        auto& writes = chatWrites_[uid];
        while (!writes.empty() && writes.front() <= nowMs - kChatWindowSeconds * 1000)
            writes.pop_front();
        if (writes.size() >= kMaxChatWritesPerWindow) {
            ServicesReply::Error(res, 429, "too many messages; wait a moment");
            return std::nullopt;
        }
        writes.push_back(nowMs);
    }
    std::string username = "User";
    if (auto rows =
            server_->Store().Query("SELECT display_name FROM cloud_users WHERE uid = ?", {uid});
        rows && !rows->empty() && !(*rows)[0].Text("display_name").empty())
        username = (*rows)[0].Text("display_name");
    return json{{"userID", uid},         {"username", username}, {"message", *message},
                {"stickerId", *sticker}, {"timestamp", nowMs},   {"battleDifficulty", difficulty},
                {"battleId", *battleId}};
}

void CloudBackendModule::TrimMessages() {
    auto rows = server_->Store().Query("SELECT key, value FROM cloud_db WHERE node = ?",
                                       {std::string(kMessagesNode)});
    if (!rows || rows->size() <= kMaxMessages) return;
    std::vector<std::pair<json, std::string>> children;
    for (const auto& row : *rows)
        children.emplace_back(
            OrderValue(json::parse(row.Text("value"), nullptr, false), "timestamp"),
            row.Text("key"));
    std::sort(children.begin(), children.end(), [](const auto& a, const auto& b) {
        int c = Compare(a.first, b.first);
        return c != 0 ? c < 0 : a.second < b.second;
    });
    for (size_t i = 0; i + kMaxMessages < children.size(); ++i)
        RecordChange(kMessagesNode, children[i].second, std::nullopt);
}

// ---- Analytics ----

void CloudBackendModule::RegisterAnalytics(ServicesServer& server) {
    server.Post("/cloud/v1/analytics/events", [this](const ServicesRequest& req,
                                                     httplib::Response& res) {
        auto body = req.JsonBody();
        if (!body || !body->is_object() || !body->value("events", json()).is_array()) {
            ServicesReply::Error(res, 400, "the events must be a JSON array");
            return;
        }
        const json& events = (*body)["events"];
        auto instance = body->value("appInstanceId", json(""));
        if (!instance.is_string() || events.size() > kMaxEventsPerPost) {
            ServicesReply::Error(res, 400, "at most 500 events with a text appInstanceId");
            return;
        }
        for (const auto& event : events) {
            bool named = event.is_object() && event.value("name", json()).is_string() &&
                         IsPlainName(event["name"].get<std::string>()) &&
                         event["name"].get<std::string>().size() <= 40;
            json params = named ? event.value("params", json::object()) : json();
            bool plain = params.is_object() && params.size() <= 25;
            if (plain)
                for (const auto& [name, value] : params.items())
                    if (!value.is_string() && !value.is_number()) plain = false;
            if (!named || !plain) {
                ServicesReply::Error(res, 400,
                                     "an event is a name and up to 25 text or number params");
                return;
            }
        }
        std::string received = ServicesClock::FormatIso(server_->Clock().Now());
        ServicesStore& store = server_->Store();
        bool ok = store.Transaction([&] {
            for (const auto& event : events)
                if (!store.Execute("INSERT INTO cloud_analytics (instance, name, params, "
                                   "received_at) VALUES (?, ?, ?, ?)",
                                   {instance.get<std::string>(), event["name"].get<std::string>(),
                                    event.value("params", json::object()).dump(), received}))
                    return false;
            return store.Execute(
                "DELETE FROM cloud_analytics WHERE id <= (SELECT MAX(id) FROM cloud_analytics) - ?",
                {static_cast<int64_t>(kMaxAnalyticsRows)});
        });
        if (!ok) {
            ServicesReply::Error(res, 500, "the events could not be stored");
            return;
        }
        ServicesReply::Json(res, {{"received", events.size()}});
    });

    // GET /__admin/cloud/analytics[?name=]: the events received, oldest first.
    server.Get(
        "/__admin/cloud/analytics", [this](const ServicesRequest& req, httplib::Response& res) {
            std::string name = req.Query("name").value_or("");
            auto rows = server_->Store().Query(
                "SELECT instance, name, params, received_at FROM cloud_analytics WHERE ? = '' OR "
                "name = ? ORDER BY id",
                {name, name});
            json list = json::array();
            if (rows)
                for (const auto& row : *rows)
                    list.push_back({{"appInstanceId", row.Text("instance")},
                                    {"name", row.Text("name")},
                                    {"params", json::parse(row.Text("params"), nullptr, false)},
                                    {"receivedAt", row.Text("received_at")}});
            ServicesReply::Json(res, list);
        });
}
