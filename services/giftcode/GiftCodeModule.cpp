/*
 * Keeps a table of gift codes with start and end times, trades a valid code for its gift id, and
 * limits wrong attempts per device. Codes enter from the seed at registration or from the admin's
 * PUT, both through ReplaceCodes and ReadCode, which store them in lower case; redeeming lowers
 * the player's text the same way before the lookup. Sign-in is checked against cloud_sessions, a
 * table the schema here does not create.
 */
#include "services/giftcode/GiftCodeModule.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "services/SeedFile.h"
#include "services/ServicesServer.h"
#include "services/cloud/CloudTokens.h"

namespace {

using nlohmann::json;

// The script runs at each registration, so every statement tolerates what already exists.
// giftcode_failures has no unique key: two wrong attempts by one device in the same second must
// count as two rows.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS giftcode_codes (
  code TEXT PRIMARY KEY,
  gift_code TEXT NOT NULL,
  time_start TEXT NOT NULL,
  time_end TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS giftcode_failures (
  device_id TEXT NOT NULL,
  at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS giftcode_failures_device ON giftcode_failures (device_id, at);
)";

constexpr size_t kMaxIdLength = 128;

std::string Lower(std::string text) {
    // std::tolower is undefined for negative values, so each character is passed as unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The range 0x21 to 0x7e leaves out the space, control characters and non-ASCII bytes: "AB-12"
// passes, "AB 12" does not.
bool Printable(const std::string& text, size_t maxLength) {
    if (text.empty() || text.size() > maxLength) return false;
    for (unsigned char c : text)
        if (c < 0x21 || c > 0x7e) return false;
    return true;
}

// A missing field and one of another type both give nothing, so the typed get below cannot throw.
std::optional<std::string> TextField(const json& body, const char* name) {
    auto it = body.find(name);
    if (it == body.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

int64_t Seconds(ServicesClock::TimePoint t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

}  // namespace

// Stops at the first rule an entry breaks and writes the reason to `why`, which may be null and is
// left alone on success.
std::optional<GiftCodeModule::Code> GiftCodeModule::ReadCode(const json& j, std::string* why) {
    auto fail = [why](const char* reason) -> std::optional<Code> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (!j.is_object()) return fail("a gift code is an object");
    Code code;
    auto text = TextField(j, "code");
    auto gift = TextField(j, "giftCode");
    if (!text || !Printable(*text, kMaxCodeLength))
        return fail("code: 1 to 64 printable characters");
    if (!gift || !Printable(*gift, kMaxIdLength)) return fail("giftCode: a printable id");
    // Only the code loses its case: "Spring24" is stored as "spring24", while the gift id stays as
    // written.
    code.code = Lower(*text);
    code.giftCode = *gift;
    code.timeStart = TextField(j, "timeStart").value_or("");
    code.timeEnd = TextField(j, "timeEnd").value_or("");
    if (!ServicesClock::ParseIso(code.timeStart) || !ServicesClock::ParseIso(code.timeEnd))
        return fail("timeStart and timeEnd: ISO 8601 dates");
    return code;
}

bool GiftCodeModule::ReplaceCodes(const json& codes, bool keepExisting, std::string* error) {
    if (!codes.is_array()) {
        if (error) *error = "codes must be a list";
        return false;
    }
    // Every entry is read before the store is touched, so one bad entry leaves the present table
    // as it was.
    std::vector<Code> read;
    for (const json& j : codes) {
        std::string why;
        auto code = ReadCode(j, &why);
        if (!code) {
            if (error) *error = why;
            return false;
        }
        read.push_back(*code);
    }
    ServicesStore& store = server_->Store();
    return store.Transaction(
        [&] {
            // The delete shares the transaction with the inserts. Entries that differ only in case
            // have the same key: with "ABC" then "abc", replacing keeps the later one and seeding
            // keeps the earlier one.
            if (!keepExisting && !store.Execute("DELETE FROM giftcode_codes")) return false;
            for (const Code& c : read) {
                // The seed gives the first table; what the admin set since stands over it.
                const char* sql = keepExisting
                                      ? "INSERT OR IGNORE INTO giftcode_codes (code, gift_code, "
                                        "time_start, time_end) VALUES (?, ?, ?, ?)"
                                      : "INSERT OR REPLACE INTO giftcode_codes (code, gift_code, "
                                        "time_start, time_end) VALUES (?, ?, ?, ?)";
                if (!store.Execute(sql, {c.code, c.giftCode, c.timeStart, c.timeEnd})) return false;
            }
            return true;
        },
        error);
}

bool GiftCodeModule::SeedCodes(std::string* error) {
    auto section = SeedFile::Section(server_->Settings(), "giftcodes", error);
    if (!section) return false;
    std::string why;
    // A section without "codes" counts as an empty list and adds nothing.
    if (!ReplaceCodes(section->value("codes", json::array()), true, &why)) {
        if (error) *error = "the seed's giftcodes: " + why;
        return false;
    }
    return true;
}

int64_t GiftCodeModule::NowSeconds() const {
    return Seconds(server_->Clock().Now());
}

bool GiftCodeModule::Register(ServicesServer& server, std::string* error) {
    server_ = &server;
    // The tables must exist before SeedCodes inserts into them, and server_ must be set before
    // either SeedCodes or the routes use it.
    if (!server.Store().Script(kSchema, error)) return false;
    if (!SeedCodes(error)) return false;
    RegisterRedeem();
    RegisterAdmin();
    return true;
}

void GiftCodeModule::RegisterRedeem() {
    server_->Post("/giftcode/redeem", [this](const ServicesRequest& req, httplib::Response& res) {
        if (req.Body().size() > kMaxBodyBytes)
            return ServicesReply::Error(res, 413, "a redeem request is a few words");
        auto body = req.JsonBody();
        if (!body || !body->is_object()) return ServicesReply::Error(res, 400, "a JSON object");
        auto device = TextField(*body, "deviceId");
        if (!device || !Printable(*device, kMaxIdLength))
            return ServicesReply::Error(res, 400, "deviceId: a printable id");
        auto code = TextField(*body, "code");
        if (!code || code->empty()) return ServicesReply::Error(res, 400, "code: a text");
        ServicesStore& store = server_->Store();
        // A signed-in player sends the ID token; one that is not valid is refused, never
        // taken for a signed-out request.
        if (auto token = req.BearerToken()) {
            // Sessions are looked up by hash, so the presented token is hashed first. Another kind
            // of token finds no row, nor does one that expires at this very second. A request
            // without a bearer token skips this check.
            auto rows = store.Query(
                "SELECT uid FROM cloud_sessions WHERE token_hash = ? AND kind = 'id' AND "
                "expires_at > ?",
                {CloudTokens::Sha256Hex(*token), NowSeconds()});
            if (!rows || rows->empty())
                return ServicesReply::Error(res, 401, "a valid ID token is required");
        }

        // Held until the handler returns, so counting failures and recording a new one are one
        // step. Otherwise parallel guesses could all see a count below the limit.
        std::lock_guard lock(failuresMutex_);
        const int64_t now = NowSeconds();
        // Drops expired rows of all devices, which keeps the table small. The bound mirrors the
        // count below: with a window of 60 at time 1000, a row at 940 goes and one at 941 still
        // counts.
        store.Execute("DELETE FROM giftcode_failures WHERE at <= ?", {now - kFailureWindowSeconds});
        auto failures = store.Query(
            "SELECT COUNT(*) AS n FROM giftcode_failures WHERE device_id = ? AND at > ?",
            {*device, now - kFailureWindowSeconds});
        if (!failures) return ServicesReply::Error(res, 500, "the failures cannot be read");
        // Checked before the lookup, so a blocked device is refused even with a right code. The
        // refused attempt is not recorded and does not lengthen the block.
        if (!failures->empty() && failures->front().Int("n") >= kMaxFailures) {
            // The whole window is the longest wait needed; the oldest failure may age out sooner.
            res.set_header("Retry-After", std::to_string(kFailureWindowSeconds));
            return ServicesReply::Error(res, 429, "too many wrong codes: try again later");
        }
        std::optional<std::string> giftCode;
        // No stored code is longer than this, so an overlong text skips the lookup and counts as a
        // wrong code.
        if (code->size() <= kMaxCodeLength) {
            auto rows = store.Query(
                "SELECT gift_code, time_start, time_end FROM giftcode_codes WHERE code = ?",
                {Lower(*code)});
            if (rows && !rows->empty()) {
                const StoreRow& row = rows->front();
                auto start = ServicesClock::ParseIso(row.Text("time_start"));
                auto end = ServicesClock::ParseIso(row.Text("time_end"));
                const auto at = server_->Clock().Now();
                // The start is included and the end is not: a code running from 10:00 to 12:00
                // works at 10:00 and no longer at 12:00.
                if (start && end && *start <= at && at < *end) giftCode = row.Text("gift_code");
            }
        }
        // An unknown code and one outside its dates get the same answer, and both count towards
        // the device's limit.
        if (!giftCode) {
            store.Execute("INSERT INTO giftcode_failures (device_id, at) VALUES (?, ?)",
                          {*device, now});
            return ServicesReply::Error(res, 404, "no such code now");
        }
        // Success writes nothing: the code's row stays, and the device's earlier failures count
        // until they age out.
        ServicesReply::Json(res, {{"giftCode", *giftCode}});
    });
}

void GiftCodeModule::RegisterAdmin() {
    server_->Put("/__admin/giftcodes", [this](const ServicesRequest& req, httplib::Response& res) {
        auto body = req.JsonBody();
        if (!body || !body->is_object() || !body->contains("codes"))
            return ServicesReply::Error(res, 400, "{\"codes\": [...]}");
        std::string why;
        // Passing false swaps the whole table, so an empty list clears it.
        if (!ReplaceCodes((*body)["codes"], false, &why))
            return ServicesReply::Error(res, 400, why);
        ServicesReply::Json(res, {{"replaced", (*body)["codes"].size()}});
    });
    // The field names match those ReadCode takes, so this answer can be edited and sent back
    // through the PUT. Codes appear in their stored lower case.
    server_->Get("/__admin/giftcodes", [this](const ServicesRequest&, httplib::Response& res) {
        auto rows = server_->Store().Query(
            "SELECT code, gift_code, time_start, time_end FROM giftcode_codes ORDER BY code");
        if (!rows) return ServicesReply::Error(res, 500, "the codes cannot be read");
        json list = json::array();
        for (const StoreRow& row : *rows)
            list.push_back({{"code", row.Text("code")},
                            {"giftCode", row.Text("gift_code")},
                            {"timeStart", row.Text("time_start")},
                            {"timeEnd", row.Text("time_end")}});
        ServicesReply::Json(res, {{"codes", list}});
    });
}
