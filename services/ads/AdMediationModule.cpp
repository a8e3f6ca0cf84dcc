// The ad units, their loads and the impressions of the ads they served.
#include "services/ads/AdMediationModule.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <random>

#include "services/SeedFile.h"
#include "services/ServicesClock.h"
#include "services/ServicesHttp.h"
#include "services/ServicesServer.h"
#include "services/ServicesStore.h"

using nlohmann::json;

namespace {

// Serves simulated ads over HTTP and records what becomes of them. Register creates the tables,
// checks and stores the seed's units, then adds the client and admin routes, which reach the store
// and the clock through server_. A load reads its unit from the store, walks the waterfall under
// mutex_ and writes an ads_served row; an impression is accepted only while that row exists, so a
// load has to come first. Units are kept as JSON documents and pass through AdUnitConfig::FromJson
// whether they come from the seed, the admin or the store. The fill counters live in memory and
// start from zero with a new module.
constexpr const char* kUnits = "ads_units";

// Run at each registration, so IF NOT EXISTS is what lets a database file keep its rows across
// starts. ads_served copies format, network and revenue at load time, so a later edit of the unit
// does not alter ads already served. UNIQUE (ad_id, event) carries the once-per-event rule.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS ads_served (
    ad_id TEXT PRIMARY KEY,
    ad_unit_id TEXT NOT NULL,
    ad_format TEXT NOT NULL,
    network_name TEXT NOT NULL,
    revenue REAL NOT NULL,
    instance TEXT NOT NULL,
    served_at TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS ads_impressions (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    ad_id TEXT NOT NULL,
    event TEXT NOT NULL,
    received_at TEXT NOT NULL,
    UNIQUE (ad_id, event)
);
)";

// What a shown ad reports: on screen, clicked, reward granted, closed.
bool IsImpressionEvent(const std::string& event) {
    // The match is exact and case-sensitive: "Display" is refused. With four names and the unique
    // key of the table, one ad has at most four impression rows.
    return event == "display" || event == "click" || event == "reward" || event == "hidden";
}

// Guards ids that become document keys and part of the counter key. Sizes are in bytes: 64 pass,
// 65 do not, and an empty id is refused.
bool IsPlainId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    for (char c : id)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.'))
            return false;
    return true;
}

std::string NewAdId() {
    static std::mt19937_64 random{std::random_device{}()};
    char text[24];
    // Zero padding gives each id the same length: a random value of 255 becomes
    // ad-00000000000000ff. Sixteen digits and the terminator take 17 of the 24 bytes.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(random()));
    return std::string("ad-") + text;
}

}  // namespace

// Writes the same member names FromJson reads, so a stored unit can be read back. A member added
// to one has to be added to the other, or it is lost on the way through the store.
json AdUnitConfig::ToJson() const {
    json waterfallJson = json::array();
    for (const auto& entry : waterfall)
        waterfallJson.push_back({{"networkName", entry.networkName},
                                 {"revenue", entry.revenue},
                                 {"fillEvery", entry.fillEvery}});
    return {{"adUnitId", adUnitId},
            {"adFormat", adFormat},
            {"waterfall", waterfallJson},
            {"durationSeconds", durationSeconds},
            {"failDisplay", failDisplay}};
}

// Builds the unit from defaults and overwrites only the members present, so a partial object
// replaces a unit rather than merging with it: {} gives REWARDED, 15 seconds and an empty
// waterfall. The id comes from the argument; an adUnitId inside the JSON is ignored.
std::optional<AdUnitConfig> AdUnitConfig::FromJson(const std::string& adUnitId, const json& j,
                                                   std::string* error) {
    auto fail = [error](const char* why) -> std::optional<AdUnitConfig> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (!IsPlainId(adUnitId)) return fail("an ad unit id is 1 to 64 letters, digits, - _ or .");
    // Has to come before the reads below, since value() throws on JSON that is not an object.
    if (!j.is_object()) return fail("an ad unit is a JSON object");
    AdUnitConfig unit;
    unit.adUnitId = adUnitId;
    // The contains test comes first because operator[] on a const json must not be given a missing
    // key.
    if (j.contains("adFormat")) {
        if (!j["adFormat"].is_string() || j["adFormat"].get<std::string>().empty())
            return fail("adFormat must be a text such as REWARDED or INTER");
        unit.adFormat = j["adFormat"].get<std::string>();
    }
    if (j.contains("durationSeconds")) {
        // Written as !(x >= 0) so that NaN, for which each comparison is false, is refused too.
        // Both 0 and 3600 are accepted.
        if (!j["durationSeconds"].is_number() || !(j["durationSeconds"].get<double>() >= 0) ||
            j["durationSeconds"].get<double>() > 3600)
            return fail("durationSeconds must be a number from 0 to 3600");
        unit.durationSeconds = j["durationSeconds"].get<double>();
    }
    if (j.contains("failDisplay")) {
        if (!j["failDisplay"].is_boolean()) return fail("failDisplay must be true or false");
        unit.failDisplay = j["failDisplay"].get<bool>();
    }
    // A missing waterfall becomes an empty list, which is valid and fills no load. An explicit
    // null is returned as null and refused.
    const json waterfall = j.value("waterfall", json::array());
    if (!waterfall.is_array() || waterfall.size() > AdMediationModule::kMaxWaterfall)
        return fail("waterfall must be a list of at most 20 networks");
    for (const auto& entry : waterfall) {
        // A missing name reads as null and fails is_string, so the || stops before operator[] is
        // reached.
        if (!entry.is_object() || !entry.value("networkName", json()).is_string() ||
            entry["networkName"].get<std::string>().empty() ||
            entry["networkName"].get<std::string>().size() > 64)
            return fail("each network of the waterfall needs a networkName text");
        AdNetworkEntry network;
        network.networkName = entry["networkName"].get<std::string>();
        // A missing revenue counts as 0, and whole numbers are accepted as well as fractions.
        // Infinity would pass the >= 0 test, hence the separate isfinite.
        const json revenue = entry.value("revenue", json(0.0));
        if (!revenue.is_number() || !(revenue.get<double>() >= 0) ||
            !std::isfinite(revenue.get<double>()))
            return fail("revenue must be a number of US dollars, 0 or more");
        network.revenue = revenue.get<double>();
        // The load handler takes a remainder by this value, so 0 must never get through. 2.0 is
        // refused because it is not stored as an integer, and 18446744073709551615 turns into -1
        // as int64_t and fails the lower bound.
        const json fillEvery = entry.value("fillEvery", json(1));
        if (!fillEvery.is_number_integer() || fillEvery.get<int64_t>() < 1 ||
            fillEvery.get<int64_t>() > 1000000)
            return fail("fillEvery must be a whole number, 1 or more");
        network.fillEvery = fillEvery.get<int64_t>();
        unit.waterfall.push_back(std::move(network));
    }
    return unit;
}

// The order counts: server_ is set for the handlers, the tables exist before they are used, and
// the routes come last, so a bad seed returns false with none of them added. The handlers capture
// this, so the module has to outlive the server's use of them.
bool AdMediationModule::Register(ServicesServer& server, std::string* error) {
    server_ = &server;
    if (!server.Store().Script(kSchema, error)) return false;
    {
        auto ads = SeedFile::Section(server.Settings(), "ads", error);
        if (!ads) return false;
        json units = ads->value("units", json::object());
        if (!units.is_object()) {
            if (error) *error = "the seed's ads.units must be a JSON object";
            return false;
        }
        // Units are stored one at a time, so a bad one stops registration with those before it
        // already written.
        for (const auto& [id, value] : units.items()) {
            std::string why;
            auto unit = AdUnitConfig::FromJson(id, value, &why);
            if (!unit) {
                if (error) *error = "the seed's ad unit " + id + ": " + why;
                return false;
            }
            server.Store().PutDocument(kUnits, id, unit->ToJson());
        }
    }
    RegisterClient(server);
    RegisterAdmin(server);
    return true;
}

// Returns a copy, so an admin edit does not change a unit that a running load is using. No unit
// comes back both for an unknown id and for a document FromJson refuses.
std::optional<AdUnitConfig> AdMediationModule::Unit(const std::string& adUnitId) {
    auto document = server_->Store().GetDocument(kUnits, adUnitId);
    if (!document) return std::nullopt;
    return AdUnitConfig::FromJson(adUnitId, *document, nullptr);
}

void AdMediationModule::RegisterClient(ServicesServer& server) {
    // The mediation SDK's start: nothing to keep, the answer names the service.
    server.Post("/ads/v1/init", [](const ServicesRequest& req, httplib::Response& res) {
        auto body = req.JsonBody();
        if (!body || !body->is_object()) {
            ServicesReply::Error(res, 400, "the start report is a JSON object");
            return;
        }
        // The answer is the same for each caller; the body only has to be an object.
        ServicesReply::Json(res, {{"countryCode", "US"}, {"consentFlowUserGeography", 0}});
    });

    server.Post("/ads/v1/load", [this](const ServicesRequest& req, httplib::Response& res) {
        auto body = req.JsonBody();
        // The defaults decide what is optional: a missing adUnitId reads as null and is refused,
        // while a missing format or instance reads as empty text and passes. The format is only
        // checked to be a text; the answer carries the unit's own.
        if (!body || !body->is_object() || !body->value("adUnitId", json()).is_string() ||
            !body->value("format", json("")).is_string() ||
            !body->value("instance", json("")).is_string()) {
            ServicesReply::Error(res, 400,
                                 "a load is {\"adUnitId\", \"format\", \"instance\"} texts");
            return;
        }
        const std::string adUnitId = (*body)["adUnitId"].get<std::string>();
        const std::string instance = body->value("instance", "").substr(0, 128);
        // A malformed id skips the store and is answered like an unknown one, as a load without
        // fill rather than an error.
        auto unit = IsPlainId(adUnitId) ? Unit(adUnitId) : std::nullopt;
        if (!unit) {
            ServicesReply::Json(res, {{"fill", false}, {"reason", "unknown ad unit"}});
            return;
        }
        // The first network of the waterfall that fills this load serves it.
        const AdNetworkEntry* filled = nullptr;
        {
            std::lock_guard lock(mutex_);
            // A network's count rises only when the waterfall reaches it. With A at fillEvery 2
            // and B at 1, load 1 finds A at 0 and A fills; load 2 finds A at 1, so B fills; load 3
            // finds A at 2 and A fills again. B has then counted one load. A name listed twice
            // shares one counter.
            for (const auto& network : unit->waterfall) {
                int64_t& seen = loadsSeen_[{adUnitId, network.networkName}];
                bool fills = seen % network.fillEvery == 0;
                ++seen;
                if (fills) {
                    // Points into the local unit, which lives until the handler ends, so it stays
                    // valid after the lock is released.
                    filled = &network;
                    break;
                }
            }
        }
        if (!filled) {
            ServicesReply::Json(res, {{"fill", false}, {"reason", "no network filled"}});
            return;
        }
        const std::string adId = NewAdId();
        ServicesStore& store = server_->Store();
        store.Execute(
            "INSERT INTO ads_served (ad_id, ad_unit_id, ad_format, network_name, revenue, "
            "instance, served_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {adId, adUnitId, unit->adFormat, filled->networkName, filled->revenue, instance,
             ServicesClock::FormatIso(server_->Clock().Now())});
        // Keeps the newest 10000 ads: at rowid 10001 the row with rowid 1 goes, and up to 10000
        // nothing does. The newest row always survives, so rowids keep rising. The cast is needed
        // because StoreValue has no unsigned alternative.
        store.Execute(
            "DELETE FROM ads_served WHERE rowid <= (SELECT MAX(rowid) FROM ads_served) - ?",
            {static_cast<int64_t>(kMaxAdsKept)});
        ServicesReply::Json(res, {{"fill", true},
                                  {"adId", adId},
                                  {"adUnitId", adUnitId},
                                  {"networkName", filled->networkName},
                                  {"adFormat", unit->adFormat},
                                  {"revenue", filled->revenue},
                                  {"durationSeconds", unit->durationSeconds},
                                  {"failDisplay", unit->failDisplay}});
    });

    // One record per ad and event: a repeated report is answered alike and not counted again.
    server.Post("/ads/v1/impressions", [this](const ServicesRequest& req, httplib::Response& res) {
        auto body = req.JsonBody();
        if (!body || !body->is_object() || !body->value("adId", json()).is_string() ||
            !body->value("event", json()).is_string() ||
            !IsImpressionEvent((*body)["event"].get<std::string>())) {
            ServicesReply::Error(res, 400,
                                 "an impression is {\"adId\", \"event\"} with event display, "
                                 "click, reward or hidden");
            return;
        }
        const std::string adId = (*body)["adId"].get<std::string>();
        const std::string event = (*body)["event"].get<std::string>();
        ServicesStore& store = server_->Store();
        // Also finds nothing for an ad that was served but has since been pruned, so a very late
        // report gets 404.
        auto served = store.Query("SELECT ad_id FROM ads_served WHERE ad_id = ?", {adId});
        if (!served || served->empty()) {
            ServicesReply::Error(res, 404, "no ad was served with this id");
            return;
        }
        // A repeat hits the unique key and is dropped, so the first received_at stays. Two display
        // reports and one click leave two rows.
        store.Execute(
            "INSERT OR IGNORE INTO ads_impressions (ad_id, event, received_at) VALUES (?, ?, ?)",
            {adId, event, ServicesClock::FormatIso(server_->Clock().Now())});
        const bool counted = store.Changes() > 0;
        ServicesReply::Json(res, {{"adId", adId}, {"event", event}, {"counted", counted}});
    });
}

void AdMediationModule::RegisterAdmin(ServicesServer& server) {
    server.Put("/__admin/ads/units/{id}",
               [this](const ServicesRequest& req, httplib::Response& res) {
                   const std::string id = req.PathParam("id");
                   auto body = req.JsonBody();
                   std::string why;
                   // FromJson checks the id from the path as well as the body. Without a readable
                   // body it is not called and why stays empty, hence the separate message below.
                   auto unit = body ? AdUnitConfig::FromJson(id, *body, &why) : std::nullopt;
                   if (!unit) {
                       ServicesReply::Error(res, 400, body ? why : "the unit is a JSON object");
                       return;
                   }
                   // The cap applies to new ids only: with 200 units stored, an existing one can
                   // still be replaced.
                   if (!server_->Store().GetDocument(kUnits, id) &&
                       server_->Store().ListDocuments(kUnits).size() >= kMaxUnits) {
                       ServicesReply::Error(res, 400, "at most 200 ad units");
                       return;
                   }
                   server_->Store().PutDocument(kUnits, id, unit->ToJson());
                   {
                       // A new waterfall counts its fills afresh.
                       std::lock_guard lock(mutex_);
                       // Drops the counters of each network under this id, so the next load finds
                       // them at 0 and the first network fills. erase returns the next element,
                       // which keeps the loop valid.
                       for (auto it = loadsSeen_.begin(); it != loadsSeen_.end();)
                           it = it->first.first == id ? loadsSeen_.erase(it) : std::next(it);
                   }
                   ServicesReply::Json(res, unit->ToJson());
               });

    server.Get("/__admin/ads/units", [this](const ServicesRequest&, httplib::Response& res) {
        json list = json::array();
        for (auto& [id, document] : server_->Store().ListDocuments(kUnits))
            list.push_back(document);
        ServicesReply::Json(res, list);
    });

    // The impressions received, oldest first, with what the ad was.
    server.Get("/__admin/ads/impressions", [this](const ServicesRequest&, httplib::Response& res) {
        // The inner join leaves out impressions whose ad has been pruned from ads_served. The
        // autoincrement id gives the order of arrival.
        auto rows = server_->Store().Query(
            "SELECT i.ad_id, i.event, i.received_at, s.ad_unit_id, s.ad_format, s.network_name, "
            "s.revenue, s.instance FROM ads_impressions i JOIN ads_served s ON s.ad_id = i.ad_id "
            "ORDER BY i.id");
        json list = json::array();
        if (rows)
            for (const auto& row : *rows)
                list.push_back({{"adId", row.Text("ad_id")},
                                {"event", row.Text("event")},
                                {"adUnitId", row.Text("ad_unit_id")},
                                {"adFormat", row.Text("ad_format")},
                                {"networkName", row.Text("network_name")},
                                {"revenue", row.Real("revenue")},
                                {"instance", row.Text("instance")},
                                {"receivedAt", row.Text("received_at")}});
        ServicesReply::Json(res, list);
    });
}
