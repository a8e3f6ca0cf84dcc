// The event records' wire forms and the analytics builders' exact events.
#include <locale>

#include "SdkTestSupport.h"
#include "engine/localization/NumberFormat.h"
#include "sdk/EventItem.h"
#include "sdk/TovraAnalytics.h"

namespace {

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 0xF];
    }
    return out;
}

struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

using Names = std::vector<std::string>;
Names NamesOf(const EventItem& item) {
    Names names;
    for (const Parameter& p : *item.parameters) names.push_back(p.name.value_or("<absent>"));
    return names;
}

std::vector<EventItem> Queued() {
    std::vector<EventItem> out;
    QueuedEvent e;
    while (TovraBehaviour::requestQueue.TryDequeue(e)) out.push_back(e.item);
    return out;
}

TEST(EventWireTest, MessagePackBytesOfHandBuiltEvents) {
    struct Case {
        const char* what;
        EventItem item;
        std::string hex;
    };
    std::vector<Case> cases = {
        // array(2) ["ads_log", array(2) [["sdkVersion","1.2.4.0"], ["adType","2"]]]
        {"two parameters",
         EventItem("ads_log", std::vector<Parameter>{{"sdkVersion", "1.2.4.0"}, {"adType", 2}}),
         "92a76164735f6c6f679292aa73646b56657273696f6ea7312e322e342e3092a6616454797065a132"},
        // An absent text value is written as the empty string (A0), not nil.
        {"absent value",
         EventItem("e", std::vector<Parameter>{{"a", std::optional<std::string>()}}),
         "92a1659192a161a0"},
        // An absent list is nil (C0); an absent name too.
        {"absent list", EventItem("e", std::nullopt), "92a165c0"},
        {"absent name", EventItem(), "92c090"},
    };
    for (const Case& c : cases) {
        msgpack::sbuffer buffer;
        msgpack::packer<msgpack::sbuffer> packer(&buffer);
        c.item.Pack(packer);
        EXPECT_EQ(Hex(std::string(buffer.data(), buffer.size())), c.hex) << c.what;
    }
    EXPECT_EQ(Hex(EventItem::EncodeBatch({EventItem("e", std::nullopt)})), "9192a165c0");
}

TEST(EventWireTest, ReadingSkipsExtrasAndKeepsMissingItemsAbsent) {
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> pk(&buffer);
    pk.pack_array(3);
    // Three elements: the third is skipped; a parameter of 3 keeps its first two.
    pk.pack_array(3);
    pk.pack("e");
    pk.pack_array(1);
    pk.pack_array(3);
    pk.pack("a");
    pk.pack_nil();
    pk.pack(7);
    pk.pack(true);
    // One element: no parameter list.
    pk.pack_array(1);
    pk.pack("only");
    pk.pack_nil();
    auto batch = EventItem::DecodeBatch(std::string(buffer.data(), buffer.size()));
    ASSERT_EQ(batch.size(), 3u);
    ASSERT_TRUE(batch[0]);
    EXPECT_EQ(batch[0]->eventName, "e");
    ASSERT_EQ(batch[0]->parameters->size(), 1u);
    EXPECT_EQ((*batch[0]->parameters)[0], Parameter("a", ""));
    ASSERT_TRUE(batch[1]);
    EXPECT_FALSE(batch[1]->parameters.has_value());
    EXPECT_FALSE(batch[2].has_value());
    EXPECT_THROW(EventItem::DecodeBatch("\x91\x92\x01\x02"), std::runtime_error);
}

TEST(EventWireTest, JsonLineIsExactAndReadsBack) {
    EventItem item("level_log", std::vector<Parameter>{{"currentLevel", "0_0"}, {"q", "a\"b\nc"}});
    const std::string line = item.ToJsonLine();
    EXPECT_EQ(line,
              R"({"eventName":"level_log","parameters":[{"name":"currentLevel","value":"0_0"},)"
              R"({"name":"q","value":"a\"b\nc"}]})");
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(EventItem::FromJsonLine(line), item);
    // Missing members keep the defaults; JSON null reads as nothing; other text throws.
    auto bare = EventItem::FromJsonLine(R"({"eventName":"x"})");
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->parameters->empty());
    EXPECT_FALSE(EventItem::FromJsonLine("null"));
    EXPECT_ANY_THROW(EventItem::FromJsonLine(R"({"eventName":"x","parameters":[{"na)"));
}

TEST(EventWireTest, AddParameterKeepsNamesUniqueAndLastAtTheEnd) {
    struct Case {
        const char* add;
        Names expected;
        std::string installChannel;
    };
    std::vector<Case> cases = {
        {"installChannel", {"sdkVersion", "a", "installChannel"}, "new"},
        {"InstallChannel", {"sdkVersion", "installChannel", "a", "InstallChannel"}, "old"},
        {"a", {"sdkVersion", "installChannel", "a"}, "old"},
    };
    for (const Case& c : cases) {
        EventItem item("e", std::vector<Parameter>{
                                {"sdkVersion", "1"}, {"installChannel", "old"}, {"a", "1"}});
        item.AddParameter(Parameter(c.add, "new"));
        EXPECT_EQ(NamesOf(item), c.expected) << c.add;
        EXPECT_EQ(item.Get("installChannel"), c.installChannel) << c.add;
    }
}

TEST(EventWireTest, DoublesAreShortestRoundTripInTheUsersCulture) {
    NumberFormat::SetUserLocale(std::locale(std::locale::classic(), new CommaDecimal));
    EXPECT_EQ(Parameter("v", 0.018829).value, "0,018829");
    EXPECT_EQ(Parameter("v", 12.0).value, "12");
    NumberFormat::SetUserLocale(std::locale::classic());
    EXPECT_EQ(Parameter("v", 0.1 + 0.2).value, "0.30000000000000004");
    EXPECT_EQ(std::stod(*Parameter("v", 1.0 / 3).value), 1.0 / 3);
    NumberFormat::SetUserLocale(std::nullopt);
}

class BuildersTest : public SdkTest {};

TEST_F(BuildersTest, EachBuilderFramesItsExactParameters) {
    struct Case {
        std::function<void()> call;
        std::string name;
        Names parameters;
        std::vector<std::pair<std::string, std::string>> values;
    };
    const Names frame = {"sdkVersion"};
    std::vector<Case> cases = {
        {[] { TovraAnalytics::LevelLog("0_0", LevelTrackingStatus::win, 12, "g", "f", "s"); },
         "level_log",
         {"currentLevel", "levelStatus", "duration", "group", "subGroup", "userType"},
         {{"levelStatus", "win"}, {"duration", "12"}, {"userType", "f"}}},
        {[] {
             TovraAnalytics::LevelLogForMiniGame("Dungeon", "3_1", LevelTrackingStatus::lose, 4, "",
                                                 "i", "", "1_2");
         },
         "level_log_for_mini_game",
         {"gameName", "mainLevel", "levelName", "levelStatus", "duration", "group", "subGroup",
          "userType"},
         {{"gameName", "Dungeon"}, {"mainLevel", "1_2"}, {"levelStatus", "lose"}}},
        {[] {
             TovraAnalytics::AdsLog("0_0", AdType::videoReward, "x2", "", "f", AdActionType::show,
                                    "");
         },
         "ads_log",
         {"targetLevel", "adType", "adWhere", "group", "subGroup", "userType", "actionType"},
         {{"adType", "2"}, {"actionType", "1"}}},
        {[] { TovraAdTracking::OnAdLoaded(AdPlatform::Applovin, AdType::videoReward, "u1"); },
         "ads_tracking",
         {"adPlatform", "adType", "adUnitId", "type"},
         {{"adPlatform", "Applovin"}, {"adType", "videoReward"}, {"type", "load_success"}}},
        {[] {
             TovraAnalytics::ResourceLog("2_3", FlowType::spend, "Coin", "", "shop", -5, "", "f",
                                         "");
         },
         "resource_log",
         {"targetLevel", "flowType", "currency", "source", "sourceDetail", "amount", "group",
          "subGroup", "userType"},
         {{"flowType", "2"}, {"amount", "-5"}, {"currency", "Coin"}}},
        {[] {
             TovraAnalytics::CounterLog({{"a", 1}, {"b", 2}, {"a", 3}}, "scene_active", "", "", "",
                                        "");
         },
         "counter_log",
         {"counterType", "group", "subGroup", "userType", "mainLevel", "a", "b"},
         {{"a", "4"}, {"b", "2"}}},
        {[] { TovraAnalytics::TimePlayRealTimeLog(61.7f); },
         "time_play_realtime_log",
         {"duration"},
         {{"duration", "61"}}},
        {[] { TovraAnalytics::LogUserData("l", "{}"); }, "user_data_log", {"label", "content"}, {}},
    };
    for (const Case& c : cases) {
        c.call();
        auto events = Queued();
        ASSERT_EQ(events.size(), 1u) << c.name;
        const EventItem& e = events[0];
        EXPECT_EQ(e.eventName, c.name);
        Names expected = frame;
        expected.insert(expected.end(), c.parameters.begin(), c.parameters.end());
        expected.push_back("utcTime");
        expected.push_back("eventId");
        EXPECT_EQ(NamesOf(e), expected) << c.name;
        EXPECT_EQ(e.Get("sdkVersion"), "1.2.4.0");
        EXPECT_EQ(e.Get("eventId")->size(), 32u);
        EXPECT_EQ(e.Get("eventId")->find_first_not_of("0123456789abcdef"), std::string::npos);
        for (const auto& [name, value] : c.values) EXPECT_EQ(e.Get(name), value) << c.name;
    }
}

TEST_F(BuildersTest, LogEventRejectsBadNamesAndFramesCallerParameters) {
    TovraAnalytics::LogEvent("  ", {});
    EXPECT_TRUE(Logged(LogLevel::Error, "eventName is null or empty!!"));
    TovraAnalytics::TaskQuestLog("0_0", " ", 1, TaskQuestStatus::start, "", "", "");
    EXPECT_TRUE(Logged(LogLevel::Error, "taskName is null or empty!!"));
    TovraAnalytics::LogUserData("", "{}");
    TovraAnalytics::TimePlayRealTimeLog(0.9f);
    EXPECT_FALSE(Logged(LogLevel::Info, "TimePlayRealTimeLog"));
    EXPECT_TRUE(Queued().empty());

    TovraAnalytics::LogEvent("e",
                             {{"", "x"}, {"a", "1"}, {"sdkVersion", "mine"}, {"utcTime", "0"}});
    auto events = Queued();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(NamesOf(events[0]), (Names{"a", "sdkVersion", "utcTime", "eventId"}));
    EXPECT_EQ(events[0].Get("sdkVersion"), "mine");
    EXPECT_NE(events[0].Get("utcTime"), "0");
    int nameErrors = 0;
    for (const auto& [level, line] : logs)
        if (line.find("Parameter name is null or empty!!") != std::string::npos) ++nameErrors;
    EXPECT_EQ(nameErrors, 1);
}

TEST_F(BuildersTest, MeasuredLevelsAndTheSceneCounter) {
    TovraCore* sdk = StartSdk(R"({"appId": "app-1"})");
    ASSERT_NE(sdk, nullptr);
    TovraAnalytics::LevelLog("0_0", LevelTrackingStatus::win, "", "f", "");  // no start: 0
    TovraAnalytics::LevelLog("0_0", LevelTrackingStatus::start, "", "f", "");
    RunSeconds(3.0);
    TovraAnalytics::LevelLog("0_0", LevelTrackingStatus::win, "", "f", "");
    auto events = Queued();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].Get("duration"), "0");
    EXPECT_EQ(events[1].Get("duration"), "0");
    EXPECT_NEAR(std::stoi(*events[2].Get("duration")), 3, 1);

    SceneManager::RegisterScene("Game", [](Scene&) {});
    SceneManager::LoadScene("Game");
    events = Queued();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].eventName, "counter_log");
    EXPECT_EQ(events[0].Get("counterType"), "scene_active");
    EXPECT_EQ(events[0].Get("Game"), "1");
}

TEST_F(BuildersTest, ThePlayTimeLogFollowsTheLoginsInterval) {
    ASSERT_NE(StartSdk(R"({"appId": "app-1"})"), nullptr);
    RunSeconds(5.0);
    EXPECT_TRUE(Queued().empty());  // 0 turns it off
    Constants::DelaySendTimePlay = 2;
    RunSeconds(5.0);
    auto events = Queued();
    ASSERT_EQ(events.size(), 2u);
    for (const EventItem& e : events) {
        EXPECT_EQ(e.eventName, "time_play_realtime_log");
        EXPECT_EQ(e.Get("duration"), "2");
    }
}

}  // namespace
