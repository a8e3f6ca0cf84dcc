/*
 * Talks to the test store's services over HTTP and turns each reply into the callback an IStore
 * caller expects. A purchase goes from the sheet to PlaceOrder, then through ReplyJson and OrderOf
 * to the callback; the other calls skip the sheet. Replies share one path for network errors, bad
 * statuses and bodies that are not JSON objects. An empty base address means no store, and each
 * public call tests for it before doing anything else.
 */
#include "platform/store/HttpStore.h"

#include <nlohmann/json.hpp>

#include "engine/core/MainThreadQueue.h"
#include "engine/net/HttpClient.h"
#include "engine/settings/RuntimeSettings.h"
#include "platform/device/DeviceInfo.h"
#include "platform/store/StoreSheet.h"

namespace {
using nlohmann::json;

constexpr double kTimeoutSeconds = 10;

HttpRequest JsonRequest(const std::string& method, const std::string& url, const json& body) {
    HttpRequest request;
    request.method = method;
    request.url = url;
    request.headers = {{"Content-Type", "application/json"}};
    request.body = body.is_null() ? std::string() : body.dump();
    request.timeoutSeconds = kTimeoutSeconds;
    return request;
}

// The reply's JSON object, or the reason there is none.
std::optional<json> ReplyJson(const HttpResponse& response, std::string& error) {
    // Tested first, because without a reply there is no status or body worth reading.
    if (response.NetworkError()) {
        error = "the store cannot be reached: " + response.error;
        return std::nullopt;
    }
    // Parsing with exceptions off yields a discarded value for bad text. It comes before the
    // status test so that a refusal can carry the server's own words: a 404 with the Message "no
    // such product" becomes "the store answered 404: no such product".
    json body = json::parse(response.body, nullptr, false);
    if (response.status != 200) {
        error = "the store answered " + std::to_string(response.status);
        if (body.is_object() && body.contains("Message") && body["Message"].is_string())
            error += ": " + body["Message"].get<std::string>();
        return std::nullopt;
    }
    if (body.is_discarded() || !body.is_object()) {
        error = "the store's answer is not a JSON object";
        return std::nullopt;
    }
    return body;
}

// Absent fields become empty strings, so a caller cannot take a filled orderId or receipt for
// granted.
StoreOrder OrderOf(const json& j) {
    StoreOrder order;
    order.orderId = j.value("orderId", "");
    order.productId = j.value("productId", "");
    order.receipt = j.value("receipt", "");
    order.state = j.value("state", "");
    return order;
}

// Escapes a query value.
std::string Escape(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Works byte by byte, and unsigned so that the shift and the table index stay within 0 to 15.
    // A space is 0x20 and gives "%20"; a slash is 0x2F and gives "%2F". A multi-byte UTF-8
    // character becomes several escapes.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

// Used where an answer is known without a request, to keep IStore's promise that no callback runs
// inside the call.
template <class F>
void Later(F work) {
    MainThreadQueue::Post(std::move(work));
}
}  // namespace

// A run without a services address gets the empty string, which the calls below answer with "no
// store is configured".
HttpStore::HttpStore() : HttpStore(RuntimeSettings::ServicesUrl().value_or("")) {}

// The request paths start with "/", so trailing slashes are dropped here to avoid doubled ones; a
// base of nothing but slashes ends up empty and counts as no store.
HttpStore::HttpStore(std::string baseUrl) : baseUrl_(std::move(baseUrl)) {
    while (!baseUrl_.empty() && baseUrl_.back() == '/') baseUrl_.pop_back();
}

void HttpStore::Purchase(const StoreProduct& product, PurchaseDone done) {
    // Checked before the sheet is shown, so the player is not asked about a purchase that cannot
    // be placed.
    if (baseUrl_.empty()) {
        Later([done] { done(PurchaseOutcome::Failed, {}, "no store is configured"); });
        return;
    }
    // The sheet may answer after this store was replaced: it keeps its own copy of the address.
    StoreSheet::Show(product, [base = baseUrl_, product, done](bool buy) {
        if (!buy) {
            Later([done] { done(PurchaseOutcome::Cancelled, {}, ""); });
            return;
        }
        PlaceOrder(base, product, done);
    });
}

// Static, with the address passed in, because it runs from the sheet's callback, when the store
// object may be gone.
void HttpStore::PlaceOrder(const std::string& baseUrl, const StoreProduct& product,
                           PurchaseDone done) {
    json body = {{"productId", product.id}, {"deviceId", DeviceInfo::DeviceUniqueIdentifier()}};
    HttpClient::Send(JsonRequest("POST", baseUrl + "/api/store/orders", body),
                     [done](const HttpResponse& response) {
                         std::string error;
                         auto reply = ReplyJson(response, error);
                         if (!reply) return done(PurchaseOutcome::Failed, {}, error);
                         done(PurchaseOutcome::Paid, OrderOf(*reply), "");
                     });
}

void HttpStore::ListPaidOrders(OrdersDone done) {
    if (baseUrl_.empty()) {
        Later([done] { done(false, {}, "no store is configured"); });
        return;
    }
    HttpRequest request;
    request.url = baseUrl_ +
                  "/api/store/orders?deviceId=" + Escape(DeviceInfo::DeviceUniqueIdentifier()) +
                  "&state=paid";
    request.timeoutSeconds = kTimeoutSeconds;
    HttpClient::Send(std::move(request), [done](const HttpResponse& response) {
        std::string error;
        auto reply = ReplyJson(response, error);
        std::vector<StoreOrder> orders;
        // A missing "orders" key reads as null and so fails the array test; such a reply is a
        // failure, not an empty list.
        if (!reply || !(*reply)["orders"].is_array()) return done(false, orders, error);
        for (const json& o : (*reply)["orders"])
            if (o.is_object()) orders.push_back(OrderOf(o));
        done(true, orders, "");
    });
}

void HttpStore::Verify(const std::string& receipt, VerifyDone done) {
    if (baseUrl_.empty()) {
        Later([done] { done(false, {}, "no store is configured"); });
        return;
    }
    json body = {{"receipt", receipt}, {"deviceId", DeviceInfo::DeviceUniqueIdentifier()}};
    HttpClient::Send(JsonRequest("POST", baseUrl_ + "/api/store/verify", body),
                     [done, receipt](const HttpResponse& response) {
                         std::string error;
                         auto reply = ReplyJson(response, error);
                         // A reply without "valid" counts as an invalid receipt.
                         if (!reply || !reply->value("valid", false)) return done(false, {}, error);
                         StoreOrder order = OrderOf(*reply);
                         // The order carries the receipt that was asked about, whatever the reply
                         // holds in that field.
                         order.receipt = receipt;
                         done(true, order, "");
                     });
}

void HttpStore::Consume(const std::string& orderId, ConsumeDone done) {
    if (baseUrl_.empty()) {
        Later([done] { done(false, "no store is configured"); });
        return;
    }
    json body = {{"deviceId", DeviceInfo::DeviceUniqueIdentifier()}};
    HttpClient::Send(
        JsonRequest("POST", baseUrl_ + "/api/store/orders/" + Escape(orderId) + "/consume", body),
        [done](const HttpResponse& response) {
            // Consumed before (a retry after a lost answer) is as good as consumed now.
            if (response.status == 409) return done(true, "");
            std::string error;
            auto reply = ReplyJson(response, error);
            done(reply.has_value(), error);
        });
}
