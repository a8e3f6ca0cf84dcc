#include "services/store/StoreModule.h"

#include <openssl/hmac.h>

#include "services/Encoding.h"
#include "services/SeedFile.h"
#include "services/ServicesServer.h"
#include "services/cloud/CloudTokens.h"

namespace {

using nlohmann::json;

constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS store_signing_key (
  id INTEGER PRIMARY KEY CHECK (id = 1),
  secret BLOB NOT NULL
);
CREATE TABLE IF NOT EXISTS store_products (
  id TEXT PRIMARY KEY,
  title TEXT NOT NULL,
  price TEXT NOT NULL,
  available INTEGER NOT NULL DEFAULT 1
);
CREATE TABLE IF NOT EXISTS store_orders (
  order_id TEXT PRIMARY KEY,
  product_id TEXT NOT NULL,
  device_id TEXT NOT NULL,
  state TEXT NOT NULL,
  created TEXT NOT NULL,
  consumed TEXT,
  receipt TEXT NOT NULL
);
)";

// Ids are short printable words: anything else is a client's mistake, not a lookup.
constexpr size_t kMaxIdLength = 128;

bool GoodId(const std::string& id) {
    if (id.empty() || id.size() > kMaxIdLength) return false;
    for (unsigned char c : id)
        if (c < 0x21 || c > 0x7e) return false;
    return true;
}

std::optional<std::string> StringField(const json& body, const char* name) {
    auto it = body.find(name);
    if (it == body.end() || !it->is_string()) return std::nullopt;
    std::string value = it->get<std::string>();
    if (!GoodId(value)) return std::nullopt;
    return value;
}

std::string Hmac(const std::string& key, const std::string& data) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(data.data()), data.size(), out, &length);
    return HexEncode(std::string_view(reinterpret_cast<const char*>(out), length));
}

json OrderJson(const StoreRow& row) {
    json order = {{"orderId", row.Text("order_id")},   {"productId", row.Text("product_id")},
                  {"deviceId", row.Text("device_id")}, {"state", row.Text("state")},
                  {"created", row.Text("created")},    {"receipt", row.Text("receipt")}};
    if (const StoreValue* consumed = row.Get("consumed");
        consumed && std::holds_alternative<std::string>(*consumed))
        order["consumed"] = std::get<std::string>(*consumed);
    return order;
}

std::optional<StoreRow> FindOrder(ServicesStore& store, const std::string& orderId) {
    auto rows = store.Query("SELECT * FROM store_orders WHERE order_id = ?", {orderId});
    if (!rows || rows->empty()) return std::nullopt;
    return rows->front();
}

}  // namespace

std::string StoreModule::EncodeReceipt(const json& fields, const std::string& key) {
    const std::string payload = Base64Encode(fields.dump());
    return payload + "." + Hmac(key, payload);
}

std::optional<json> StoreModule::DecodeReceipt(const std::string& receipt, const std::string& key) {
    const size_t dot = receipt.rfind('.');
    if (dot == std::string::npos || receipt.size() > 4096) return std::nullopt;
    const std::string payload = receipt.substr(0, dot);
    if (!CloudTokens::SameSecret(Hmac(key, payload), receipt.substr(dot + 1))) return std::nullopt;
    auto text = Base64Decode(payload);
    if (!text) return std::nullopt;
    json fields = json::parse(*text, nullptr, false);
    if (fields.is_discarded() || !fields.is_object()) return std::nullopt;
    return fields;
}

bool StoreModule::Register(ServicesServer& server, std::string* error) {
    server_ = &server;
    if (!server.Store().Script(kSchema, error)) return false;
    if (!LoadOrMakeKey(server.Store(), error)) return false;
    if (!SeedProducts(server, error)) return false;
    RegisterOrders(server);
    RegisterAdmin(server);
    return true;
}

bool StoreModule::LoadOrMakeKey(ServicesStore& store, std::string* error) {
    auto rows = store.Query("SELECT secret FROM store_signing_key WHERE id = 1", {}, error);
    if (!rows) return false;
    if (!rows->empty()) {
        key_ = rows->front().Text("secret");
        if (!key_.empty()) return true;
    }
    // Made once per database: receipts signed before a restart still verify after it.
    key_ = CloudTokens::RandomHex(32);
    return store.Execute("INSERT OR REPLACE INTO store_signing_key (id, secret) VALUES (1, ?)",
                         {StoreBlob{key_}}, error);
}

bool StoreModule::SeedProducts(ServicesServer& server, std::string* error) {
    auto store = SeedFile::Section(server.Settings(), "store", error);
    if (!store) return false;
    const json products = store->value("products", json::array());
    if (!products.is_array()) {
        if (error) *error = "the seed's store.products must be a list";
        return false;
    }
    for (const json& p : products) {
        if (!p.is_object()) continue;
        auto id = StringField(p, "id");
        if (!id) {
            if (error) *error = "a seeded store product has no usable id";
            return false;
        }
        // The admin's later changes stand over the seed.
        if (!server.Store().Execute(
                "INSERT OR IGNORE INTO store_products (id, title, price, available) "
                "VALUES (?, ?, ?, 1)",
                {*id, p.value("title", *id), p.value("price", "")}, error))
            return false;
    }
    return true;
}

void StoreModule::RegisterOrders(ServicesServer& server) {
    ServicesStore& store = server.Store();
    ServicesClock& clock = server.Clock();

    server.Post("/api/store/orders", [this, &store, &clock](const ServicesRequest& req,
                                                            httplib::Response& res) {
        auto body = req.JsonBody();
        if (!body || !body->is_object()) return ServicesReply::Error(res, 400, "a JSON object");
        auto product = StringField(*body, "productId");
        auto device = StringField(*body, "deviceId");
        if (!product || !device) return ServicesReply::Error(res, 400, "productId and deviceId");
        auto rows = store.Query("SELECT available FROM store_products WHERE id = ?", {*product});
        if (!rows || rows->empty() || rows->front().Int("available") != 1)
            return ServicesReply::Error(res, 400, "unknown product");
        const std::string orderId = "order_" + CloudTokens::RandomHex(12);
        const std::string time = ServicesClock::FormatIso(clock.Now());
        const std::string receipt = EncodeReceipt(
            {{"orderId", orderId}, {"productId", *product}, {"deviceId", *device}, {"time", time}},
            key_);
        if (!store.Execute("INSERT INTO store_orders (order_id, product_id, device_id, state, "
                           "created, receipt) VALUES (?, ?, ?, 'paid', ?, ?)",
                           {orderId, *product, *device, time, receipt}))
            return ServicesReply::Error(res, 500, "the order could not be kept");
        ServicesReply::Json(res, {{"orderId", orderId},
                                  {"productId", *product},
                                  {"receipt", receipt},
                                  {"state", "paid"}});
    });

    server.Post(
        "/api/store/verify", [this, &store](const ServicesRequest& req, httplib::Response& res) {
            auto body = req.JsonBody();
            if (!body || !body->is_object()) return ServicesReply::Error(res, 400, "a JSON object");
            auto device = StringField(*body, "deviceId");
            auto receipt = body->find("receipt");
            if (!device || receipt == body->end() || !receipt->is_string())
                return ServicesReply::Error(res, 400, "receipt and deviceId");
            auto fields = DecodeReceipt(receipt->get<std::string>(), key_);
            if (!fields) return ServicesReply::Error(res, 400, "bad signature");
            auto order = FindOrder(store, fields->value("orderId", ""));
            if (!order) return ServicesReply::Error(res, 400, "unknown order");
            if (order->Text("product_id") != fields->value("productId", "") ||
                order->Text("receipt") != receipt->get<std::string>())
                return ServicesReply::Error(res, 400, "another product");
            if (order->Text("device_id") != *device || fields->value("deviceId", "") != *device)
                return ServicesReply::Error(res, 400, "another device");
            ServicesReply::Json(res, {{"valid", true},
                                      {"orderId", order->Text("order_id")},
                                      {"productId", order->Text("product_id")},
                                      {"state", order->Text("state")}});
        });

    server.Post("/api/store/orders/{id}/consume", [this, &store, &clock](const ServicesRequest& req,
                                                                         httplib::Response& res) {
        auto body = req.JsonBody();
        auto device = body && body->is_object() ? StringField(*body, "deviceId") : std::nullopt;
        const std::string orderId = req.PathParam("id");
        if (!device || !GoodId(orderId)) return ServicesReply::Error(res, 400, "deviceId");
        std::lock_guard lock(consumeMutex_);
        auto order = FindOrder(store, orderId);
        if (!order) return ServicesReply::Error(res, 404, "unknown order");
        if (order->Text("device_id") != *device)
            return ServicesReply::Error(res, 403, "another device's order");
        if (order->Text("state") == "consumed") return ServicesReply::Error(res, 409, "consumed");
        if (!store.Execute(
                "UPDATE store_orders SET state = 'consumed', consumed = ? WHERE order_id = ?",
                {ServicesClock::FormatIso(clock.Now()), orderId}))
            return ServicesReply::Error(res, 500, "the order could not be updated");
        ServicesReply::Json(res, {{"orderId", orderId}, {"state", "consumed"}});
    });

    server.Get("/api/store/orders", [&store](const ServicesRequest& req, httplib::Response& res) {
        auto device = req.Query("deviceId");
        if (!device || !GoodId(*device)) return ServicesReply::Error(res, 400, "deviceId");
        const std::string state = req.Query("state").value_or("paid");
        if (state != "paid" && state != "consumed")
            return ServicesReply::Error(res, 400, "state is paid or consumed");
        auto rows = store.Query(
            "SELECT * FROM store_orders WHERE device_id = ? AND state = ? ORDER BY created",
            {*device, state});
        json orders = json::array();
        if (rows)
            for (const StoreRow& row : *rows) orders.push_back(OrderJson(row));
        ServicesReply::Json(res, {{"orders", orders}});
    });
}

void StoreModule::RegisterAdmin(ServicesServer& server) {
    ServicesStore& store = server.Store();
    server.Get("/__admin/store/orders", [&store](const ServicesRequest&, httplib::Response& res) {
        auto rows = store.Query("SELECT * FROM store_orders ORDER BY created");
        json orders = json::array();
        if (rows)
            for (const StoreRow& row : *rows) orders.push_back(OrderJson(row));
        auto products = store.Query("SELECT * FROM store_products ORDER BY id");
        json catalogue = json::array();
        if (products)
            for (const StoreRow& p : *products)
                catalogue.push_back({{"id", p.Text("id")},
                                     {"title", p.Text("title")},
                                     {"price", p.Text("price")},
                                     {"available", p.Int("available") == 1}});
        ServicesReply::Json(res, {{"orders", orders}, {"products", catalogue}});
    });
    server.Put("/__admin/store/products/{id}", [&store](const ServicesRequest& req,
                                                        httplib::Response& res) {
        const std::string id = req.PathParam("id");
        auto body = req.JsonBody();
        if (!GoodId(id) || !body || !body->is_object())
            return ServicesReply::Error(res, 400, "a product id and a JSON object");
        const json title = body->value("title", json(id));
        const json price = body->value("price", json(""));
        const json available = body->value("available", json(true));
        if (!title.is_string() || !price.is_string() || !available.is_boolean())
            return ServicesReply::Error(res, 400, "title and price are texts, available a flag");
        if (!store.Execute("INSERT INTO store_products (id, title, price, available) VALUES (?, "
                           "?, ?, ?) ON CONFLICT(id) DO UPDATE SET title = excluded.title, "
                           "price = excluded.price, available = excluded.available",
                           {id, title.get<std::string>(), price.get<std::string>(),
                            int64_t{available.get<bool>() ? 1 : 0}}))
            return ServicesReply::Error(res, 500, "the product could not be kept");
        ServicesReply::Json(
            res, {{"id", id}, {"title", title}, {"price", price}, {"available", available}});
    });
}
