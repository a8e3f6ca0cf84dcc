// The ad-mediation and attribution services: waterfalls and their fill rates, impressions
// counted once per ad and event, the seed's units, sessions that keep a device's adid, event
// tokens checked, and reports counted once per callback id.
#include <fstream>

#include "ServicesTestServer.h"
#include "services/attribution/AttributionModule.h"

namespace {

using nlohmann::json;

// Acts as the client of two services, ad mediation and attribution, and checks through the admin
// endpoints what they kept. For ads, a test sets up a unit, loads it, and reports impressions
// under the adId that the load returned. For attribution, a session gives a device its adid, and
// later reports carry a callbackId by which repeats are told apart. Each test begins with Start,
// so it has a fresh server.
class AdServicesTest : public ServicesTest {
protected:
    httplib::Result PutJson(const std::string& path, const json& body) {
        return client->Put(path.c_str(), body.dump(), "application/json");
    }
    json Load(const std::string& unit) {
        auto r = PostJson("/ads/v1/load",
                          {{"adUnitId", unit}, {"format", "REWARDED"}, {"instance", "dev-1"}});
        // Checks with EXPECT because ASSERT can't be used in a function that returns a value. A
        // load that finds no ad is also a 200; the "fill" field tells the two apart.
        EXPECT_TRUE(r && r->status == 200) << (r ? r->body : "no reply");
        return Json(r);
    }
};

TEST_F(AdServicesTest, TheFirstNetworkOfTheWaterfallThatFillsServesTheLoad) {
    Start();
    auto put = PutJson("/__admin/ads/units/local-rewarded",
                       {{"waterfall",
                         {{{"networkName", "LocalNetA"}, {"revenue", 0.018}, {"fillEvery", 2}},
                          {{"networkName", "LocalNetB"}, {"revenue", 0.009}}}},
                        {"durationSeconds", 15}});
    ASSERT_EQ(put->status, 200) << put->body;
    // A fills the first load of every two; B takes the others.
    std::vector<std::string> networks;
    // Network A with fillEvery 2 serves loads 1 and 3. B has no fillEvery and takes 2 and 4, which
    // A passes down.
    for (int i = 0; i < 4; ++i) {
        json ad = Load("local-rewarded");
        ASSERT_TRUE(ad.value("fill", false)) << ad;
        networks.push_back(ad.value("networkName", ""));
        EXPECT_EQ(ad.value("durationSeconds", 0.0), 15);
        EXPECT_FALSE(ad.value("adId", "").empty());
    }
    EXPECT_EQ(networks,
              (std::vector<std::string>{"LocalNetA", "LocalNetB", "LocalNetA", "LocalNetB"}));
    // The fifth load is A's turn again, hence A's revenue and not B's 0.009.
    EXPECT_DOUBLE_EQ(Load("local-rewarded").value("revenue", 0.0), 0.018);

    // A waterfall where nothing fills, and a unit nobody set up, answer no fill.
    PutJson("/__admin/ads/units/sparse",
            {{"waterfall", {{{"networkName", "Rare"}, {"revenue", 0.1}, {"fillEvery", 3}}}}});
    // With fillEvery 3 the first load fills and the second doesn't, and no other network stands
    // below to take it. The default passed to value() is the wrong answer on purpose, so a reply
    // without the field fails the check.
    EXPECT_TRUE(Load("sparse").value("fill", false));
    EXPECT_FALSE(Load("sparse").value("fill", true));
    EXPECT_FALSE(Load("unknown-unit").value("fill", true));
}

TEST_F(AdServicesTest, UnitsThatMakeNoSenseAndBadLoadsAre400) {
    Start();
    // One mistake to a row: not an object, a network without a name, negative revenue, a fillEvery
    // of 0, a duration given as text, and a flag given as a number.
    const json bad[] = {
        json::array(),
        {{"waterfall", {{{"revenue", 1}}}}},
        {{"waterfall", {{{"networkName", "A"}, {"revenue", -1}}}}},
        {{"waterfall", {{{"networkName", "A"}, {"fillEvery", 0}}}}},
        {{"durationSeconds", "long"}},
        {{"failDisplay", 1}},
    };
    for (const auto& unit : bad) {
        SCOPED_TRACE(unit.dump());
        EXPECT_EQ(PutJson("/__admin/ads/units/u1", unit)->status, 400);
    }
    // The %20 decodes to a space, so here the id in the path is put to the test.
    EXPECT_EQ(PutJson("/__admin/ads/units/bad%20id", json::object())->status, 400);
    EXPECT_EQ(PostJson("/ads/v1/load", {{"format", "REWARDED"}})->status, 400);
    // Posted directly because PostJson would dump the text as a quoted string, which is valid
    // JSON.
    EXPECT_EQ(client->Post("/ads/v1/load", "not json", "application/json")->status, 400);
}

TEST_F(AdServicesTest, AnImpressionIsCountedOncePerAdAndEvent) {
    Start();
    PutJson("/__admin/ads/units/u1",
            {{"waterfall", {{{"networkName", "LocalNetA"}, {"revenue", 0.02}}}},
             {"failDisplay", true}});
    json ad = Load("u1");
    EXPECT_TRUE(ad.value("failDisplay", false));
    const std::string id = ad.value("adId", "");
    // Five reports with two repeats leave three entries: display, click and hidden. The repeats
    // are still answered 200, so a client that sends one again sees no error.
    for (const char* event : {"display", "display", "click", "hidden", "hidden"}) {
        auto r = PostJson("/ads/v1/impressions", {{"adId", id}, {"event", event}});
        ASSERT_EQ(r->status, 200) << r->body;
    }
    EXPECT_EQ(PostJson("/ads/v1/impressions", {{"adId", id}, {"event", "explode"}})->status, 400);
    // An unknown ad is a 404, while an unknown event on a known ad, as above, is a 400.
    EXPECT_EQ(PostJson("/ads/v1/impressions", {{"adId", "ad-none"}, {"event", "display"}})->status,
              404);
    json list = Json(client->Get("/__admin/ads/impressions"));
    ASSERT_EQ(list.size(), 3u) << list;
    EXPECT_EQ(list[0].value("event", ""), "display");
    // The impression report held just the ad's id and the event. Network, revenue and instance
    // must come from the load that handed out the id.
    EXPECT_EQ(list[0].value("networkName", ""), "LocalNetA");
    EXPECT_DOUBLE_EQ(list[0].value("revenue", 0.0), 0.02);
    EXPECT_EQ(list[0].value("instance", ""), "dev-1");
    EXPECT_EQ(list[2].value("event", ""), "hidden");
}

TEST_F(AdServicesTest, TheShippedSeedHoldsTheLocalUnits) {
    ServicesSettings settings;
    settings.seedPath = std::string(LANE_SOURCE_DIR) + "/content/services/seed.json";
    Start(settings);
    json units = Json(client->Get("/__admin/ads/units"));
    // Keyed by id, so the order in which the server lists the units doesn't matter.
    std::map<std::string, json> byId;
    for (const auto& unit : units) byId[unit.value("adUnitId", "")] = unit;
    // Has to stop the test here: indexing the map with a missing id would quietly add a null unit.
    ASSERT_TRUE(byId.count("local-rewarded") && byId.count("local-interstitial") &&
                byId.count("3f9a1c0b7e2d4a65"))
        << units;
    EXPECT_EQ(byId["local-rewarded"]["waterfall"].size(), 2u);
    EXPECT_EQ(Load("local-interstitial").value("durationSeconds", 0.0), 5);
    EXPECT_DOUBLE_EQ(Load("3f9a1c0b7e2d4a65").value("revenue", 0.0), 0.012);
}

TEST_F(AdServicesTest, ASessionKeepsTheDevicesAdidAndGivesTheAdminsAttribution) {
    Start();
    auto session = [&](const std::string& device) {
        auto r = PostJson("/attribution/v1/session",
                          {{"appToken", "app"}, {"deviceId", device}, {"environment", "sandbox"}});
        EXPECT_EQ(r->status, 200) << r->body;
        return Json(r);
    };
    const std::string adid = session("dev-1").value("adid", "");
    EXPECT_EQ(adid.size(), 32u);
    // The same device gets the same adid on every call here, and another device gets a different
    // one.
    EXPECT_EQ(session("dev-1").value("adid", ""), adid);
    EXPECT_NE(session("dev-2").value("adid", ""), adid);
    EXPECT_EQ(session("dev-1")["attribution"].value("network", ""), "Organic");
    ASSERT_EQ(PutJson("/__admin/attribution/attribution",
                      {{"network", "Lanes Ads"}, {"campaign", "winter"}})
                  ->status,
              200);
    // A device that already had sessions gets the new attribution too, so it isn't fixed at the
    // first one.
    json attribution = session("dev-1")["attribution"];
    EXPECT_EQ(attribution.value("network", ""), "Lanes Ads");
    EXPECT_EQ(attribution.value("campaign", ""), "winter");
    // Refused because the deviceId is missing.
    EXPECT_EQ(PostJson("/attribution/v1/session", {{"appToken", "app"}})->status, 400);
}

TEST_F(AdServicesTest, EventTokensAreCheckedAndACallbackIdIsCountedOnce) {
    Start();
    // The accepted token is six lower-case letters and digits. The others differ by upper case,
    // one character too few, one too many, a dash, or being empty.
    struct Case {
        const char* token;
        int status;
    } cases[] = {{"qm7tzd", 200},  {"QM7TZD", 400}, {"qm7tz", 400},
                 {"qm7tzd1", 400}, {"qm-tzd", 400}, {"", 400}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        // A fresh id for each case, so none is taken for a repeat. The accepted token gets cb1,
        // which is sent again below.
        const std::string id = "cb" + std::to_string(++n);
        auto r = PostJson("/attribution/v1/event",
                          {{"adid", "a1"}, {"eventToken", c.token}, {"callbackId", id}});
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, c.status) << r->body;
        json answer = Json(r);
        // Holds for the refused reports as well: the reply names the report it answers and gives a
        // message and a time.
        EXPECT_EQ(answer.value("callbackId", ""), id);
        EXPECT_EQ(answer.value("adid", ""), "a1");
        EXPECT_FALSE(answer.value("message", "").empty());
        EXPECT_FALSE(answer.value("timestamp", "").empty());
    }
    // The same report sent again (its reply was lost) is answered and not counted again.
    auto again = PostJson("/attribution/v1/event",
                          {{"adid", "a1"}, {"eventToken", "qm7tzd"}, {"callbackId", "cb1"}});
    EXPECT_EQ(again->status, 200);
    auto revenue = PostJson("/attribution/v1/ad_revenue", {{"adid", "a1"},
                                                           {"callbackId", "r1"},
                                                           {"source", "applovin_max_sdk"},
                                                           {"revenue", 0.018},
                                                           {"currency", "USD"}});
    EXPECT_EQ(revenue->status, 200) << revenue->body;
    // Uses its own id, r2, so the refusal is due to the negative revenue and not to a repeat of
    // r1.
    EXPECT_EQ(PostJson("/attribution/v1/ad_revenue",
                       {{"adid", "a1"}, {"callbackId", "r2"}, {"source", "x"}, {"revenue", -1}})
                  ->status,
              400);
    json events = Json(client->Get("/__admin/attribution/events"));
    // What remains is cb1, counted once, and r1. The five refused tokens, the second cb1 and r2
    // leave no entry.
    ASSERT_EQ(events.size(), 2u) << events;
    EXPECT_EQ(events[0].value("eventToken", ""), "qm7tzd");
    EXPECT_EQ(events[1].value("kind", ""), "ad_revenue");
    EXPECT_DOUBLE_EQ(events[1]["body"].value("revenue", 0.0), 0.018);
    // The kind filter leaves out the ad_revenue entry.
    EXPECT_EQ(Json(client->Get("/__admin/attribution/events?kind=event")).size(), 1u);
}

}  // namespace
