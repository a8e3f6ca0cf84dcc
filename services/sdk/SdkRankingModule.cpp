#include "services/sdk/SdkRankingModule.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

#include "services/SeedFile.h"
#include "services/ServicesServer.h"
#include "services/sdk/SdkBearer.h"

namespace {

using nlohmann::json;

constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

int64_t Ticks(std::chrono::system_clock::time_point t) {
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count();
    return kUnixEpochTicks + us * 10;
}

// A time of an event document: ticks as a number, or ISO 8601 text.
std::optional<int64_t> TimeTicks(const json& value) {
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_string()) {
        if (auto t = ServicesClock::ParseIso(value.get<std::string>())) return Ticks(*t);
    }
    return std::nullopt;
}

std::string StripBars(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '|'), text.end());
    return text;
}

const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS sdk_ranking_scores (
  event_id TEXT NOT NULL,
  user_id TEXT NOT NULL,
  score INTEGER NOT NULL,
  updated_at INTEGER NOT NULL,
  PRIMARY KEY (event_id, user_id)
);
CREATE TABLE IF NOT EXISTS sdk_ranking_claims (
  event_id TEXT NOT NULL,
  user_id TEXT NOT NULL,
  claimed_at INTEGER NOT NULL,
  PRIMARY KEY (event_id, user_id)
);
CREATE TABLE IF NOT EXISTS sdk_leaderboard (
  user_id TEXT PRIMARY KEY,
  score INTEGER NOT NULL,
  name TEXT NOT NULL DEFAULT '',
  avatar TEXT NOT NULL DEFAULT '',
  country_code TEXT NOT NULL DEFAULT '',
  country TEXT NOT NULL DEFAULT '',
  updated_at INTEGER NOT NULL
);
)sql";

// What the board shows of a player: the user's own properties when it is an SDK user, else
// what was seeded for it.
struct Player {
    std::string name, avatar, countryCode, country;
};

Player PlayerOf(ServicesStore& store, const std::string& userId) {
    Player p;
    auto seeded = store.Query(
        "SELECT name, avatar, country_code, country FROM sdk_leaderboard WHERE user_id = ?",
        {userId});
    if (seeded && !seeded->empty()) {
        p = {(*seeded)[0].Text("name"), (*seeded)[0].Text("avatar"),
             (*seeded)[0].Text("country_code"), (*seeded)[0].Text("country")};
    }
    auto user =
        store.Query("SELECT properties, country FROM sdk_users WHERE user_id = ?", {userId});
    if (user && !user->empty()) {
        json properties = json::parse((*user)[0].Text("properties", "{}"), nullptr, false);
        if (properties.is_object()) {
            if (properties.contains("name") && properties["name"].is_string())
                p.name = properties["name"].get<std::string>();
            if (properties.contains("avatar") && properties["avatar"].is_string())
                p.avatar = properties["avatar"].get<std::string>();
        }
        std::string country = (*user)[0].Text("country");
        if (!country.empty()) p.countryCode = p.country = country;
    }
    // A player who never named itself still reads as someone on the board.
    if (p.name.empty()) p.name = "Player " + userId.substr(0, std::min<size_t>(userId.size(), 6));
    p.name = StripBars(p.name);
    p.avatar = StripBars(p.avatar);
    p.countryCode = StripBars(p.countryCode);
    p.country = StripBars(p.country);
    return p;
}

// The event's top players as packed rows: "userId|name|avatar|score", the caller's own row
// with a fifth part.
json TopRows(ServicesStore& store, const std::string& eventId, const std::string& self) {
    json rows = json::array();
    auto scores = store.Query(
        "SELECT user_id, score FROM sdk_ranking_scores WHERE event_id = ? "
        "ORDER BY score DESC, updated_at, user_id LIMIT ?",
        {eventId, static_cast<int64_t>(SdkRankingModule::kBoardSize)});
    if (!scores) return rows;
    for (const auto& row : *scores) {
        std::string userId = row.Text("user_id");
        Player p = PlayerOf(store, userId);
        std::string packed = StripBars(userId) + "|" + p.name + "|" + p.avatar + "|" +
                             std::to_string(row.Int("score"));
        if (userId == self) packed += "|self";
        rows.push_back(packed);
    }
    return rows;
}

// The caller's place in the event (1 for the best), or 0 without a score.
int64_t RankOf(ServicesStore& store, const std::string& eventId, const std::string& userId) {
    auto own = store.Query(
        "SELECT score, updated_at FROM sdk_ranking_scores WHERE event_id = ? AND user_id = ?",
        {eventId, userId});
    if (!own || own->empty()) return 0;
    auto above = store.Query(
        "SELECT COUNT(*) AS n FROM sdk_ranking_scores WHERE event_id = ? AND (score > ? OR "
        "(score = ? AND (updated_at < ? OR (updated_at = ? AND user_id < ?))))",
        {eventId, (*own)[0].Int("score"), (*own)[0].Int("score"), (*own)[0].Int("updated_at"),
         (*own)[0].Int("updated_at"), userId});
    return above && !above->empty() ? (*above)[0].Int("n") + 1 : 0;
}

// The reward of a rank from the event's "from|to" ranges, or "".
std::string RewardOf(const json& event, int64_t rank) {
    if (rank <= 0) return "";
    for (const auto& r : event.value("rewards", json::array())) {
        std::string range = r.value("topRange", "");
        size_t bar = range.find('|');
        if (bar == std::string::npos) continue;
        long from = std::strtol(range.substr(0, bar).c_str(), nullptr, 10);
        long to = std::strtol(range.substr(bar + 1).c_str(), nullptr, 10);
        if (rank >= from && rank <= to) return r.value("reward", "");
    }
    return "";
}

// Keeps the better of the stored and the new score of the user in the event.
void KeepBest(ServicesStore& store, const std::string& key, const std::string& userId,
              int64_t score, int64_t now) {
    store.Execute(
        "INSERT INTO sdk_ranking_scores (event_id, user_id, score, updated_at) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (event_id, user_id) DO UPDATE SET score = excluded.score, updated_at = "
        "excluded.updated_at WHERE excluded.score > sdk_ranking_scores.score",
        {key, userId, score, now});
}

std::optional<int> RankingType(const ServicesRequest& req) {
    auto type = req.Query("rankingType");
    if (type == "1") return 1;
    if (type == "2") return 2;
    return std::nullopt;
}

}  // namespace

std::string SdkRankingModule::EventProblem(const json& event) {
    if (!event.is_object()) return "an event must be a JSON object";
    auto type = event.find("rankingType");
    if (type == event.end() || !type->is_number_integer() ||
        (type->get<int>() != 1 && type->get<int>() != 2))
        return "rankingType must be 1 (timeline) or 2 (progress)";
    for (const char* name : {"endTime", "endClaimTime"}) {
        if (!event.contains(name) || !TimeTicks(event[name]))
            return std::string(name) + " must be ticks or an ISO 8601 time";
    }
    for (const char* name : {"scoreType", "triggerPoint", "milestones", "eventName"})
        if (event.contains(name) && !event[name].is_string())
            return std::string(name) + " must be a text";
    if (event.contains("eventType") && !event["eventType"].is_number_integer())
        return "eventType must be a whole number";
    if (event.contains("ratingPoint") && !event["ratingPoint"].is_number())
        return "ratingPoint must be a number";
    if (event.contains("rewards")) {
        if (!event["rewards"].is_array()) return "rewards must be an array";
        for (const auto& r : event["rewards"])
            if (!r.is_object() || !r.value("topRange", json()).is_string() ||
                !r.value("reward", json()).is_string())
                return "each reward needs a topRange text (\"from|to\") and a reward text";
    }
    return "";
}

bool SdkRankingModule::Register(ServicesServer& server, std::string* error) {
    server_ = &server;
    ServicesStore& store = server.Store();
    if (!store.Script(kSchema, error)) return false;
    ServicesClock& clock = server.Clock();

    auto seed = SeedFile::Section(server.Settings(), "sdk", error);
    if (!seed) return false;
    json ranking = seed->value("ranking", json::object());
    if (ranking.is_object()) {
        // Kept in a variable: items() of a temporary would outlive the document it walks.
        const json events = ranking.value("events", json::object());
        if (!events.is_object()) {
            if (error) *error = "the seed's sdk.ranking.events must be a JSON object";
            return false;
        }
        for (const auto& [id, event] : events.items()) {
            std::string why = EventProblem(event);
            if (!why.empty()) {
                if (error) *error = "the seed's ranking event " + id + ": " + why;
                return false;
            }
            store.PutDocument("sdk_ranking_events", id, event);
        }
        int64_t now = Ticks(clock.Now());
        for (const auto& p : ranking.value("board", json::array())) {
            if (!p.is_object() || !p.value("userId", json()).is_string() ||
                !p.value("score", json()).is_number_integer()) {
                if (error) *error = "each seeded board player needs a userId text and a score";
                return false;
            }
            store.Execute(
                "INSERT OR REPLACE INTO sdk_leaderboard (user_id, score, name, avatar, "
                "country_code, country, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
                {p["userId"].get<std::string>(), p["score"].get<int64_t>(), p.value("name", ""),
                 p.value("avatar", ""), p.value("countryCode", ""), p.value("country", ""), now});
        }
    }

    auto event = [&store](const std::string& id) -> std::optional<json> {
        auto doc = store.GetDocument("sdk_ranking_events", id);
        if (!doc || !EventProblem(*doc).empty()) return std::nullopt;
        return doc;
    };
    // The event as the SDK reads it (times in ticks).
    auto wire = [](const std::string& id, const json& doc) {
        json out = {{"id", id},
                    {"scoreType", doc.value("scoreType", "")},
                    {"eventType", doc.value("eventType", 0)},
                    {"endTime", *TimeTicks(doc["endTime"])},
                    {"endClaimTime", *TimeTicks(doc["endClaimTime"])},
                    {"milestones", doc.value("milestones", "")},
                    {"rewards", doc.value("rewards", json::array())}};
        if (doc["rankingType"] == 2) {
            out["triggerPoint"] = doc.value("triggerPoint", "");
            out["eventName"] = doc.value("eventName", "");
        }
        return out;
    };

    server.Get("/api/sdk/ranking/events", [&store, &clock, wire](const ServicesRequest& req,
                                                                 httplib::Response& res) {
        if (!SdkBearer::User(store, req, res)) return;
        auto type = RankingType(req);
        if (!type) return ServicesReply::Error(res, 400, "rankingType must be 1 or 2");
        int64_t now = Ticks(clock.Now());
        if (*type == 2) {
            std::string trigger = req.Query("triggerPoint").value_or("");
            for (const auto& [id, doc] : store.ListDocuments("sdk_ranking_events")) {
                if (!EventProblem(doc).empty() || doc["rankingType"] != 2) continue;
                if (doc.value("triggerPoint", "") != trigger || *TimeTicks(doc["endTime"]) <= now)
                    continue;
                return ServicesReply::Json(res, wire(id, doc));
            }
            return ServicesReply::Text(res, "");
        }
        std::string text = req.Query("ratingPoint").value_or("");
        char* end = nullptr;
        double rating = std::strtod(text.c_str(), &end);
        if (text.empty() || *end != '\0' || !std::isfinite(rating))
            return ServicesReply::Error(res, 400, "ratingPoint must be a number with a point");
        json events = json::array();
        for (const auto& [id, doc] : store.ListDocuments("sdk_ranking_events")) {
            if (!EventProblem(doc).empty() || doc["rankingType"] != 1) continue;
            if (*TimeTicks(doc["endTime"]) <= now) continue;
            if (doc.value("ratingPoint", 0.0) > rating) continue;
            events.push_back(wire(id, doc));
        }
        ServicesReply::Json(res, events);
    });

    server.Post("/api/sdk/ranking/updatescore", [&store, &clock, event](const ServicesRequest& req,
                                                                        httplib::Response& res) {
        auto userId = SdkBearer::User(store, req, res);
        if (!userId) return;
        auto body = req.JsonBody();
        if (!body || !body->is_object() || !body->value("eventId", json()).is_string() ||
            !body->value("score", json()).is_number_integer())
            return ServicesReply::Error(res, 400,
                                        "the body must be {\"eventId\": text, \"score\": n}");
        std::string id = (*body)["eventId"].get<std::string>();
        auto doc = event(id);
        int64_t now = Ticks(clock.Now());
        if (!doc || (*doc)["rankingType"] != 2 || *TimeTicks((*doc)["endTime"]) <= now)
            return ServicesReply::Error(res, 404, "no open progress event " + id);
        KeepBest(store, id, *userId, (*body)["score"].get<int64_t>(), now);
        ServicesReply::Text(res, "1");
    });

    server.Post("/api/sdk/ranking/leaderboard/{id}",
                [&store, &clock, event](const ServicesRequest& req, httplib::Response& res) {
                    auto userId = SdkBearer::User(store, req, res);
                    if (!userId) return;
                    std::string id = req.PathParam("id");
                    std::string text = req.Query("score").value_or("");
                    char* end = nullptr;
                    long long score = std::strtoll(text.c_str(), &end, 10);
                    if (text.empty() || *end != '\0')
                        return ServicesReply::Error(res, 400, "score must be a whole number");
                    auto doc = event(id);
                    int64_t now = Ticks(clock.Now());
                    if (!doc || (*doc)["rankingType"] != 1 || *TimeTicks((*doc)["endTime"]) <= now)
                        return ServicesReply::Error(res, 404, "no active timeline event " + id);
                    KeepBest(store, id, *userId, score, now);
                    ServicesReply::Json(res, TopRows(store, id, *userId));
                });

    server.Get("/api/sdk/ranking/finishes", [&store, &clock](const ServicesRequest& req,
                                                             httplib::Response& res) {
        auto userId = SdkBearer::User(store, req, res);
        if (!userId) return;
        auto type = RankingType(req);
        if (!type) return ServicesReply::Error(res, 400, "rankingType must be 1 or 2");
        int64_t now = Ticks(clock.Now());
        json events = json::array();
        for (const auto& [id, doc] : store.ListDocuments("sdk_ranking_events")) {
            if (!EventProblem(doc).empty() || doc["rankingType"] != *type) continue;
            if (*TimeTicks(doc["endTime"]) > now || *TimeTicks(doc["endClaimTime"]) <= now)
                continue;
            auto claimed =
                store.Query("SELECT 1 FROM sdk_ranking_claims WHERE event_id = ? AND user_id = ?",
                            {id, *userId});
            if (claimed && !claimed->empty()) continue;
            int64_t rank = RankOf(store, id, *userId);
            events.push_back({{"id", id},
                              {"top", rank},
                              {"reward", RewardOf(doc, rank)},
                              {"milestones", doc.value("milestones", "")},
                              {"topPlayerRawDatas", TopRows(store, id, *userId)}});
        }
        ServicesReply::Json(res, events);
    });

    server.Get("/api/sdk/ranking/claim/{id}", [&store, &clock, event](const ServicesRequest& req,
                                                                      httplib::Response& res) {
        auto userId = SdkBearer::User(store, req, res);
        if (!userId) return;
        auto type = RankingType(req);
        if (!type) return ServicesReply::Error(res, 400, "rankingType must be 1 or 2");
        std::string id = req.PathParam("id");
        auto doc = event(id);
        int64_t now = Ticks(clock.Now());
        // Only a finished event of that kind, within its claim window, once per user.
        if (!doc || (*doc)["rankingType"] != *type || *TimeTicks((*doc)["endTime"]) > now ||
            *TimeTicks((*doc)["endClaimTime"]) <= now)
            return ServicesReply::Text(res, "0");
        bool first = false;
        store.Transaction([&] {
            if (!store.Execute("INSERT OR IGNORE INTO sdk_ranking_claims (event_id, user_id, "
                               "claimed_at) VALUES (?, ?, ?)",
                               {id, *userId, now}))
                return false;
            first = store.Changes() == 1;
            return true;
        });
        ServicesReply::Text(res, first ? "1" : "0");
    });

    server.Get("/api/leaderboard/global", [&store](const ServicesRequest& req,
                                                   httplib::Response& res) {
        auto userId = SdkBearer::User(store, req, res);
        if (!userId) return;
        json rows = json::array();
        auto top = store.Query(
            "SELECT user_id, score FROM sdk_leaderboard ORDER BY score DESC, updated_at, user_id "
            "LIMIT ?",
            {static_cast<int64_t>(kBoardSize)});
        int64_t rank = 0, position = 0;
        if (top) {
            for (const auto& row : *top) {
                ++position;
                std::string id = row.Text("user_id");
                Player p = PlayerOf(store, id);
                if (id == *userId) rank = position;
                rows.push_back(p.countryCode + "|" + p.country + "|" + StripBars(id) + "|" +
                               p.name + "|" + p.avatar + "|" + std::to_string(row.Int("score")) +
                               "|" + (id == *userId ? "0" : "1"));
            }
        }
        Player self = PlayerOf(store, *userId);
        auto own = store.Query("SELECT score FROM sdk_leaderboard WHERE user_id = ?", {*userId});
        ServicesReply::Json(res, {{"username", self.name},
                                  {"avatar", self.avatar},
                                  {"countryCode", self.countryCode},
                                  {"countryName", self.country},
                                  {"score", own && !own->empty() ? (*own)[0].Int("score") : 0},
                                  {"rank", rank},
                                  {"limit", kBoardSize},
                                  {"leaderboard", rows}});
    });

    server.Post("/api/leaderboard/update", [&store, &clock](const ServicesRequest& req,
                                                            httplib::Response& res) {
        auto userId = SdkBearer::User(store, req, res);
        if (!userId) return;
        auto body = req.JsonBody();
        if (!body || !body->is_object() || !body->value("score", json()).is_number_integer())
            return ServicesReply::Error(res, 400, "the body must be {\"score\": n}");
        store.Execute(
            "INSERT INTO sdk_leaderboard (user_id, score, updated_at) VALUES (?, ?, ?) "
            "ON CONFLICT (user_id) DO UPDATE SET score = excluded.score, updated_at = "
            "excluded.updated_at WHERE excluded.score > sdk_leaderboard.score",
            {*userId, (*body)["score"].get<int64_t>(), Ticks(clock.Now())});
        ServicesReply::Text(res, "1");
    });

    // PUT /__admin/sdk/ranking/events/{id}: {"rankingType": 1|2, "endTime", "endClaimTime"
    // (ticks or ISO 8601), "scoreType", "triggerPoint", "ratingPoint", "eventType",
    // "milestones", "eventName", "rewards": [{"topRange": "1|1", "reward": "..."}]}.
    server.Put("/__admin/sdk/ranking/events/{id}",
               [&store](const ServicesRequest& req, httplib::Response& res) {
                   auto body = req.JsonBody();
                   std::string why = body ? EventProblem(*body) : "the event must be a JSON object";
                   if (!why.empty()) return ServicesReply::Error(res, 400, why);
                   store.PutDocument("sdk_ranking_events", req.PathParam("id"), *body);
                   ServicesReply::Json(res, *body);
               });
    return true;
}
