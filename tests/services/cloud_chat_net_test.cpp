// The backend's rules for players: provider tokens bound to the app's client id, the profile
// name, and the world chat's node (stamped members, checked texts, a write rate, the newest
// 20 kept, no removals by players). Started with the shipped seed.
#include "ServicesTestServer.h"
#include "services/cloud/ChatRules.h"

namespace {

using nlohmann::json;

// ProviderToken asks for this audience unless a test names another, so the audience cases differ
// from a good sign-in in that one value.
constexpr const char* kClientId =
    "381927465012-lb7q2m9x4k1c8v6n3t0r5w2e9y7u4i1o.apps.googleusercontent.com";

// Each test talks HTTP to a backend whose clock stands still at 08:00 until Pin moves it, so
// expiry, stamps and the write rate can be checked to the second. ProviderToken gets a token and
// SignIn trades it for a session; Session does both, and Bearer turns the result into the header
// that Send needs.
class CloudChatServicesTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        ServicesSettings settings;
        settings.fixedTime = "2026-03-09T08:00:00Z";
        settings.seedPath = std::string(LANE_SOURCE_DIR) + "/content/services/seed.json";
        Start(settings);
    }
    void Pin(const std::string& iso) {
        ASSERT_EQ(PostJson("/__admin/clock", {{"fixedTime", iso}})->status, 200);
    }
    std::string ProviderToken(const std::string& provider, const std::string& identity,
                              const std::string& audience = kClientId,
                              const std::string& nonce = "") {
        return Json(PostJson("/cloud/v1/idp/" + provider + "/token",
                             {{"identity", identity}, {"nonce", nonce}, {"audience", audience}}))
            .value("token", "");
    }
    httplib::Result SignIn(const std::string& provider, const std::string& token,
                           const std::string& rawNonce = "") {
        return PostJson("/cloud/v1/auth/idp",
                        {{"provider", provider}, {"token", token}, {"rawNonce", rawNonce}});
    }
    // Gets a fresh token on each call, because a token is spent by its first sign-in. Two calls
    // with one identity therefore give two sessions of the same user.
    json Session(const std::string& identity) {
        auto r = SignIn("google", ProviderToken("google", identity));
        EXPECT_TRUE(r && r->status == 200) << (r ? r->body : "no reply");
        return Json(r);
    }
    httplib::Headers Bearer(const json& session) {
        return {{"Authorization", "Bearer " + session.value("idToken", "")}};
    }
    httplib::Result Send(const json& session, const std::string& key, const json& body) {
        return client->Patch(("/cloud/v1/db/messages/" + key).c_str(), Bearer(session), body.dump(),
                             "application/json");
    }
    // Reads without a token and sets no limit, so the count it gives is what the node really
    // holds, oldest first.
    json Messages() {
        return Json(client->Get("/cloud/v1/db/messages?orderBy=timestamp"))["children"];
    }
};

TEST_F(CloudChatServicesTest, ForgedProviderTokensNeverSignIn) {
    // The same account through the same provider is always the same user.
    EXPECT_EQ(Session("player1@player.test")["uid"], Session("player1@player.test")["uid"]);
    EXPECT_NE(Session("player1@player.test")["uid"], Session("player2@player.test")["uid"]);

    std::string reused = ProviderToken("google", "player1@player.test");
    // This sign-in has to succeed: it spends the token, and the 401 expected for it below means
    // something only then.
    ASSERT_EQ(SignIn("google", reused)->status, 200);
    std::string expired = ProviderToken("google", "player1@player.test");
    std::string rawNonce = "raw-nonce-of-the-app";
    std::string apple =
        ProviderToken("apple", "player1@player.test", kClientId,
                      // SHA-256 of "raw-nonce-of-the-app", as the app sends it.
                      "6c456c5bf7cff2eb6ddbabb8adae5defe4fe33c57755217ec484e48bcccbb440");
    // The calls are lambdas so that each clock change happens when the loop gets there. The
    // expired case has to stay last: it moves the clock ten minutes and a second on, after which
    // the Apple token would be out of date too and its case would no longer test the nonce.
    struct Case {
        const char* what;
        std::function<httplib::Result()> call;
    } cases[] = {
        {"unknown", [&] { return SignIn("google", std::string(64, 'a')); }},
        {"reused", [&] { return SignIn("google", reused); }},
        {"wrong audience",
         [&] { return SignIn("google", ProviderToken("google", "x@player.test", "other-app")); }},
        {"no audience",
         [&] { return SignIn("google", ProviderToken("google", "x@player.test", "")); }},
        {"another provider's token",
         [&] { return SignIn("facebook", ProviderToken("google", "x@player.test")); }},
        {"wrong nonce", [&] { return SignIn("apple", apple, rawNonce + "x"); }},
        {"expired",
         [&] {
             Pin("2026-03-09T08:10:01Z");
             return SignIn("google", expired);
         }},
    };
    for (const auto& c : cases) {
        auto r = c.call();
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->status, 401) << c.what << ": " << r->body;
    }
}

TEST_F(CloudChatServicesTest, TheProfileNameIsTrimmedCheckedAndMasked) {
    json session = Session("player1@player.test");
    // The length is checked at its edge: 16 characters pass and 17 do not. Blanks alone are
    // refused, as nothing is left after trimming. The accented name is five bytes but three code
    // points, and U+0085 is a control character of two bytes in UTF-8, which a check for ASCII
    // controls would miss.
    struct Case {
        std::string sent;
        int status;
        std::string stored;
    } cases[] = {
        {"  Ann  ", 200, "Ann"},
        {"you bad", 200, "you ****"},
        {"Sixteen_chars_ok", 200, "Sixteen_chars_ok"},
        {"Seventeen_chars_x", 400, ""},
        {"   ", 400, ""},
        {"tab\there", 400, ""},
        {"\xC3\xA9t\xC3\xA9", 200, "\xC3\xA9t\xC3\xA9"},
        {"next\xC2\x85line", 400, ""},
    };
    for (const auto& c : cases) {
        auto r = client->Put("/cloud/v1/auth/profile", Bearer(session),
                             json{{"displayName", c.sent}}.dump(), "application/json");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, c.status) << c.sent;
        if (c.status == 200) EXPECT_EQ(Json(r)["displayName"], c.stored) << c.sent;
    }
    EXPECT_EQ(
        client
            ->Put("/cloud/v1/auth/profile", json{{"displayName", "Ann"}}.dump(), "application/json")
            ->status,
        401);
}

TEST_F(CloudChatServicesTest, ChatMembersAreStampedAndTextsChecked) {
    json ann = Session("player1@player.test");
    client->Put("/cloud/v1/auth/profile", Bearer(ann), json{{"displayName", "Ann"}}.dump(),
                "application/json");
    // The first three members claim another author, name and time; the checks below expect the
    // backend's own values in their place, while battleDifficulty comes back as sent.
    auto sent = Send(ann, "m1",
                     {{"userID", "someone-else"},
                      {"username", "Admin"},
                      {"timestamp", 1},
                      {"message", "hello"},
                      {"stickerId", ""},
                      {"battleDifficulty", 2},
                      {"battleId", "1-3"}});
    ASSERT_EQ(sent->status, 200) << sent->body;
    json stored = Messages().back()["value"];
    EXPECT_EQ(stored["userID"], ann["uid"]);
    EXPECT_EQ(stored["username"], "Ann");
    EXPECT_EQ(stored["timestamp"], 1773043200000) << "the backend's clock, in milliseconds";
    EXPECT_EQ(stored["battleDifficulty"], 2);

    // The NUL text is given its length, 6 + 1 + 5 = 12, because a plain literal would end at the
    // NUL. The C1 text is split into two literals since the b would otherwise be read as a further
    // digit of the hex escape.
    struct Case {
        const char* what;
        json body;
        int status;
    } cases[] = {
        {"200 code points", {{"message", std::string(200, 'a')}}, 200},
        {"201 code points", {{"message", std::string(201, 'a')}}, 400},
        {"a known sticker", {{"message", ""}, {"stickerId", "gg"}}, 200},
        {"an unknown sticker", {{"message", ""}, {"stickerId", "nope"}}, 400},
        {"neither", {{"message", ""}, {"stickerId", ""}}, 400},
        {"a number for text", {{"message", 5}}, 400},
        {"a NUL inside", {{"message", std::string("before\0after", 12)}}, 400},
        {"an escape sequence", {{"message", "\x1b[31mred"}}, 400},
        {"a C1 control",
         {{"message",
           "a\xc2\x85"
           "b"}},
         400},
        {"a tab", {{"message", "a\tb"}}, 400},
        {"difficulty beyond 32 bits", {{"message", "x"}, {"battleDifficulty", 1ll << 40}}, 400},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case on a clock of its own, clear of the write rate.
        char iso[32];
        // n is raised when the key is built below, so the first case runs at 08:01 with key c0 and
        // the eleventh at 08:11 with key c10.
        std::snprintf(iso, sizeof iso, "2026-03-09T08:%02d:00Z", n + 1);
        Pin(iso);
        auto r = Send(ann, "c" + std::to_string(n++), c.body);
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->status, c.status) << c.what << ": " << r->body;
    }
    // Far past the last case, so the 403 for the second write to m1 cannot be a matter of the
    // rate. Deleting is refused even to the message's author.
    Pin("2026-03-09T08:30:00Z");
    EXPECT_EQ(Send(ann, "m1", {{"message", "again"}})->status, 403) << "written once";
    EXPECT_EQ(client->Delete("/cloud/v1/db/messages/m1", Bearer(ann))->status, 403);
    EXPECT_EQ(
        client->Patch("/cloud/v1/db/messages/m9", json{{"message", "x"}}.dump(), "application/json")
            ->status,
        401);
}

TEST_F(CloudChatServicesTest, FiveWritesPerTenSecondsAndTheNewestTwentyKept) {
    json ann = Session("player1@player.test");
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(Send(ann, "r" + std::to_string(i), {{"message", "x"}})->status, 200);
    EXPECT_EQ(Send(ann, "r5", {{"message", "x"}})->status, 429);
    // Another player has a rate of their own.
    EXPECT_EQ(Send(Session("player2@player.test"), "b0", {{"message", "x"}})->status, 200);

    // A minute between writes keeps each clear of the rate: i = 0 writes w100 at 08:10 and i = 24
    // writes w124 at 08:34.
    for (int i = 0; i < 25; ++i) {
        char iso[32];
        std::snprintf(iso, sizeof iso, "2026-03-09T08:%02d:00Z", 10 + i);
        Pin(iso);
        ASSERT_EQ(Send(ann, "w" + std::to_string(100 + i), {{"message", "n"}})->status, 200);
    }
    // 31 messages were accepted: 5 r, 1 b and 25 w. Keeping 20 drops the oldest 11, which are r0
    // to r4, b0 and w100 to w104, so w105 comes first.
    json children = Messages();
    ASSERT_EQ(children.size(), 20u);
    EXPECT_EQ(children.front()["key"], "w105");
    EXPECT_EQ(children.back()["key"], "w124");
}

TEST(ChatRules, MasksWholeWordsInAnyCase) {
    ChatRules rules;
    // The star stands for one character, a letter or a blank alike. The spaces and the capital of
    // Darn must not matter, and the empty entry must not match everything, or the ordinary texts
    // below would change.
    rules.SetBannedWords({"b*d", " Darn ", "darn", ""});
    // The mask is four stars whatever the length of the word, so bad grows by one. A word ends at
    // punctuation as well as at a blank, but badly stays, since the match has to cover the whole
    // word.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"bad", "****"},    {"BED day", "**** day"},
                 {"badly", "badly"}, {"oh darn!", "oh ****!"},
                 {"", ""},           {"b d", "****"}};
    for (const auto& c : cases) EXPECT_EQ(rules.Mask(c.in), c.out) << c.in;
}

}  // namespace
