// The test store: orders with signed receipts, their verification against forgery, replays
// and other devices, consumption once, the catalogue from the seed and the admin, and a
// signing key that outlives a restart but never leaves the process.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "ServicesTestServer.h"
#include "services/store/StoreModule.h"

namespace {
using nlohmann::json;

// Drives the store's HTTP endpoints on a services process seeded with a small catalogue.
// StartWithCatalogue comes first in each test, since the helpers need a running server. Order
// returns the JSON whose receipt and orderId are then handed to Verify and Consume, and those two
// reduce an answer to its status. The admin routes and a direct query of the server's database
// show what the player's routes do not.
class StoreTest : public ServicesTest {
protected:
    // The settings are taken by value, so a caller's copy keeps its own fields and can start a
    // second server on the same database. The process id in the file name keeps test programs
    // running side by side from overwriting each other's seed.
    void StartWithCatalogue(ServicesSettings settings = {}) {
        seedFile = std::filesystem::temp_directory_path() /
                   ("store_seed_" + std::to_string(::getpid()) + ".json");
        // The stream is a temporary that closes at the end of this statement, so the whole seed is
        // on disk before Start is given its path.
        std::ofstream(seedFile) << R"({"store": {"products": [
            {"id": "gem_pack_0", "title": "100 Gems", "price": "$0.99"},
            {"id": "no_ads_pack", "title": "No Ads", "price": "$4.99"}]}})";
        settings.seedPath = seedFile.string();
        Start(settings);
    }
    // A restart within a test writes the same file name again, so one removal is enough.
    void TearDown() override {
        ServicesTest::TearDown();
        std::filesystem::remove(seedFile);
    }
    // Uses EXPECT rather than ASSERT because ASSERT can only return from a void function. A
    // missing response gives a null JSON value after the failure is recorded.
    json Order(const std::string& product, const std::string& device, int status = 200) {
        auto r = PostJson("/api/store/orders", {{"productId", product}, {"deviceId", device}});
        EXPECT_TRUE(r);
        if (!r) return {};
        EXPECT_EQ(r->status, status) << r->body;
        return Json(r);
    }
    // Returns 0 when no response came, which matches none of the expected statuses and so fails
    // the caller's check.
    int Verify(const std::string& receipt, const std::string& device) {
        auto r = PostJson("/api/store/verify", {{"receipt", receipt}, {"deviceId", device}});
        return r ? r->status : 0;
    }
    int Consume(const std::string& orderId, const std::string& device) {
        auto r = PostJson("/api/store/orders/" + orderId + "/consume", {{"deviceId", device}});
        return r ? r->status : 0;
    }
    std::filesystem::path seedFile;
};

TEST_F(StoreTest, AnOrderIsSignedVerifiedListedAndConsumedOnce) {
    StartWithCatalogue();
    json order = Order("gem_pack_0", "device-a");
    ASSERT_TRUE(order["receipt"].is_string());
    EXPECT_EQ(order["state"], "paid");
    const std::string id = order["orderId"];
    const std::string receipt = order["receipt"];
    EXPECT_EQ(Verify(receipt, "device-a"), 200);

    auto listed = Json(client->Get("/api/store/orders?deviceId=device-a&state=paid"));
    ASSERT_EQ(listed["orders"].size(), 1u);
    EXPECT_EQ(listed["orders"][0]["orderId"], id);
    EXPECT_TRUE(
        Json(client->Get("/api/store/orders?deviceId=device-b&state=paid"))["orders"].empty());

    // Tried while the order is still paid, so the 200 on the next line also proves that the
    // refused call did not use the order up.
    EXPECT_EQ(Consume(id, "device-b"), 403) << "another device's order";
    EXPECT_EQ(Consume(id, "device-a"), 200);
    EXPECT_EQ(Consume(id, "device-a"), 409);
    EXPECT_TRUE(
        Json(client->Get("/api/store/orders?deviceId=device-a&state=paid"))["orders"].empty());
    // Consuming changes the state and keeps the record: the order leaves the paid list but remains
    // here.
    auto admin = Json(client->Get("/__admin/store/orders"));
    ASSERT_EQ(admin["orders"].size(), 1u);
    EXPECT_EQ(admin["orders"][0]["state"], "consumed");
}

TEST_F(StoreTest, ForgedOrForeignReceiptsAndBadRequestsAreRefused) {
    StartWithCatalogue();
    json order = Order("gem_pack_0", "device-a");
    const std::string receipt = order["receipt"];
    // Everything before the last dot is the payload. Adding ".00" to it below keeps the genuine
    // content and replaces only the signature.
    const std::string payload = receipt.substr(0, receipt.rfind('.'));
    struct Case {
        std::string receipt, device;
        const char* why;
    };
    // Claims the real order and device but names the dearer product. EncodeReceipt gives it the
    // receipt format, signed with a key that is not the server's.
    const json forgedFields = {{"orderId", order["orderId"]},
                               {"productId", "no_ads_pack"},
                               {"deviceId", "device-a"},
                               {"time", "2026-01-01T00:00:00Z"}};
    // Each element names Case because a range-for over a braced list deduces its type from the
    // elements, and bare inner braces have none.
    for (const Case& c : {
             Case{receipt, "device-b", "another device"},
             Case{payload + ".00", "device-a", "a bad signature"},
             Case{StoreModule::EncodeReceipt(forgedFields, "guessed-key"), "device-a",
                  "signed with another key"},
             Case{"", "device-a", "empty"},
             Case{std::string(5000, 'a'), "device-a", "oversized"},
         })
        EXPECT_EQ(Verify(c.receipt, c.device), 400) << c.why;
    // Unknown products and malformed bodies.
    Order("not_a_product", "device-a", 400);
    Order("gem_pack_0", "", 400);
    Order("gem_pack_0", std::string(300, 'x'), 400);
    auto r = client->Post("/api/store/orders", "{not json", "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 400);
    EXPECT_EQ(Consume("order_unknown", "device-a"), 404);
    EXPECT_EQ(client->Get("/api/store/orders")->status, 400) << "a device id is required";
}

TEST_F(StoreTest, TheKeyOutlivesARestartAndIsNeverShown) {
    const auto db = std::filesystem::temp_directory_path() /
                    ("store_db_" + std::to_string(::getpid()) + ".sqlite");
    // A file left by an earlier process with the same id would bring its old key along, so the
    // first start must find none.
    std::filesystem::remove(db);
    ServicesSettings settings;
    settings.dbPath = db.string();
    StartWithCatalogue(settings);
    json order = Order("no_ads_pack", "device-a");
    auto key = server->Store().Query("SELECT secret FROM store_signing_key");
    ASSERT_TRUE(key && !key->empty());
    const std::string secret = key->front().Text("secret");
    // The length also gives the search below its meaning, as a very short key could turn up in the
    // text by chance.
    ASSERT_GE(secret.size(), 32u);
    server->Stop();
    // The first server is destroyed before the next one opens the same database file, so the key
    // can only come from that file.
    server.reset();
    StartWithCatalogue(settings);
    EXPECT_EQ(Verify(order["receipt"], "device-a"), 200) << "signed before the restart";
    // The key is in no answer and in no recorded request.
    const std::string everything =
        client->Get("/__admin/store/orders")->body + Recorded().dump() + logged;
    EXPECT_EQ(everything.find(secret), std::string::npos);
    server->Stop();
    std::filesystem::remove(db);
}

TEST_F(StoreTest, TheAdminChangesTheCatalogue) {
    StartWithCatalogue();
    auto put = [&](const std::string& id, const json& body) {
        auto r =
            client->Put(("/__admin/store/products/" + id).c_str(), body.dump(), "application/json");
        return r ? r->status : 0;
    };
    // Only the changed field is sent for a product that exists. Switching it off makes the
    // following order fail with 400.
    EXPECT_EQ(put("gem_pack_0", {{"available", false}}), 200);
    Order("gem_pack_0", "device-a", 400);
    // An id absent from the seed creates a product, which can be ordered at once.
    EXPECT_EQ(put("event_pack_1", {{"title", "Event pack"}, {"price", "$1.99"}}), 200);
    Order("event_pack_1", "device-a");
    // Prices are text such as "$1.99", so a number is refused.
    EXPECT_EQ(put("event_pack_1", {{"price", 3}}), 400);
}
}  // namespace
