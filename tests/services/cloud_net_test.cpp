// The cloud backend: remote configuration with its seed and throttling, sign-in with
// single-use provider tokens, per-user storage with generations, the database's ordered
// queries and long-polled changes, and analytics.
#include <fstream>
#include <thread>

#include "ServicesTestServer.h"
#include "services/cloud/CloudBackendModule.h"
#include "services/cloud/CloudTokens.h"

namespace {

using nlohmann::json;

// Tests start the server themselves, since they need different settings: StartPinned where token
// lifetimes are measured to the second, plain Start where the time does not matter, and settings
// of their own where a seed file is needed. SignIn gives the session whose idToken PutObject and
// the database writes carry as bearer token.
class CloudServicesTest : public ServicesTest {
protected:
    void StartPinned(ServicesSettings settings = {}) {
        settings.fixedTime = "2026-03-09T08:00:00Z";
        Start(settings);
    }
    void Pin(const std::string& iso) {
        ASSERT_EQ(PostJson("/__admin/clock", {{"fixedTime", iso}})->status, 200);
    }
    std::string ProviderToken(const std::string& provider, const std::string& identity,
                              const std::string& nonce = "") {
        auto r = PostJson("/cloud/v1/idp/" + provider + "/token",
                          {{"identity", identity}, {"nonce", nonce}});
        // EXPECT, because ASSERT cannot be used in a function that returns a value. The
        // conditional keeps the message from reading a reply that is not there.
        EXPECT_TRUE(r && r->status == 200) << (r ? r->body : "no reply");
        return Json(r).value("token", "");
    }
    // Signs in with Google as `identity`: the session answer.
    json SignIn(const std::string& identity) {
        auto r = PostJson("/cloud/v1/auth/idp",
                          {{"provider", "google"}, {"token", ProviderToken("google", identity)}});
        EXPECT_TRUE(r && r->status == 200) << (r ? r->body : "no reply");
        return Json(r);
    }
    // Without a generation the header is left out and the write is unconditional. The argument is
    // optional rather than zero by default because 0 has a meaning of its own: the object must not
    // exist yet.
    httplib::Result PutObject(const std::string& name, const std::string& bytes,
                              const std::string& idToken,
                              std::optional<int64_t> generation = std::nullopt) {
        httplib::Headers headers{{"Authorization", "Bearer " + idToken}};
        if (generation) headers.emplace("If-Generation-Match", std::to_string(*generation));
        return client->Put(("/cloud/v1/storage/bucket/o/" + Escaped(name)).c_str(), headers, bytes,
                           "application/octet-stream");
    }
    // Turns each slash into %2F so that the whole object name stays one segment of the path:
    // user_data/u.json becomes user_data%2Fu.json. Other characters go out as they are.
    static std::string Escaped(const std::string& name) {
        std::string out;
        for (char c : name) out += c == '/' ? std::string("%2F") : std::string(1, c);
        return out;
    }
};

TEST_F(CloudServicesTest, ProviderTokensAreSingleUseShortLivedAndBoundToTheNonce) {
    StartPinned();
    auto signIn = [&](const json& body) { return PostJson("/cloud/v1/auth/idp", body); };

    std::string token = ProviderToken("google", "ann@example.com");
    auto first = signIn({{"provider", "google"}, {"token", token}});
    ASSERT_EQ(first->status, 200) << first->body;
    auto session = Json(first);
    EXPECT_EQ(session["idToken"].get<std::string>().size(), 64u);
    EXPECT_EQ(session.value("expiresIn", 0), 3600);
    EXPECT_EQ(signIn({{"provider", "google"}, {"token", token}})->status, 401) << "reused";
    // The same identity is the same user; the token is kept only hashed.
    auto again = Json(
        signIn({{"provider", "google"}, {"token", ProviderToken("google", "ann@example.com")}}));
    EXPECT_EQ(again["uid"], session["uid"]);
    EXPECT_EQ(Json(signIn({{"provider", "facebook"}, {"token", token}}))["uid"], nullptr);
    // Reads the table directly, past the HTTP interface, since that is where a plain token would
    // show. Both the ID token and the refresh token are compared with each row.
    auto stored = server->Store().Query("SELECT token_hash FROM cloud_sessions");
    ASSERT_TRUE(stored);
    for (const auto& row : *stored) {
        EXPECT_NE(row.Text("token_hash"), session["idToken"].get<std::string>());
        EXPECT_NE(row.Text("token_hash"), session["refreshToken"].get<std::string>());
    }

    // Ten minutes on the pinned clock.
    std::string late = ProviderToken("facebook", "bob");
    Pin("2026-03-09T08:10:00Z");
    EXPECT_EQ(signIn({{"provider", "facebook"}, {"token", late}})->status, 401) << "expired";

    // Apple: the token carries the SHA-256 of the raw nonce.
    std::string raw = "r4w-n0nce";
    std::string apple = ProviderToken("apple", "carol", CloudTokens::Sha256Hex(raw));
    EXPECT_EQ(signIn({{"provider", "apple"}, {"token", apple}, {"rawNonce", "other"}})->status,
              401);
    // A second token for the good case, so its outcome does not hang on whether the failed try has
    // spent the first.
    std::string apple2 = ProviderToken("apple", "carol", CloudTokens::Sha256Hex(raw));
    EXPECT_EQ(signIn({{"provider", "apple"}, {"token", apple2}, {"rawNonce", raw}})->status, 200);

    // The refresh token renews the ID token; a made-up one does not.
    auto renewed = PostJson("/cloud/v1/auth/refresh", {{"refreshToken", session["refreshToken"]}});
    ASSERT_EQ(renewed->status, 200);
    EXPECT_EQ(Json(renewed)["uid"], session["uid"]);
    EXPECT_NE(Json(renewed)["idToken"], session["idToken"]);
    EXPECT_EQ(PostJson("/cloud/v1/auth/refresh", {{"refreshToken", "ab"}})->status, 401);
    // ID tokens last an hour.
    Pin("2026-03-09T09:00:01Z");
    // The user's own file with the first ID token, issued at 08:00:00 for 3600 seconds: the object
    // itself would be allowed, so the 401 comes from the token's age. The refresh at 08:10 does
    // not prolong the old token.
    EXPECT_EQ(PutObject("user_data/" + session["uid"].get<std::string>() + ".json", "{}",
                        session["idToken"])
                  ->status,
              401);
}

TEST_F(CloudServicesTest, StorageKeepsEachUserToTheOwnSaveWithGenerations) {
    Start();
    json ann = SignIn("ann"), bob = SignIn("bob");
    std::string own = "user_data/" + ann["uid"].get<std::string>() + ".json";
    std::string token = ann["idToken"];
    httplib::Headers auth{{"Authorization", "Bearer " + token}};
    std::string meta = "/cloud/v1/storage/bucket/meta/" + Escaped(own);

    auto missing = client->Get(meta.c_str(), auth);
    EXPECT_EQ(missing->status, 404);
    EXPECT_EQ(Json(missing).value("code", 0), CloudBackendModule::kObjectNotFound);

    // 0 = absent: the first save; a second first save loses.
    auto created = PutObject(own, "v1", token, 0);
    ASSERT_EQ(created->status, 200) << created->body;
    EXPECT_EQ(created->get_header_value("X-Generation"), "1");
    EXPECT_EQ(PutObject(own, "v1b", token, 0)->status, 412);
    // Each accepted write raises the generation by one: v1 made 1, v1b was refused and changed
    // nothing, v2 names 1 and makes 2, v3 names none and makes 3.
    EXPECT_EQ(PutObject(own, "v2", token, 1)->status, 200);
    EXPECT_EQ(PutObject(own, "v3", token)->status, 200);
    auto read = client->Get(("/cloud/v1/storage/bucket/o/" + Escaped(own)).c_str(), auth);
    EXPECT_EQ(read->body, "v3");
    EXPECT_EQ(read->get_header_value("X-Generation"), "3");
    EXPECT_EQ(Json(client->Get(meta.c_str(), auth)).value("size", 0), 2);

    // 401 is for a missing token, 403 for a good token on an object that is not its owner's, and
    // 400 for a malformed name even with a good token. The second case has the right uid in the
    // wrong folder.
    struct Case {
        std::string name, token;
        int status;
    } cases[] = {
        {"user_data/" + bob["uid"].get<std::string>() + ".json", token, 403},
        {"other/" + ann["uid"].get<std::string>() + ".json", token, 403},
        {own, "", 401},
        {own, bob["idToken"], 403},
        {"user_data/../x.json", token, 400},
        {"user_data/a b.json", token, 400},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PutObject(c.name, "x", c.token)->status, c.status) << c.name;
    // Too big is told as such, whatever the body holds or claims to be.
    const size_t tooBig = CloudBackendModule::kMaxObjectBytes + 1;
    // The third body is nothing but opening brackets, which a recursive JSON parser would follow
    // millions of levels deep. Expecting 413 for it means that the size has to be judged before
    // the content.
    const std::pair<std::string, const char*> bigBodies[] = {
        {std::string(tooBig, 'x'), "application/octet-stream"},
        {std::string(tooBig, 'x'), "application/json"},
        {std::string(tooBig, '['), "application/json"},
    };
    for (const auto& [bytes, type] : bigBodies) {
        auto r =
            client->Put(("/cloud/v1/storage/bucket/o/" + Escaped(own)).c_str(), auth, bytes, type);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 413) << type << " " << bytes.substr(0, 4);
        EXPECT_EQ(Json(r).value("Message", ""), "a file may hold at most 4 MiB");
    }

    EXPECT_EQ(client->Delete(("/cloud/v1/storage/bucket/o/" + Escaped(own)).c_str(), auth)->status,
              200);
    EXPECT_EQ(client->Get(meta.c_str(), auth)->status, 404);
}

TEST_F(CloudServicesTest, DatabaseQueriesOrderLimitAndStartAndWritesNeedAToken) {
    Start();
    std::string token = SignIn("ann")["idToken"];
    httplib::Headers auth{{"Authorization", "Bearer " + token}};
    for (int i = 0; i < 25; ++i) {
        char key[8];
        // i = 0 writes k24 with time 1000 and i = 24 writes k00 with time 1024, so an answer
        // sorted by key would come out reversed and fail below.
        std::snprintf(key, sizeof(key), "k%02d", 24 - i);  // keys run against the time order
        auto r =
            client->Patch(("/cloud/v1/db/notes/" + std::string(key)).c_str(), auth,
                          json{{"timeStamp", 1000 + i}, {"text", "m" + std::to_string(i)}}.dump(),
                          "application/json");
        ASSERT_EQ(r->status, 200) << r->body;
    }
    // The last 20 of the times 1000 to 1024 begin at 1005, which is m5, and they still come in
    // rising order. seq counts the writes, 25 so far.
    auto last20 = Json(client->Get("/cloud/v1/db/notes?orderBy=timeStamp&limitToLast=20"));
    ASSERT_EQ(last20["children"].size(), 20u);
    EXPECT_EQ(last20["children"][0]["value"]["text"], "m5");
    EXPECT_EQ(last20["children"][19]["value"]["text"], "m24");
    EXPECT_EQ(last20.value("seq", 0), 25);

    auto fromStart = Json(client->Get("/cloud/v1/db/notes?orderBy=timeStamp&startAt=1020"));
    ASSERT_EQ(fromStart["children"].size(), 5u) << "start is inclusive";
    EXPECT_EQ(fromStart["children"][0]["value"]["timeStamp"], 1020);

    // Writes merge members; reads are open, writes are not.
    client->Patch("/cloud/v1/db/notes/k00", auth, R"({"text":"edited"})", "application/json");
    auto merged = Json(client->Get("/cloud/v1/db/notes?orderBy=timeStamp&startAt=1024"));
    EXPECT_EQ(merged["children"][0]["value"], (json{{"timeStamp", 1024}, {"text", "edited"}}));
    EXPECT_EQ(client->Patch("/cloud/v1/db/notes/k99", R"({"a":1})", "application/json")->status,
              401);
    EXPECT_EQ(client->Patch("/cloud/v1/db/notes/k99", auth, "[1]", "application/json")->status,
              400);
    auto deep = client->Patch("/cloud/v1/db/notes/k99", auth,
                              std::string(CloudBackendModule::kMaxDatabaseValueBytes + 1, '['),
                              "application/json");
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep->status, 413) << deep->body;
    EXPECT_EQ(client->Get("/cloud/v1/db/mess%2Fages")->status, 400);
    EXPECT_EQ(client->Get("/cloud/v1/db/notes?limitToLast=0")->status, 400);
}

TEST_F(CloudServicesTest, ALongPollAnswersAtOnceWithLaterWritesElseWaitsForOne) {
    Start();
    std::string token = SignIn("ann")["idToken"];
    httplib::Headers auth{{"Authorization", "Bearer " + token}};
    client->Patch("/cloud/v1/db/notes/a", auth, R"({"n":1})", "application/json");
    client->Patch("/cloud/v1/db/other/x", auth, R"({"n":9})", "application/json");

    // The sequence runs across the nodes: a took 1 and x took 2. Asking notes for changes after 0
    // gives one change but seq 2, the number the next poll starts from.
    auto at = Json(client->Get("/cloud/v1/db/notes/changes?after=0&waitMs=0"));
    ASSERT_EQ(at["changes"].size(), 1u) << "another node's write is not a change of this one";
    EXPECT_EQ(at["changes"][0]["key"], "a");
    EXPECT_EQ(at.value("seq", 0), 2);

    // A poller from the current seq waits until the second client writes.
    auto writer = NewClient();
    // The delay lets the poll below begin waiting first. Should the write win the race after all,
    // the poll still finds it, since its number is later than 2.
    std::thread write([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        writer->Patch("/cloud/v1/db/notes/b", auth, R"({"n":2})", "application/json");
    });
    auto started = std::chrono::steady_clock::now();
    auto woke = Json(client->Get("/cloud/v1/db/notes/changes?after=2&waitMs=8000"));
    auto waited = std::chrono::steady_clock::now() - started;
    // Joined before the ASSERT, which may leave the test: destroying a thread that is still
    // joinable ends the program.
    write.join();
    ASSERT_EQ(woke["changes"].size(), 1u) << woke.dump();
    EXPECT_EQ(woke["changes"][0]["key"], "b");
    EXPECT_LT(waited, std::chrono::seconds(5)) << "woken by the write, not the time-out";

    // Stopping the server ends a waiting poll.
    std::thread stop([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        server->Stop();
    });
    started = std::chrono::steady_clock::now();
    // The answer is ignored, since a stopping server may give none; what counts is the time, under
    // 10 seconds against the 30 asked for.
    NewClient()->Get("/cloud/v1/db/notes/changes?after=3&waitMs=30000");
    stop.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

TEST_F(CloudServicesTest, RemoteConfigServesTheSeedUnderTheAdminsValuesAndThrottles) {
    auto seed = std::filesystem::temp_directory_path() /
                ("cloud-seed-" + std::to_string(::getpid()) + ".json");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Start reads it.
    std::ofstream(seed) << R"({"cloud": {"remoteConfig": {"values": {
        "enable_online_chat_btn": false, "deviceid_data": {"deviceId": []}, "text": "a"}}}})";
    ServicesSettings settings;
    settings.seedPath = seed.string();
    settings.fixedTime = "2026-03-09T08:00:00Z";
    Start(settings);
    // Gone before the first request: the values below have to come from what Start took in.
    std::filesystem::remove(seed);

    auto values = Json(client->Get("/cloud/v1/remote-config?instance=dev1"))["values"];
    // Values are served as text, whatever their JSON type: false becomes a word and an object its
    // compact form.
    EXPECT_EQ(values["enable_online_chat_btn"], "false");
    EXPECT_EQ(values["deviceid_data"], R"({"deviceId":[]})");
    EXPECT_EQ(client->Get("/cloud/v1/remote-config")->status, 400);

    auto put =
        client->Put("/__admin/cloud/remote-config",
                    json{{"values", {{"text", "b"}}}, {"minimumFetchIntervalSeconds", 60}}.dump(),
                    "application/json");
    ASSERT_EQ(put->status, 200) << put->body;
    // dev1 has fetched before at this same pinned time, yet is answered: that fetch was made
    // before the interval was set. This one starts the 60 seconds.
    auto fetched = Json(client->Get("/cloud/v1/remote-config?instance=dev1"));
    EXPECT_EQ(fetched["values"]["text"], "b");
    EXPECT_EQ(fetched["values"]["enable_online_chat_btn"], "false") << "the seed stays under";
    EXPECT_EQ(fetched.value("version", 0), 2);

    // The deadline is 08:00:00 plus 60 seconds. Below, a fetch at exactly 08:01:00 passes, so the
    // deadline itself is already free.
    auto throttled = client->Get("/cloud/v1/remote-config?instance=dev1");
    EXPECT_EQ(throttled->status, 429);
    EXPECT_EQ(Json(throttled).value("throttledUntil", ""), "2026-03-09T08:01:00.000000+00:00");
    EXPECT_EQ(client->Get("/cloud/v1/remote-config?instance=dev2")->status, 200) << "per instance";
    Pin("2026-03-09T08:01:00Z");
    EXPECT_EQ(client->Get("/cloud/v1/remote-config?instance=dev1")->status, 200);

    EXPECT_EQ(client->Put("/__admin/cloud/remote-config", "[]", "application/json")->status, 400);
    // Beyond a year the throttle's deadline would overflow the clock: refused, the settings kept.
    for (const char* interval :
         {"31536001", "99999999999999", "9223372036854775807", "18446744073709551615", "-1"}) {
        // The number is pasted in as text, since the list spans more than a single integer type
        // holds. A year is 365 * 86400 = 31536000 seconds, so the first entry is one second too
        // many.
        auto refused = client->Put(
            "/__admin/cloud/remote-config",
            std::string(R"({"values":{},"minimumFetchIntervalSeconds":)") + interval + "}",
            "application/json");
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 400) << interval;
        EXPECT_NE(Json(refused).value("Message", "").find("minimumFetchIntervalSeconds"),
                  std::string::npos);
    }
    // Each refused body carried empty values, so b shows that nothing of them was taken. The
    // second fetch is throttled, so the 60 seconds are still in force too.
    EXPECT_EQ(Json(client->Get("/cloud/v1/remote-config?instance=dev3"))["values"]["text"], "b");
    EXPECT_EQ(client->Get("/cloud/v1/remote-config?instance=dev3")->status, 429);
}

TEST_F(CloudServicesTest, ABadSeedStopsTheStart) {
    auto seed = std::filesystem::temp_directory_path() /
                ("cloud-bad-seed-" + std::to_string(::getpid()) + ".json");
    // Each seed is paired with a word that the error has to contain, so the start is known to fail
    // for the intended reason.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"cloud": {"remoteConfig": {"values": []}}})", "values"},
        {R"({"cloud": {"remoteConfig": {"values": {}, "minimumFetchIntervalSeconds": 99999999999999}}})",
         "minimumFetchIntervalSeconds"},
    };
    for (const auto& [text, named] : cases) {
        std::ofstream(seed) << text;
        ServicesSettings settings;
        settings.seedPath = seed.string();
        // Built by hand and not through the fixture's Start, because the return value and the
        // error text are what is tested. The modules have to be added before Start for their part
        // of the seed to be checked.
        server = std::make_unique<ServicesServer>(settings);
        AddDefaultServicesModules(*server);
        std::string error;
        EXPECT_FALSE(server->Start(&error)) << text;
        EXPECT_NE(error.find(named), std::string::npos) << error;
        server.reset();
    }
    std::filesystem::remove(seed);
}

TEST_F(CloudServicesTest, AnalyticsKeepsWellFormedEventsForTheAdminList) {
    Start();
    auto sent = PostJson("/cloud/v1/analytics/events",
                         {{"appInstanceId", "dev1"},
                          {"events",
                           {{{"name", "level_start"}, {"params", {{"level_name", "0_0"}}}},
                            {{"name", "first_win"}, {"params", {{"numValue", 2}}}}}}});
    ASSERT_EQ(sent->status, 200) << sent->body;
    auto list = Json(client->Get("/__admin/cloud/analytics"));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["name"], "level_start");
    EXPECT_EQ(list[0]["params"]["level_name"], "0_0");
    EXPECT_EQ(Json(client->Get("/__admin/cloud/analytics?name=first_win")).size(), 1u);

    // Three ways to be malformed: events that are not a list, a name with a blank in it, and a
    // parameter holding a list instead of a plain value.
    for (const json& bad : {json{{"events", 1}}, json{{"events", {{{"name", "bad name"}}}}},
                            json{{"events", {{{"name", "e"}, {"params", {{"p", {1}}}}}}}}})
        EXPECT_EQ(PostJson("/cloud/v1/analytics/events", bad)->status, 400) << bad.dump();
    EXPECT_EQ(Json(client->Get("/__admin/cloud/analytics")).size(), 2u) << "nothing of a bad post";
}

}  // namespace
