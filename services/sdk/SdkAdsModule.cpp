/*
 * Serves ad campaigns, ad sources and creative files to devices, records what devices report back,
 * and gives admin routes to change the same data. Register creates the table, copies the seed's
 * ads section into store documents keyed by slot type, then adds the routes. Device and admin
 * routes meet only in those documents, so an admin PUT is what the next load reads.
 * CampaignProblem is the shared gate: the seed, the admin PUT and the load handler all run it,
 * which lets the load handler read ad fields without checking their types again.
 */
#include "services/sdk/SdkAdsModule.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include "services/SeedFile.h"
#include "services/ServicesServer.h"
#include "services/sdk/SdkBearer.h"

namespace {

using nlohmann::json;

// Register runs this script each time, so each statement has to tolerate a table that already
// exists. received_at is text here because the interact route writes an ISO time.
const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS sdk_ads_interactions (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id TEXT NOT NULL,
  camp_id TEXT NOT NULL,
  act INTEGER NOT NULL,
  type INTEGER NOT NULL,
  received_at TEXT NOT NULL
);
)sql";

// Exactly one character is accepted, so "6" gives 6 while "", "0", "8" and "06" give nothing. That
// keeps one spelling per slot: std::to_string of the result equals the text it came from, and a
// document stored under the seed's key is found by the routes.
std::optional<int> SlotType(const std::string& text) {
    if (text.size() != 1 || text[0] < '1' || text[0] > '7') return std::nullopt;
    return text[0] - '0';
}

// The address the caller reached the services at.
std::string BaseOf(const ServicesRequest& req) {
    std::string host = req.Header("Host").value_or("127.0.0.1");
    return "http://" + host;
}

// The load of the config starts from these values, so both keys are in the reply even when nothing
// has been stored.
json DefaultConfig() {
    return {{"fileLimitCount", 60}, {"enableFirstRequestAds", true}};
}

}  // namespace

// The leading dot test also rules out "." and "..", and the character set has no slash, backslash
// or colon, so a name that passes is a single path component.
bool SdkAdsModule::IsServableName(const std::string& name) {
    if (name.empty() || name.size() > 100 || name[0] == '.') return false;
    // The unsigned type matters: std::isalnum is undefined for negative values, which a plain char
    // can hold for bytes above 127.
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '.' || c == '_' || c == '-')) return false;
    return true;
}

std::string SdkAdsModule::CampaignProblem(const json& campaign) {
    // This test has to come first, since value() throws on anything that is not an object.
    if (!campaign.is_object()) return "a campaign must be a JSON object";
    // A missing id reads as a null json, which is not a string, so absent and wrongly typed ids
    // fail the same test.
    if (!campaign.value("id", json()).is_string()) return "a campaign needs an id text";
    auto ads = campaign.find("ads");
    if (ads == campaign.end() || !ads->is_array()) return "a campaign needs an ads array";
    for (const auto& item : *ads) {
        if (!item.is_object()) return "each ad must be a JSON object";
        if (!item.value("type", json()).is_number_integer()) return "each ad needs an integer type";
        // The name is the device's cache name: kept as given (devices must refuse bad ones).
        for (const char* name : {"name", "installLink", "url", "creative"})
            if (item.contains(name) && !item[name].is_string())
                return std::string(name) + " must be a text";
        // Either key is enough. With both present the load handler lets the creative win and
        // overwrites url.
        if (!item.contains("url") && !item.contains("creative"))
            return "each ad needs a url or a creative file name";
        if (item.contains("creative") && !IsServableName(item["creative"].get<std::string>()))
            return "creative must be a plain file name";
    }
    return "";
}

bool SdkAdsModule::Register(ServicesServer& server, std::string* error) {
    ServicesStore& store = server.Store();
    if (!store.Script(kSchema, error)) return false;
    auto seed = SeedFile::Section(server.Settings(), "sdk", error);
    if (!seed) return false;
    // The creatives folder sits beside the seed file: a seed at data/seed.json gives
    // data/creatives. Without a seed path creatives_ stays empty and /cr/{name} answers 404.
    if (server.Settings().seedPath)
        creatives_ = std::filesystem::path(*server.Settings().seedPath).parent_path() / "creatives";
    json ads = seed->value("ads", json::object());
    if (ads.is_object()) {
        if (ads.contains("config")) store.PutDocument("sdk_ads_config", "config", ads["config"]);
        // Kept in variables: items() of a temporary would outlive the document it walks.
        const json campaigns = ads.value("campaigns", json::object());
        const json sources = ads.value("sources", json::object());
        if (!campaigns.is_object() || !sources.is_object()) {
            if (error) *error = "the seed's sdk.ads campaigns and sources must be JSON objects";
            return false;
        }
        for (const auto& [type, campaign] : campaigns.items()) {
            // The conditional checks the slot type first, so a campaign under a bad key is
            // reported for its key and its content is not looked at.
            std::string why =
                SlotType(type) ? CampaignProblem(campaign) : "the type must be 1 to 7";
            if (!why.empty()) {
                if (error) *error = "the seed's ads campaign " + type + ": " + why;
                return false;
            }
            store.PutDocument("sdk_ads_campaigns", type, campaign);
        }
        for (const auto& [type, source] : sources.items()) {
            if (!SlotType(type) || !source.is_string()) {
                if (error) *error = "the seed's ad sources are texts by type 1 to 7";
                return false;
            }
            store.PutDocument("sdk_ads_sources", type, source);
        }
    }

    server.Get("/api/ads/config", [&store](const ServicesRequest& req, httplib::Response& res) {
        // Nothing is added to res when no user comes back, so the caller sees whatever
        // SdkBearer::User left there. The other device routes under /api/ads rely on the same
        // thing.
        if (!SdkBearer::User(store, req, res)) return;
        json config = DefaultConfig();
        // The merge is by top-level key: a stored {"fileLimitCount": 20} answers 20 together with
        // the default enableFirstRequestAds. A stored value that is not an object is ignored.
        if (auto doc = store.GetDocument("sdk_ads_config", "config"); doc && doc->is_object())
            config.update(*doc);
        ServicesReply::Json(res, config);
    });

    server.Get("/api/ads/load", [&store](const ServicesRequest& req, httplib::Response& res) {
        if (!SdkBearer::User(store, req, res)) return;
        auto type = SlotType(req.Query("type").value_or(""));
        if (!type) return ServicesReply::Error(res, 400, "type must be 1 to 7");
        auto campaign = store.GetDocument("sdk_ads_campaigns", std::to_string(*type));
        // A slot without a usable campaign is answered with an empty text, not an error status.
        // Checking the stored document again keeps the reads below from throwing on a missing or
        // wrongly typed field.
        if (!campaign || !CampaignProblem(*campaign).empty()) return ServicesReply::Text(res, "");
        json out = {{"id", (*campaign)["id"]}, {"ads", json::array()}};
        for (const auto& item : (*campaign)["ads"]) {
            // The reply is built field by field, so extra keys in the stored ad do not reach the
            // device. Missing texts become "".
            json ad = {{"type", item["type"]},
                       {"url", item.value("url", "")},
                       {"name", item.value("name", "")},
                       {"installLink", item.value("installLink", "")}};
            if (item.contains("creative"))
                ad["url"] = BaseOf(req) + "/cr/" + item["creative"].get<std::string>();
            out["ads"].push_back(ad);
        }
        ServicesReply::Json(res, out);
    });

    server.Post("/api/ads/interact", [&store, &server](const ServicesRequest& req,
                                                       httplib::Response& res) {
        auto userId = SdkBearer::User(store, req, res);
        if (!userId) return;
        auto body = req.JsonBody();
        if (!body || !body->is_object() || !body->value("campId", json()).is_string() ||
            !body->value("act", json()).is_number_integer() ||
            !body->value("type", json()).is_number_integer())
            return ServicesReply::Error(
                res, 400, "the body must be {\"campId\": text, \"act\": n, \"type\": n}");
        int act = (*body)["act"].get<int>();
        if (act != 1 && act != 2) return ServicesReply::Error(res, 400, "act must be 1 or 2");
        // The user id comes from the bearer check and not from the body, so a report is recorded
        // under the caller's own id.
        store.Execute(
            "INSERT INTO sdk_ads_interactions (user_id, camp_id, act, type, received_at) VALUES "
            "(?, ?, ?, ?, ?)",
            {*userId, (*body)["campId"].get<std::string>(), static_cast<int64_t>(act),
             (*body)["type"].get<int64_t>(), ServicesClock::FormatIso(server.Clock().Now())});
        ServicesReply::Text(res, "1");
    });

    server.Get("/api/ads/getAdSource", [&store](const ServicesRequest& req,
                                                httplib::Response& res) {
        if (!SdkBearer::User(store, req, res)) return;
        auto type = SlotType(req.Query("type").value_or(""));
        if (!type) return ServicesReply::Error(res, 400, "type must be 1 to 7");
        auto source = store.GetDocument("sdk_ads_sources", std::to_string(*type));
        // "1" is the answer for a slot with no stored source.
        ServicesReply::Text(res, source && source->is_string() ? source->get<std::string>() : "1");
    });

    // The creative files, by plain name only.
    server.Get("/cr/{name}", [this](const ServicesRequest& req, httplib::Response& res) {
        std::string name = req.PathParam("name");
        // The name is checked before it is joined to the folder, because path's / operator drops
        // the left side when the right side is absolute.
        if (!IsServableName(name) || creatives_.empty())
            return ServicesReply::Error(res, 404, "no such creative");
        // Binary mode keeps the bytes unchanged on Windows, where text mode would translate line
        // ends.
        std::ifstream file(creatives_ / name, std::ios::binary);
        if (!file) return ServicesReply::Error(res, 404, "no such creative");
        std::ostringstream bytes;
        bytes << file.rdbuf();
        ServicesReply::Bytes(res, bytes.str(), "image/png");
    });

    // PUT /__admin/sdk/ads/campaigns/{type} {"id": "...", "ads": [{"type": 6, "name": "v.png",
    // "installLink": "https://...", "creative": "video_portrait.png" | "url": "..."}]}.
    server.Put("/__admin/sdk/ads/campaigns/{type}", [&store](const ServicesRequest& req,
                                                             httplib::Response& res) {
        auto type = SlotType(req.PathParam("type"));
        if (!type) return ServicesReply::Error(res, 400, "type must be 1 to 7");
        auto body = req.JsonBody();
        std::string why = body ? CampaignProblem(*body) : "a campaign must be a JSON object";
        if (!why.empty()) return ServicesReply::Error(res, 400, why);
        // The body is stored whole, including keys the load handler does not return.
        store.PutDocument("sdk_ads_campaigns", std::to_string(*type), *body);
        ServicesReply::Json(res, *body);
    });
    // PUT /__admin/sdk/ads/source/{type} {"source": "0"}: the reply of getAdSource.
    server.Put("/__admin/sdk/ads/source/{type}",
               [&store](const ServicesRequest& req, httplib::Response& res) {
                   auto type = SlotType(req.PathParam("type"));
                   if (!type) return ServicesReply::Error(res, 400, "type must be 1 to 7");
                   auto body = req.JsonBody();
                   if (!body || !body->is_object() || !body->value("source", json()).is_string())
                       return ServicesReply::Error(res, 400, "the body must be {\"source\": text}");
                   // Only the source text is stored, not the object around it, since getAdSource
                   // expects a string document.
                   store.PutDocument("sdk_ads_sources", std::to_string(*type), (*body)["source"]);
                   ServicesReply::Json(res, *body);
               });
    // PUT /__admin/sdk/ads/config {"fileLimitCount": 60, "enableFirstRequestAds": true}.
    server.Put("/__admin/sdk/ads/config", [&store](const ServicesRequest& req,
                                                   httplib::Response& res) {
        auto body = req.JsonBody();
        if (!body || !body->is_object() ||
            (body->contains("fileLimitCount") && !(*body)["fileLimitCount"].is_number_integer()) ||
            (body->contains("enableFirstRequestAds") &&
             !(*body)["enableFirstRequestAds"].is_boolean()))
            return ServicesReply::Error(
                res, 400,
                "the body must be {\"fileLimitCount\": n, \"enableFirstRequestAds\": bool}");
        // Stored as sent, without the defaults: a key left out here is filled in when a device
        // reads the config.
        store.PutDocument("sdk_ads_config", "config", *body);
        ServicesReply::Json(res, *body);
    });
    // GET /__admin/sdk/ads/interactions: the show and click reports, oldest first.
    server.Get("/__admin/sdk/ads/interactions",
               [&store](const ServicesRequest&, httplib::Response& res) {
                   json list = json::array();
                   auto rows = store.Query(
                       "SELECT user_id, camp_id, act, type, received_at FROM sdk_ads_interactions "
                       "ORDER BY id");
                   if (rows)
                       for (const auto& row : *rows)
                           list.push_back({{"userId", row.Text("user_id")},
                                           {"campId", row.Text("camp_id")},
                                           {"act", row.Int("act")},
                                           {"type", row.Int("type")},
                                           {"time", row.Text("received_at")}});
                   ServicesReply::Json(res, list);
               });
    return true;
}
